/*
 * Turns announcements of the engine and the game into lines of the event log. Debug log entries
 * and haptic calls arrive through static callbacks held for the logger's whole life; the rest
 * comes through subscriptions. Watch subscribes to the engine, and each scene load it reports
 * makes HandleSceneLoaded look up that scene's managers and subscribe to them. Watch must
 * therefore come before the first load, or that scene's events go unwritten.
 */
#include "GameEventLogger.h"

#include <array>
#include <string>

#include "Ingame/PlayerEventController.h"
#include "Ingame/PlayerStatsController.h"
#include "Support/GameController.h"
#include "Support/SLS/SaveLoadSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Haptics.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace {

// The name the log gives a haptic kind ("Success"), or its number for one the game doesn't name.
std::string HapticKindName(int kind) {
    // The position is the kind: 0 gives Selection and 8 gives SoftImpact, while 9 or -1 come back
    // as digits. Reordering the names changes what the log says.
    static constexpr std::array<const char*, 9> NAMES = {"Selection",    "Success",     "Warning",     "Failure",   "LightImpact",
                                                         "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact"};
    // The sign is tested before the cast, which would turn a negative kind into a huge index.
    if (kind >= 0 && kind < static_cast<int>(NAMES.size())) return NAMES[static_cast<std::size_t>(kind)];
    return std::to_string(kind);
}

}  // namespace

// Set here and not in Watch, so that errors logged before there is an engine are written too, such
// as the storage problem GameSession reports right after making its logger.
GameEventLogger::GameEventLogger() {
    engine::Log::SetListener(&GameEventLogger::WriteLogEntry);
    engine::Haptics::SetObserver(&GameEventLogger::WriteHaptic);
}

void GameEventLogger::Watch(engine::Engine& engine) {
    _engine = &engine;
    // Clearing first lets a second call replace the subscriptions; adding to them would write each
    // event twice.
    _engineSubscriptions.Clear();
    _sceneSubscriptions.Clear();
    _engineSubscriptions += engine.OnSceneLoaded.Subscribe(this, &GameEventLogger::HandleSceneLoaded);
    _engineSubscriptions += engine.OnObjectDestroyed.Subscribe(this, &GameEventLogger::HandleObjectDestroyed);
}

GameEventLogger::~GameEventLogger() {
    // GameSession has destroyed the engine by now, so _engine must not be used here.
    engine::Haptics::SetObserver(nullptr);
    engine::Log::SetListener(nullptr);
}

void GameEventLogger::HandleSceneLoaded(int buildIndex) {
    _sceneSubscriptions.Clear();
    // The managers registered themselves on creation, which the load has run.
    Support::SLS::SaveLoadSystem* save = Support::SLS::SaveLoadSystem::Instance();
    const std::string& name = _engine->ActiveScene().Name();
    // Without a save system the line leaves out the level, and no save writes are logged for that
    // scene.
    if (save) {
        engine::EventLog::Write("scene_loaded",
                                {{"index", buildIndex}, {"scene", name}, {"level", save->SaveData().CurrentLevelNumber().Value()}});
        _sceneSubscriptions += save->OnSaveWritten.Subscribe(this, &GameEventLogger::HandleSaveWritten);
    } else {
        engine::EventLog::Write("scene_loaded", {{"index", buildIndex}, {"scene", name}});
    }
    // Each manager is looked up on its own and may be missing: a scene without one still logs its
    // load and the events of the others.
    if (auto* game = Support::GameController::Instance()) {
        _sceneSubscriptions += game->OnLevelEnded.Subscribe(this, &GameEventLogger::HandleLevelEnded);
        _sceneSubscriptions += game->OnNextLevelLoaded.Subscribe(this, &GameEventLogger::HandleNextLevelAsked);
        _sceneSubscriptions += game->OnLevelRestart.Subscribe(this, &GameEventLogger::HandleRestartAsked);
    }
    if (auto* hub = Ingame::PlayerEventController::Instance()) {
        _sceneSubscriptions += hub->OnDashPerformed.Subscribe(this, &GameEventLogger::HandleDashPerformed);
        _sceneSubscriptions += hub->OnDashStop.Subscribe(this, &GameEventLogger::HandleDashStopped);
        _sceneSubscriptions += hub->OnDashCancelled.Subscribe(this, &GameEventLogger::HandleDashCancelled);
        _sceneSubscriptions += hub->OnSlowMotionEnter.Subscribe(this, &GameEventLogger::HandleSlowMotionEntered);
        _sceneSubscriptions += hub->OnSlowMotionExit.Subscribe(this, &GameEventLogger::HandleSlowMotionExited);
        // Charges are reached through the hub, so a scene without the hub logs none.
        if (Ingame::PlayerStatsController* stats = hub->StatsController()) {
            _sceneSubscriptions += stats->OnChargesChanged.Subscribe(this, &GameEventLogger::HandleChargesChanged);
        }
    }
}

void GameEventLogger::HandleObjectDestroyed(const engine::SceneObject& object) {
    engine::EventLog::Write("object_destroyed", {{"name", object.Name()}});
}

void GameEventLogger::HandleLevelEnded(bool isVictory) { engine::EventLog::Write("level_ended", {{"victory", isVictory}}); }
// Logs the request; the load that follows has its own scene_loaded line.
void GameEventLogger::HandleNextLevelAsked() { engine::EventLog::Write("next_level_asked"); }
void GameEventLogger::HandleRestartAsked() { engine::EventLog::Write("restart_asked"); }
void GameEventLogger::HandleDashPerformed(engine::Vec3 direction) { engine::EventLog::Write("dash_performed", {{"direction", direction}}); }
void GameEventLogger::HandleDashStopped() { engine::EventLog::Write("dash_stopped"); }
void GameEventLogger::HandleDashCancelled() { engine::EventLog::Write("dash_cancelled"); }
void GameEventLogger::HandleSlowMotionEntered() { engine::EventLog::Write("slow_motion_entered"); }
void GameEventLogger::HandleSlowMotionExited() { engine::EventLog::Write("slow_motion_exited"); }
void GameEventLogger::HandleChargesChanged(int count) { engine::EventLog::Write("charges", {{"count", count}}); }

void GameEventLogger::HandleSaveWritten(const Support::SLS::SaveData& record) {
    engine::EventLog::Write("save_written",
                            {{"level", record.CurrentLevelNumber().Value()}, {"sensitivity", record.AimSensitivity().Value()}});
}

// One event name covers two shapes: a transient carries intensity and sharpness, every other
// operation a kind. Readers of the log tell them apart by the fields.
void GameEventLogger::WriteHaptic(const engine::HapticCall& call) {
    if (call.operation == engine::HapticCall::Operation::Transient) {
        engine::EventLog::Write("haptic", {{"intensity", call.intensity}, {"sharpness", call.sharpness}});
    } else {
        engine::EventLog::Write("haptic", {{"kind", HapticKindName(call.kind)}});
    }
}

void GameEventLogger::WriteLogEntry(const engine::LogEntry& entry) {
    // Plain information stays on standard error; what the run counts against itself is logged.
    if (entry.type == engine::LogType::Log) return;
    // The type's name becomes the event's name, so warnings and errors are told apart without
    // reading the message.
    engine::EventLog::Write(engine::LogTypeName(entry.type), {{"message", entry.message}});
}
