#pragma once
// What the bot sees of the scene in one frame, as plain records: everything it decides from.
// Positions are world positions; times are seconds of scaled game time unless they say real.
#include <utility>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace Ingame::AI {
class AiBehaviourController;
}

namespace Autoplay {

struct PlayerView {
    bool present = false;  // false: no player in the scene, or it died
    engine::Vec3 position;
    engine::Vec3 velocity;
    float radius = 0.5f;     // half the body's width: how near a wall its centre can come
    float hitRadius = 0.5f;  // of its hit volume (at least the body's): what touches an enemy's
    bool dashing = false;
    bool invincible = false;
    int charges = 0;
    int maxCharges = 0;       // what a level starts with and regeneration fills up to
    bool chargesUsed = true;  // false: every release dashes, charges or not
    float maxDashDistance = 0.0f;
    float dashForce = 0.0f;
    float physicsStep = 0.02f;  // seconds of a physics step in normal time: what a dash flies by
    float mass = 1.0f;
    int layer = 0;
};

struct AimView {
    bool present = false;
    engine::Vec3 world;                         // where the aim point is now
    engine::Vec3 local;                         // the same, in its parent's frame (what drags move)
    const engine::Transform* parent = nullptr;  // the aiming origin; valid for this frame only
    float sensitivity = 0.0f;
    bool restKnown = false;
    engine::Vec3 rest;  // where it rests with no finger on it (as last seen so), in the world now
};

struct EnemyView {
    engine::Ref<Ingame::AI::AiBehaviourController> id;
    engine::Vec3 position;
    engine::Vec3 velocity;   // since the last look (zero at the first)
    bool hittable = false;   // it has a hit volume, through which a dash hurts it
    engine::Vec3 hitCenter;  // the box around its hit volumes
    engine::Vec3 hitExtents;
    bool hostile = false;  // it fights the player (it shoots and hurts by touch)
    bool inCombat = false;
    // Between the player's hit volume and this enemy's hit volumes (what a dash's touch hurts),
    // and its body (whose touch hurts the player in combat), now; below 0 once they overlap.
    float hitGap = 1e9f;
    float meleeGap = 1e9f;
};

struct BulletView {
    engine::Vec3 position;
    engine::Vec3 velocity;
    float radius = 0.1f;
    int bouncesLeft = 0;  // walls it comes back from, straight away from each
};

struct DoorView {
    engine::Vec3 center;
    engine::Vec3 extents;  // half the size of the trigger's box
};

struct ButtonView {
    engine::Ref<engine::Button> id;
    engine::Vec2 screenCenter;
    bool goesOn = false;  // starts the next level or the same one again
};

struct Observation {
    PlayerView player;
    AimView aim;
    std::vector<EnemyView> enemies;   // alive ones
    std::vector<BulletView> bullets;  // flying ones
    std::vector<DoorView> doors;
    std::vector<ButtonView> buttons;  // shown and pressable where they are drawn
    bool levelEnded = false;
    float realFrameTime = 1.0f / 60.0f;  // of the last frame: what the next drag step is scaled by
    float timeScale = 1.0f;              // game seconds per real second now (below 1 in slow motion)
    engine::Vec2 screenSize;
    float dragUnitsPerPixel = 1.0f;  // what a pixel of the finger's movement counts as a drag

    // As a fresh one, keeping the lists' storage for the next look.
    void Clear() {
        std::vector<EnemyView> keptEnemies = std::move(enemies);
        std::vector<BulletView> keptBullets = std::move(bullets);
        std::vector<DoorView> keptDoors = std::move(doors);
        std::vector<ButtonView> keptButtons = std::move(buttons);
        *this = Observation();
        enemies = std::move(keptEnemies);
        bullets = std::move(keptBullets);
        doors = std::move(keptDoors);
        buttons = std::move(keptButtons);
        enemies.clear();
        bullets.clear();
        doors.clear();
        buttons.clear();
    }
};

}  // namespace Autoplay
