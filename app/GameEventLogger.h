#pragma once
// Writes the game's events to the event log of a run: scene loads, the level's end and the
// requests that follow it, the player's dash and slow motion, charges, destroyed objects, haptics,
// save writes, and every warning and error of the debug log. It subscribes to what the engine and
// the game already announce, so that no game code writes to the log for it.
//
// One per run, made before the engine so that it outlives the engine's teardown (errors logged
// there are written too). It takes the debug log's listener and the haptics' observer for its
// life and gives them back empty.
#include "engine/core/Event.h"
#include "engine/core/MathTypes.h"

namespace engine {
class Engine;
class SceneObject;
struct HapticCall;
struct LogEntry;
}  // namespace engine

namespace Support::SLS {
class SaveData;
}

class GameEventLogger {
public:
    GameEventLogger();
    ~GameEventLogger();
    GameEventLogger(const GameEventLogger&) = delete;
    GameEventLogger& operator=(const GameEventLogger&) = delete;

    // Logs the scene loads and destroyed objects of `engine`, and the events of its scenes'
    // managers, from its next scene load on.
    void Watch(engine::Engine& engine);

private:
    // A new scene brings new managers: the subscriptions to the old ones end, new ones are made.
    void HandleSceneLoaded(int buildIndex);
    void HandleObjectDestroyed(const engine::SceneObject& object);
    void HandleLevelEnded(bool isVictory);
    void HandleNextLevelAsked();
    void HandleRestartAsked();
    void HandleDashPerformed(engine::Vec3 direction);
    void HandleDashStopped();
    void HandleDashCancelled();
    void HandleSlowMotionEntered();
    void HandleSlowMotionExited();
    void HandleChargesChanged(int count);
    void HandleSaveWritten(const Support::SLS::SaveData& record);
    static void WriteHaptic(const engine::HapticCall& call);
    static void WriteLogEntry(const engine::LogEntry& entry);

    engine::Engine* _engine = nullptr;
    engine::Connections _engineSubscriptions;
    engine::Connections _sceneSubscriptions;  // to the managers of the scene now loaded
};
