#pragma once
// The part of a pooled template that wants to know when the pool hands its copy out.
#include "engine/core/Component.h"

namespace Support {

class PoolObject : public engine::Component {
public:
    // Called each time the pool hands the copy out, after it was activated and placed.
    virtual void OnObjectReuse() = 0;
};

}  // namespace Support
