#pragma once

namespace engine {

// Whether a cast meets trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal = 0,  // as the world's "queries hit triggers" setting says (on by default)
    Ignore = 1,
    Collide = 2,
};

}  // namespace engine
