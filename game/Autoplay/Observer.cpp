/*
 * Turns the live scene into one Observation per call, copying what the bot decides from out of the
 * components that SceneIndex lists. The player is read first, since the rest hangs on it: whether
 * it is present picks the branch, and its position and hit radius are what enemy gaps are measured
 * from. During play the aim, enemies, bullets and doors are filled in and the buttons stay empty;
 * once the level has ended or the player is gone, only buttons are read. Whatever cannot be read
 * keeps the default that Clear put back, so the readers skip it and report no error.
 */
#include "Autoplay/Observer.h"

#include <algorithm>
#include <string_view>

#include "Autoplay/SceneIndex.h"
#include "Ingame/AI/AiBehaviourController.h"
#include "Ingame/AI/AiCombatController.h"
#include "Ingame/AI/HitBox.h"
#include "Ingame/Aim.h"
#include "Ingame/Bullet.h"
#include "Ingame/ExitDoor.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/PlayerMovementController.h"
#include "Ingame/PlayerStatsController.h"
#include "PlayerData.h"
#include "Support/GameController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/DragUnits.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Autoplay {

namespace {

// A fully shown button is one a person would press; one still fading in is not yet.
constexpr float SHOWN_ALPHA = 0.99f;

// The operations of a button that take play on: to the next level, or the same one again.
bool GoesOn(const engine::Button& button) {
    // One matching binding is enough, whatever else the button does. The names are compared whole
    // and with case, so an operation renamed elsewhere must be renamed here too, or its button
    // stops counting as one that goes on.
    for (const engine::UiBinding& binding : button.Bindings().Bindings()) {
        const std::string_view name = binding.operation->name;
        if (name == "LoadNextLevel" || name == "RestartLevel" || name == "LoadLevel" || name == "ManageLevelDependingOnWinningCondition") {
            return true;
        }
    }
    return false;
}

// Climbs from the element through its parents, so a label or icon nested inside a button counts as
// the button. A null element, with nothing at that place, gives false.
bool IsWithin(const engine::Component* element, const engine::SceneObject& object) {
    for (const engine::SceneObject* o = element ? &element->GetSceneObject() : nullptr; o; o = o->ParentObject()) {
        if (o == &object) return true;
    }
    return false;
}

// The body's own solid collider: the player's size as walls see it. Walked in place, as
// GetComponents would list them, without making the list.
const engine::Collider* BodyCollider(const engine::SceneObject& object) {
    // The first match in component order wins. Triggers are passed over because they stop nothing,
    // and a disabled collider or one about to be destroyed no longer gives the body a size.
    for (const auto& component : object.Components()) {
        if (component->IsMarkedForDestruction()) continue;
        const auto* c = dynamic_cast<const engine::Collider*>(component.get());
        if (c != nullptr && c->Enabled() && !c->IsTrigger()) return c;
    }
    return nullptr;
}

// Calls `visit` with the enabled collider of every hit volume through which `actor` is hurt.
template <class Visit>
void ForEachHitVolume(const SceneIndex& index, const Ingame::ActorStats* actor, Visit visit) {
    // Boxes are matched by the identity of their stats object, so an actor may own several. With
    // none, `visit` is never called, and both callers rely on that: their starting values then
    // stand.
    for (const Ingame::AI::HitBox* box : index.HitBoxes()) {
        if (box->AttachedActorStats() != actor || !box->IsActiveAndEnabled()) continue;
        const engine::Collider* collider = box->GetComponent<engine::Collider>();
        if (collider != nullptr && collider->Enabled()) visit(*collider);
    }
}

}  // namespace

void Observer::Observe(const SceneIndex& index, Observation& o) {
    o.Clear();
    // Room for all there is at the first look at a scene, whatever this look reads: a later look
    // (the level's end, its buttons) then finds it.
    o.enemies.reserve(index.Enemies().size());
    o.bullets.reserve(index.Bullets().size());
    o.doors.reserve(index.ExitDoors().size());
    o.buttons.reserve(index.Buttons().size());
    o.screenSize = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    o.dragUnitsPerPixel = engine::DragUnits::PerPixel();
    const float real = engine::Time::UnscaledDeltaTime();
    // A frame time of zero leaves the default of 1/60 from Clear, so the next drag step is never
    // scaled by zero.
    if (real > 0.0f) o.realFrameTime = real;
    o.timeScale = engine::Time::TimeScale();
    if (const Support::GameController* game = Support::GameController::Instance()) o.levelEnded = game->IsLevelEnded();
    ReadPlayer(index, o);
    // Must follow ReadPlayer, which alone sets `present`.
    if (o.player.present && !o.levelEnded) {
        ReadAim(index, o);
        ReadEnemies(index, o);
        ReadBullets(index, o);
        ReadDoors(index, o);
    } else {
        ReadButtons(index, o);
    }
}

