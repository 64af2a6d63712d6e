#include "ContentReload.h"

#include "engine/content/ContentBuild.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"

bool ContentReload::Reload(engine::Engine& engine) {
    const int playing = engine.ActiveSceneIndex();
    try {
        const engine::ContentBuild build =
            _sceneFile ? engine::ContentBuild::OfOneScene(_folder, *_sceneFile) : engine::ContentBuild::Read(_folder);
        build.Reinstall(engine);
    } catch (const engine::ContentError& e) {
        _errors = e.what();
        engine::Log::Error(std::string("the content was not reloaded; the old content plays on:\n") + e.what());
        // The file alone, without its folder: the same run logs the same line on any machine.
        engine::EventLog::Write("reload_failed",
                                {{"file", std::filesystem::path(e.File()).filename().string()}, {"faults", e.Faults().size()}});
        return false;
    }
    _errors.clear();
    // The build may have lost scenes since: then it starts again at its first.
    const int scene = playing >= 0 && playing < engine.SceneCount() ? playing : 0;
    engine::EventLog::Write("content_reloaded", {{"scene", scene}});
    if (!engine.LoadSceneNow(scene)) {
        // Checked, so only a fault outside the content gets here; the builder has logged it.
        _errors = "the scene " + std::to_string(scene) + " couldn't be loaded after the reload (see the log)";
        return false;
    }
    return true;
}
