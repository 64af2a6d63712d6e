/*
 * Files the game's classes with the engine's type registry, each under a text name and, where it
 * depends on others, with the types it needs in its scene. Every namespace has its own small
 * registering function, hidden in an unnamed namespace, and RegisterGameTypes at the end calls
 * them one after another on the same registry. Two classes are also declared to the UI operation
 * registry. The headers above are all needed because the templates are given the classes
 * themselves.
 */
#include "GameTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiOperationRegistry.h"
#include "Console.h"
#include "EditorExtensions/HierarchyHighlighter.h"
#include "Ingame/AI/ActorManager.h"
#include "Ingame/AI/AiBehaviourController.h"
#include "Ingame/AI/AiCombatController.h"
#include "Ingame/AI/AiData.h"
#include "Ingame/AI/AiDetectionArea.h"
#include "Ingame/AI/AiMovementController.h"
#include "Ingame/AI/AiPatrolController.h"
#include "Ingame/AI/AiSight.h"
#include "Ingame/AI/AiStats.h"
#include "Ingame/AI/HitBox.h"
#include "Ingame/ActorStats.h"
#include "Ingame/Aim.h"
#include "Ingame/Audio/GameSounds.h"
#include "Ingame/Audio/SoundBank.h"
#include "Ingame/Bullet.h"
#include "Ingame/ButtonsBehaviour.h"
#include "Ingame/CameraFraming.h"
#include "Ingame/CameraManager.h"
#include "Ingame/CameraSwitchZone.h"
#include "Ingame/ExitDoor.h"
#include "Ingame/Graphics/BlintFeature.h"
#include "Ingame/Graphics/VFX/BloodSprayEffect.h"
#include "Ingame/Graphics/VFX/BulletSkinChanger.h"
#include "Ingame/Graphics/VFX/ChromaticAbberationController.h"
#include "Ingame/Graphics/VFX/DetectionEffect.h"
#include "Ingame/Graphics/VFX/EffectsManager.h"
#include "Ingame/Graphics/VFX/EnemyStateLook.h"
#include "Ingame/Graphics/VFX/PlayerGhost.h"
#include "Ingame/Graphics/VFX/ScreenShake.h"
#include "Ingame/Graphics/VFX/SlowMotionEffect.h"
#include "Ingame/Graphics/VFX/TrailController.h"
#include "Ingame/PlayerAnimationController.h"
#include "Ingame/PlayerEventController.h"
#include "Ingame/PlayerMovementController.h"
#include "Ingame/PlayerStatsController.h"
#include "Ingame/SlowMotionController.h"
#include "Ingame/UI/DashToKillTutorial.h"
#include "Ingame/UI/MonoTutorial.h"
#include "Ingame/UI/SwipeToDashTutorial.h"
#include "Ingame/UI/TutorialsManager.h"
#include "Ingame/UI/UiAfterLevelMenu.h"
#include "Ingame/UI/UiCharge.h"
#include "Ingame/UI/UiController.h"
#include "Ingame/UI/UiEdgeMarker.h"
#include "Ingame/UI/UiLevelNumber.h"
#include "Ingame/UI/UiLevelTransition.h"
#include "Ingame/UI/UiOutOfCharges.h"
#include "Ingame/UI/UiPauseMenu.h"
#include "Ingame/UI/UiPlayerDashesController.h"
#include "Ingame/UI/UiSlowMotionBar.h"
#include "PlayerData.h"
#include "Support/FreeLookCamera.h"
#include "Support/GameController.h"
#include "Support/GestureReporter.h"
#include "Support/InputSystem.h"
#include "Support/LevelManager.h"
#include "Support/PoolManager.h"
#include "Support/SLS/SaveLoadSystem.h"
#include "Support/TemplateManager.h"
#include "UiFeedbackScreenController.h"

namespace {
// Classes outside any namespace are filed under their bare names. This function has a name of its
// own because a global RegisterTypes would be found too easily from the namespaces below.
void RegisterTopLevelTypes(engine::TypeRegistry& types) {
    types.Add<Console>("Console");
    types.Add<PlayerData>("PlayerData");
    // A requirement may name a type that is registered later: InputSystem is added only with the
    // Support group.
    types.Add<UiFeedbackScreenController>("UiFeedbackScreenController", engine::RequiresInScene<Support::InputSystem>());
}
}  // namespace

namespace EditorExtensions {
namespace {
// The text name is the C++ name with dots for the colons. It is a plain literal, so renaming or
// moving a class does not change it and the compiler will not notice a mismatch.
void RegisterTypes(engine::TypeRegistry& types) { types.Add<HierarchyHighlighter>("EditorExtensions.HierarchyHighlighter"); }
}  // namespace
}  // namespace EditorExtensions