void Observer::ReadPlayer(const SceneIndex& index, Observation& into) {
    const Ingame::PlayerEventController* hub = Ingame::PlayerEventController::Instance();
    if (hub == nullptr || !hub->IsActiveAndEnabled()) return;
    const Ingame::PlayerStatsController* stats = hub->StatsController();
    const Ingame::PlayerMovementController* movement = hub->MovementController();
    const PlayerData* data = hub->Data();
    // Nothing has been written yet at this point, so the view is either filled with all three at
    // hand or left as absent.
    if (stats == nullptr || movement == nullptr || data == nullptr) return;
    PlayerView& p = into.player;
    p.present = true;
    p.position = hub->GetTransform().Position();
    const engine::SceneObject& object = hub->GetSceneObject();
    p.layer = object.Layer();
    if (const auto* body = object.GetComponent<engine::RigidBody>()) {
        p.velocity = body->Velocity();
        p.mass = body->Mass();
    }
    if (const engine::Collider* collider = BodyCollider(object)) {
        const engine::Vec3 extents = collider->Bounds().extents;
        // The narrower half-size in the plane: a body with extents 0.5 by 1.0 gets radius 0.5.
        // Depth is left out, as movement stays in x and y.
        p.radius = std::min(extents.x, extents.y);
    }
    // Starting from the body's radius means hit volumes can only raise it: a body of 0.5 with
    // volumes of 0.4 and 0.6 ends at 0.6.
    p.hitRadius = p.radius;
    ForEachHitVolume(index, stats, [&](const engine::Collider& collider) {
        const engine::Vec3 extents = collider.Bounds().extents;
        p.hitRadius = std::max(p.hitRadius, std::min(extents.x, extents.y));
    });
    p.dashing = movement->IsDashing();
    p.invincible = stats->IsInvincible();
    p.charges = stats->CurrentNumberOfCharges();
    p.maxCharges = data->InitialNumberOfCharges();
    p.chargesUsed = data->AreChargesUsed();
    p.maxDashDistance = data->MaxDashDistance();
    p.dashForce = data->DashForce();
    // A dash flies with the physics step of normal time: its start ends slow motion, which
    // shortens the step with the time scale.
    const float scale = engine::Time::TimeScale();
    // Dividing undoes the shortening: a step of 0.004 at scale 0.2 gives 0.02. The test for a
    // scale above 0 also keeps a stopped clock from dividing by zero.
    p.physicsStep = scale > 0.0f && scale < 1.0f ? engine::Time::FixedDeltaTime() / scale : engine::Time::FixedDeltaTime();
}

void Observer::ReadAim(const SceneIndex& index, Observation& into) {
    // The first active aim is taken. The rest position is not filled here, so `restKnown` stays
    // false after this look.
    for (const Ingame::Aim* aim : index.Aims()) {
        if (!aim->IsActiveAndEnabled()) continue;
        const engine::Transform& t = aim->GetTransform();
        into.aim.present = true;
        into.aim.world = t.Position();
        into.aim.local = t.LocalPosition();
        into.aim.parent = t.Parent();
        into.aim.sensitivity = aim->Sensitivity();
        return;
    }
}

