#pragma once
// An authored, read-only record of tuning values, loaded from content and referred to by name.
#include <string>

#include "engine/core/Object.h"

namespace engine {

class DataAsset : public Object {
public:
    std::string Name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

private:
    std::string _name;
};

}  // namespace engine