namespace Ingame {
namespace {
// Being inside Ingame lets the entries write AI::ActorManager and the like in short form, while
// Support's types are named from their own namespace.
void RegisterTypes(engine::TypeRegistry& types) {
    // The manager files actors by their ActorStats, hence the need for one in the scene.
    types.Add<ActorStats>("Ingame.ActorStats", engine::RequiresInScene<AI::ActorManager>());
    types.Add<Aim>("Ingame.Aim", engine::RequiresInScene<PlayerEventController, Support::InputSystem>());
    types.Add<Bullet>("Ingame.Bullet");
    types.Add<ButtonsBehaviour>("Ingame.ButtonsBehaviour",
                                engine::RequiresInScene<Support::GameController, Support::SLS::SaveLoadSystem>());
    // A separate step from Add: this registry is told which class offers operations to buttons,
    // and adding the class as a type does not do that here.
    engine::UiOperationRegistry::Declare<ButtonsBehaviour>();
    types.Add<CameraFraming>("Ingame.CameraFraming");
    types.Add<CameraManager>("Ingame.CameraManager");
    types.Add<CameraSwitchZone>("Ingame.CameraSwitchZone", engine::RequiresInScene<CameraManager>());
    types.Add<ExitDoor>("Ingame.ExitDoor", engine::RequiresInScene<Support::GameController>());
    types.Add<PlayerAnimationController>("Ingame.PlayerAnimationController");
    types.Add<PlayerEventController>("Ingame.PlayerEventController");
    types.Add<PlayerMovementController>("Ingame.PlayerMovementController",
                                        engine::RequiresInScene<PlayerEventController, Support::InputSystem>());
    // Three requirements, the longest list here: the event controller, the game controller and the
    // actor registry.
    types.Add<PlayerStatsController>("Ingame.PlayerStatsController",
                                     engine::RequiresInScene<PlayerEventController, Support::GameController, AI::ActorManager>());
    types.Add<SlowMotionController>("Ingame.SlowMotionController",
                                    engine::RequiresInScene<PlayerEventController, Support::GameController>());
}
}  // namespace
}  // namespace Ingame

namespace Ingame::AI {
namespace {
// Of these types only the combat controller and the stats ask for the ActorManager; the others are
// added without a scene requirement.
void RegisterTypes(engine::TypeRegistry& types) {
    types.Add<ActorManager>("Ingame.AI.ActorManager");
    // No requirement is listed for its movement, patrol and combat parts, since OnCreate looks for
    // them on the enemy's own object and not across the scene.
    types.Add<AiBehaviourController>("Ingame.AI.AiBehaviourController");
    types.Add<AiCombatController>("Ingame.AI.AiCombatController", engine::RequiresInScene<ActorManager>());
    // Holds the enemy kind that AiBehaviourController checks at start before it builds a state
    // machine.
    types.Add<AiData>("Ingame.AI.AiData");
    types.Add<AiDetectionArea>("Ingame.AI.AiDetectionArea");
    types.Add<AiMovementController>("Ingame.AI.AiMovementController");
    types.Add<AiPatrolController>("Ingame.AI.AiPatrolController");
    types.Add<AiSight>("Ingame.AI.AiSight");
    types.Add<AiStats>("Ingame.AI.AiStats", engine::RequiresInScene<ActorManager>());
    types.Add<HitBox>("Ingame.AI.HitBox");
}
}  // namespace
}  // namespace Ingame::AI

namespace Ingame::Audio {
namespace {
// Neither audio type names a requirement, so both are added with the name alone.
void RegisterTypes(engine::TypeRegistry& types) {
    types.Add<GameSounds>("Ingame.Audio.GameSounds");
    types.Add<SoundBank>("Ingame.Audio.SoundBank");
}
}  // namespace
}  // namespace Ingame::Audio

namespace Ingame::Graphics {
namespace {
// Kept apart from the VFX group below, which is a namespace of its own with its own function and
// name prefix.
void RegisterTypes(engine::TypeRegistry& types) { types.Add<BlintFeature>("Ingame.Graphics.BlintFeature"); }
}  // namespace
}  // namespace Ingame::Graphics

namespace Ingame::Graphics::VFX {
namespace {
// The effects that name PlayerEventController are the chromatic, slow motion and trail ones; the
// rest are added without a requirement.
void RegisterTypes(engine::TypeRegistry& types) {
    types.Add<BloodSprayEffect>("Ingame.Graphics.VFX.BloodSprayEffect");
    types.Add<BulletSkinChanger>("Ingame.Graphics.VFX.BulletSkinChanger");
    types.Add<ChromaticAbberationController>("Ingame.Graphics.VFX.ChromaticAbberationController",
                                             engine::RequiresInScene<PlayerEventController>());
    types.Add<DetectionEffect>("Ingame.Graphics.VFX.DetectionEffect");
    types.Add<EffectsManager>("Ingame.Graphics.VFX.EffectsManager");
    types.Add<EnemyStateLook>("Ingame.Graphics.VFX.EnemyStateLook");
    types.Add<PlayerGhost>("Ingame.Graphics.VFX.PlayerGhost");
    types.Add<ScreenShake>("Ingame.Graphics.VFX.ScreenShake");
    types.Add<SlowMotionEffect>("Ingame.Graphics.VFX.SlowMotionEffect", engine::RequiresInScene<PlayerEventController>());
    // Needs the pool as well as the player's events, and is the only entry that asks for
    // PoolManager.
    types.Add<TrailController>("Ingame.Graphics.VFX.TrailController",
                               engine::RequiresInScene<PlayerEventController, Support::PoolManager>());
}
}  // namespace
}  // namespace Ingame::Graphics::VFX

