#pragma once
namespace engine {

// How a tween plays its second and later loops.
enum class LoopType {
    Restart,  // from the start again (the default)
    Yoyo,     // back and forth: every second loop plays backwards
};

}  // namespace engine
