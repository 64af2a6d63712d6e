/*
 * Builds the level from one seeded random stream and flies its bullets; boxes and walkers are
 * drawn before bullets, so the bullet count leaves them unchanged.
 */
#include "PhysicsStressScene.h"

#include "engine/core/Random.h"

namespace bench {

StressScene StressScene::Make(int bulletCount) {
    constexpr int STATIC_BOXES = 200;
    constexpr int WALKERS = 50;
    StressScene scene;
    engine::Random::Seed(42u);
    // Centred at y = -0.5 and 1 thick, so its top lies at y = 0.
    scene.boxes.push_back({{0, -0.5f, 0}, {2 * HALF_WIDTH, 1, 10}});
    for (int i = 1; i < STATIC_BOXES; ++i) {
        Box box;
        box.position = {engine::Random::Range(-HALF_WIDTH, HALF_WIDTH), engine::Random::Range(2.0f, HEIGHT), 0};
        box.size = {engine::Random::Range(1.0f, 4.0f), engine::Random::Range(1.0f, 4.0f), 2.0f};
        scene.boxes.push_back(box);
    }
    for (int i = 0; i < WALKERS; ++i) {
        // Half the capsule's height is 1, so its bottom starts 0.05 above the floor.
        scene.walkers.push_back({{engine::Random::Range(-HALF_WIDTH, HALF_WIDTH), 1.05f, 0}, i % 2 == 0 ? 1.0f : -1.0f});
    }
    for (int i = 0; i < bulletCount; ++i) {
        Shot shot;
        shot.position = {engine::Random::Range(-HALF_WIDTH, HALF_WIDTH), engine::Random::Range(0.5f, HEIGHT), 0};
        const engine::Vec3 direction = engine::Vec3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), 0).Normalized();
        shot.velocity = direction * 10.0f;
        scene.bullets.push_back(shot);
    }
    return scene;
}

void StressScene::Fly(Shot& shot) {
    shot.position += shot.velocity * STEP;
    // The position isn't clamped: moving from x = 99.9 to 100.1 ends the step outside, and the
    // flipped velocity returns it on the next.
    if (shot.position.x < -HALF_WIDTH || shot.position.x > HALF_WIDTH) shot.velocity.x = -shot.velocity.x;
    if (shot.position.y < 0.0f || shot.position.y > HEIGHT) shot.velocity.y = -shot.velocity.y;
}

}  // namespace bench