namespace Ingame::UI {
namespace {
// UiController and SlowMotionController appear here as requirements as well as registered types;
// the second one belongs to the Ingame group.
void RegisterTypes(engine::TypeRegistry& types) {
    // The three tutorial entries take their requirements from one function of MonoTutorial, so a
    // change made there reaches all of them and the lists cannot drift apart.
    types.Add<DashToKillTutorial>("Ingame.UI.DashToKillTutorial", MonoTutorial::SceneRequirements());
    types.Add<MonoTutorial>("Ingame.UI.MonoTutorial", MonoTutorial::SceneRequirements());
    types.Add<SwipeToDashTutorial>("Ingame.UI.SwipeToDashTutorial", MonoTutorial::SceneRequirements());
    types.Add<TutorialsManager>("Ingame.UI.TutorialsManager");
    types.Add<UiAfterLevelMenu>("Ingame.UI.UiAfterLevelMenu", engine::RequiresInScene<Support::GameController>());
    types.Add<UiCharge>("Ingame.UI.UiCharge");
    types.Add<UiController>("Ingame.UI.UiController");
    types.Add<UiEdgeMarker>("Ingame.UI.UiEdgeMarker");
    types.Add<UiLevelNumber>("Ingame.UI.UiLevelNumber");
    // Lists name direct needs only: LevelManager in turn asks for SaveLoadSystem, which is not
    // repeated here.
    types.Add<UiLevelTransition>("Ingame.UI.UiLevelTransition", engine::RequiresInScene<Support::GameController, Support::LevelManager>());
    types.Add<UiOutOfCharges>("Ingame.UI.UiOutOfCharges", engine::RequiresInScene<PlayerEventController, UiController>());
    types.Add<UiPauseMenu>("Ingame.UI.UiPauseMenu", engine::RequiresInScene<Support::SLS::SaveLoadSystem>());
    // The second of the two classes whose operations are declared for buttons, after
    // ButtonsBehaviour. A further class with such operations needs its own line like this one.
    engine::UiOperationRegistry::Declare<UiPauseMenu>();
    types.Add<UiPlayerDashesController>("Ingame.UI.UiPlayerDashesController");
    types.Add<UiSlowMotionBar>("Ingame.UI.UiSlowMotionBar", engine::RequiresInScene<PlayerEventController, SlowMotionController>());
}
}  // namespace
}  // namespace Ingame::UI

namespace Support {
namespace {
// Types from this group serve as requirements throughout the groups above, chiefly GameController
// and InputSystem.
void RegisterTypes(engine::TypeRegistry& types) {
    types.Add<FreeLookCamera>("Support.FreeLookCamera");
    types.Add<GameController>("Support.GameController");
    types.Add<GestureReporter>("Support.GestureReporter", engine::RequiresInScene<Support::InputSystem>());
    types.Add<InputSystem>("Support.InputSystem");
    // SLS is the nested namespace Support::SLS, whose SaveLoadSystem is registered by the next
    // function.
    types.Add<LevelManager>("Support.LevelManager", engine::RequiresInScene<SLS::SaveLoadSystem>());
    types.Add<PoolManager>("Support.PoolManager");
    types.Add<TemplateManager>("Support.TemplateManager");
}
}  // namespace
}  // namespace Support

namespace Support::SLS {
namespace {
// The nested namespace gets its own function, so the Support one does not add this type.
void RegisterTypes(engine::TypeRegistry& types) { types.Add<SaveLoadSystem>("Support.SLS.SaveLoadSystem"); }
}  // namespace
}  // namespace Support::SLS

// The single entry point. A new namespace group must be called here or its types stay
// unregistered. The qualified names pick out the right one of the nine functions called
// RegisterTypes.
void RegisterGameTypes(engine::TypeRegistry& types) {
    RegisterTopLevelTypes(types);
    EditorExtensions::RegisterTypes(types);
    Ingame::RegisterTypes(types);
    Ingame::AI::RegisterTypes(types);
    Ingame::Audio::RegisterTypes(types);
    Ingame::Graphics::RegisterTypes(types);
    Ingame::Graphics::VFX::RegisterTypes(types);
    Ingame::UI::RegisterTypes(types);
    Support::RegisterTypes(types);
    Support::SLS::RegisterTypes(types);
}
