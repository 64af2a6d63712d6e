#pragma once
// The physics stress scene as plain data, so that the engine's world and a bare Bullet world can
// be built from one and the same level: a side view 200 wide and 60 high, a floor and 199 static
// boxes, 50 walking character controllers each with a detection sphere, and kinematic trigger
// bullets bouncing about on a layer that ignores itself.
#include <vector>

#include "engine/core/MathTypes.h"

namespace bench {

struct StressScene {
    static constexpr float STEP = 0.02f;
    static constexpr float HALF_WIDTH = 100.0f;  // x in ±100, y in 0..60
    static constexpr float HEIGHT = 60.0f;
    static constexpr float WALK_SPEED = 3.0f;
    static constexpr float GRAVITY = -9.81f;
    // The character controller's defaults, which the walkers keep.
    static constexpr float WALKER_RADIUS = 0.5f;
    static constexpr float WALKER_HEIGHT = 2.0f;
    static constexpr float WALKER_SKIN = 0.01f;
    static constexpr float DETECTION_RADIUS = 3.0f;
    static constexpr float BULLET_RADIUS = 0.1f;
    static constexpr int BULLET_LAYER = 10;
    // Steps of a fresh scene whose entries the engine's and the bare world's benchmarks count.
    static constexpr int CHECKED_STEPS = 200;

    struct Box {
        engine::Vec3 position;
        engine::Vec3 size;
    };
    struct Walker {
        engine::Vec3 position;
        float direction;  // +1 or -1 along x
    };
    struct Shot {
        engine::Vec3 position;
        engine::Vec3 velocity;
    };

    std::vector<Box> boxes;  // the floor first
    std::vector<Walker> walkers;
    std::vector<Shot> bullets;

    // The same level for the same count on every run.
    static StressScene Make(int bulletCount);
    // A bullet's flight over one step, turning back at the arena's edges.
    static void Fly(Shot& shot);
    // The motion a walker asks for in one step.
    static engine::Vec3 WalkMotion(float direction) { return engine::Vec3(direction * WALK_SPEED, GRAVITY, 0) * STEP; }
};

}  // namespace bench