void Observer::ReadEnemies(const SceneIndex& index, Observation& into) {
    for (Ingame::AI::AiBehaviourController* enemy : index.Enemies()) {
        if (!enemy->IsActiveAndEnabled()) continue;
        const Ingame::ActorStats* stats = enemy->AiActorStats();
        // Health is fractional, and anything under one whole point counts as dead: 0.5 is skipped,
        // 1.0 is kept.
        if (stats == nullptr || stats->CurrentHp() < 1.0f) continue;  // dead, about to go
        // Its velocity stays zero here, since a single look holds no earlier position to compare
        // with.
        EnemyView e;
        e.id = enemy;
        e.position = enemy->GetTransform().Position();
        const Ingame::AI::AiData* data = enemy->AiData();
        e.hostile = data != nullptr && data->IsHostileTo(Ingame::ActorSide::Player);
        if (const auto* combat = enemy->GetComponent<Ingame::AI::AiCombatController>()) e.inCombat = combat->IsInCombat();
        const engine::Vec3 player = into.player.position;
        // A touch begins when the player's hit volume meets the other collider.
        const auto gapTo = [&](const engine::Collider& collider) {
            // Treats the player as a ball of its hit radius. With a radius of 0.5, a nearest point
            // 3.0 away gives 2.5, and one 0.3 away gives -0.2, an overlap.
            return engine::Vec3::Distance(player, collider.ClosestPoint(player)) - into.player.hitRadius;
        };
        // Without an enabled body the gap keeps its huge default, which reads as out of reach.
        if (const auto* body = enemy->GetComponent<engine::CharacterController>(); body && body->Enabled()) e.meleeGap = gapTo(*body);
        bool found = false;
        engine::Bounds hit;
        ForEachHitVolume(index, stats, [&](const engine::Collider& collider) {
            e.hitGap = std::min(e.hitGap, gapTo(collider));
            // The first box replaces the default one instead of joining it, so the union holds
            // real hit volumes only.
            if (found) {
                hit.Encapsulate(collider.Bounds());
            } else {
                hit = collider.Bounds();
                found = true;
            }
        });
        e.hittable = found;
        e.hitCenter = found ? hit.center : e.position;
        e.hitExtents = hit.extents;
        into.enemies.push_back(e);
    }
}

void Observer::ReadBullets(const SceneIndex& index, Observation& into) {
    const Ingame::PlayerEventController* hub = Ingame::PlayerEventController::Instance();
    const Ingame::ActorStats* player = hub != nullptr ? hub->StatsController() : nullptr;
    for (const Ingame::Bullet* bullet : index.Bullets()) {
        if (!bullet->IsActiveAndEnabled()) continue;
        // One sent back passes through the player: no threat, nor worth a charge.
        if (player != nullptr && bullet->Ignores(*player)) continue;
        const engine::Vec3 direction = bullet->FlyingDirection();
        // Tested before the velocity is formed, since a bullet without a direction would look like
        // one hanging still.
        if (direction.SqrMagnitude() == 0.0f) continue;  // not launched
        BulletView b;
        b.position = bullet->GetTransform().Position();
        b.velocity = direction * bullet->CurrentSpeed();
        // Of 3 bounces with 1 spent, 2 are left; a count past the maximum gives 0, not a negative
        // number.
        b.bouncesLeft = std::max(0, bullet->MaxNumberOfBounces() - bullet->BounceCount());
        if (const engine::Collider* collider = bullet->GetComponent<engine::Collider>()) {
            const engine::Vec3 extents = collider->Bounds().extents;
            // Takes the larger half-size, where the player's takes the smaller: a long bullet of
            // 0.1 by 0.3 counts as 0.3 whichever way it is turned. Without a collider the default
            // radius stays.
            b.radius = std::max(extents.x, extents.y);
        }
        into.bullets.push_back(b);
    }
}

void Observer::ReadDoors(const SceneIndex& index, Observation& into) {
    for (const Ingame::ExitDoor* door : index.ExitDoors()) {
        if (!door->IsActiveAndEnabled()) continue;
        const engine::Collider* collider = door->GetComponent<engine::Collider>();
        // A door is entered by touching its trigger, so one without an enabled collider offers no
        // box to reach.
        if (collider == nullptr || !collider->Enabled()) continue;
        const engine::Bounds b = collider->Bounds();
        into.doors.push_back({b.center, b.extents});
    }
}

void Observer::ReadButtons(const SceneIndex& index, Observation& into) {
    for (engine::Button* button : index.Buttons()) {
        if (!button->IsInteractable() || button->GroupAlpha() < SHOWN_ALPHA) continue;
        const engine::RectTransform* rect = button->GetRectTransform();
        if (rect == nullptr || !rect->IsOnScreen()) continue;
        // The centre is both the point tested and the point handed on for the press. A button
        // covered only at its edges is therefore still listed, and one covered at its centre is
        // not.
        const engine::Vec2 center = rect->ScreenRect().Center();
        // Under something else (a panel drawn over it), a press would not reach it.
        if (!IsWithin(index.ElementAt(center), button->GetSceneObject())) continue;
        into.buttons.push_back({button, center, GoesOn(*button)});
    }
}

}  // namespace Autoplay
