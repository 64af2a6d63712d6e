// The live reload as a headless run drives it: the script's reload line reads the content folder
// afresh; content that checks plays from the scene that was playing, content that doesn't leaves
// the old content playing and reports its errors.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "app/ContentReload.h"
#include "app/ReloadingHost.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentBuild.h"
#include "engine/core/EventLog.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/host/HeadlessHost.h"
#include "engine/host/HostLoop.h"
#include "engine/host/PointerScript.h"
#include "engine/platform/FolderWatcher.h"
#include "engine/platform/MemoryFileSystem.h"
#include "engine/platform/TextBuffer.h"
#include "support/TestWorld.h"

namespace {

class ContentReloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Write("build.json", R"({ "scenes": ["scenes/first.json", "scenes/second.json"] })");
        Write("templates/marker.json", R"({ "templates": [ { "name": "Marker" } ] })");
        Write("scenes/first.json", R"({ "objects": [ { "name": "First" } ] })");
        Write("scenes/second.json", R"({ "objects": [ { "name": "Old" }, { "instance": "Marker" } ] })");
        engine::EventLog::SetOutput(&_log);
    }
    void TearDown() override {
        engine::EventLog::SetOutput(nullptr);
        engine::Layers::ResetNames();
    }

    std::filesystem::path Folder() { return _world.TempDir() / "content"; }
    void Write(const std::string& relative, const std::string& text) {
        const std::filesystem::path path = Folder() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    engine::Engine& Engine() { return _world.Engine(); }
    const std::string& EventLogText() const { return _log.Text(); }
    std::size_t EventCount(const std::string& event) const {
        std::size_t count = 0;
        for (std::size_t at = EventLogText().find(event); at != std::string::npos; at = EventLogText().find(event, at + 1)) ++count;
        return count;
    }

    // Installs the build as a run does and plays its second scene (a level past the first).
    void StartInSecondScene() {
        engine::ContentBuild::Read(Folder()).Install(Engine());
        ASSERT_TRUE(Engine().LoadSceneNow(1));
    }
    // Runs frames 1 to `frames` through the reloading host, with `script`'s reload lines.
    void Run(ContentReload& reload, const std::string& script, std::int64_t frames) {
        engine::InputScript parsed = engine::PointerScript::ParseInput(script, "reload.script");
        engine::HeadlessHost host(Engine());
        ReloadingHost reloading(host, Engine(), reload, parsed.reloads);
        host.SetScript(std::move(parsed));
        engine::HostLoop(Engine(), reloading).Run(frames);
    }

    engine::MemoryFileSystem _memory;  // before the world: its engine's store keeps the record on it

private:
    testing_support::TestWorld _world;
    engine::TextBuffer _log;
};

TEST_F(ContentReloadTest, AReloadLinePlaysTheChangedContentFromTheSceneThatWasPlaying) {
    StartInSecondScene();
    // Progress lives in the store, which a reload does not touch.
    Engine().SetSettings(std::make_unique<engine::SettingsStore>("/record", _memory));
    engine::SettingsStore& record = Engine().Settings();
    record.SetString("level", "1");
    Write("scenes/second.json", R"({ "objects": [ { "name": "New" }, { "instance": "Marker" } ] })");
    Write("templates/marker.json", R"({ "templates": [ { "name": "Marker", "children": [ { "name": "Tip" } ] } ] })");
    ContentReload reload(Folder(), std::nullopt);
    Run(reload, "2 reload\n", 3);

    EXPECT_EQ(Engine().ActiveSceneIndex(), 1);
    EXPECT_NE(Engine().ActiveScene().Find("New"), nullptr) << "the changed scene";
    EXPECT_EQ(Engine().ActiveScene().Find("Old"), nullptr);
    EXPECT_NE(Engine().ActiveScene().Find("Marker/Tip"), nullptr) << "the changed template";
    EXPECT_EQ(Engine().SceneCount(), 2) << "the scene list replaced, not added to";
    EXPECT_EQ(&Engine().Settings(), &record);
    EXPECT_EQ(record.GetString("level"), "1");
    EXPECT_EQ(reload.Errors(), "");
    EXPECT_NE(EventLogText().find(R"({"frame":1,"time":0.016667,"event":"content_reloaded","scene":1})"), std::string::npos)
        << EventLogText();
}

TEST_F(ContentReloadTest, ContentThatDoesNotCheckLeavesTheOldContentPlayingAndSaysWhy) {
    StartInSecondScene();
    const engine::SceneObject* playing = Engine().ActiveScene().Find("Old");
    ASSERT_NE(playing, nullptr);
    struct Case {
        const char* name;
        const char* file;
        const char* text;
        const char* error;       // the start of the reported line: file:line:column: pointer: reason
        const char* faultyFile;  // as the event log names it
    };
    const Case cases[] = {
        {"unknown entry in a scene", "scenes/second.json", R"({ "objects": [ { "name": "New", "componentz": [] } ] })",
         "scenes/second.json:1:33: /objects/0/componentz: unknown entry", "second.json"},
        {"template gone that a scene places", "templates/marker.json", R"({ "templates": [] })", "scenes/second.json:1:", "second.json"},
        {"broken JSON in the build file", "build.json", R"({ "scenes": [ )", "build.json:1:", "build.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Folder() / c.file;
        std::ifstream in(before, std::ios::binary);
        const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Write(c.file, c.text);
        engine::Log::Clear();
        ContentReload reload(Folder(), std::nullopt);
        Run(reload, "1 reload\n", 1);

        EXPECT_EQ(Engine().ActiveScene().Find("Old"), playing) << "the same objects play on";
        EXPECT_NE(Engine().ActiveScene().Find("Marker"), nullptr);
        EXPECT_NE(reload.Errors().find((Folder() / c.error).string()), std::string::npos) << reload.Errors();
        EXPECT_TRUE(engine::Log::Contains(engine::LogType::Error, (Folder() / c.error).string())) << "logged";
        EXPECT_NE(EventLogText().find(R"("event":"reload_failed","file":")" + std::string(c.faultyFile)), std::string::npos)
            << EventLogText();
        Write(c.file, good);
    }
    // Mended, the next reload takes: and the errors are gone.
    ContentReload reload(Folder(), std::nullopt);
    Write("scenes/second.json", R"({ "objects": [ { "name": "New" } ] })");
    Run(reload, "1 reload\n", 1);
    EXPECT_NE(Engine().ActiveScene().Find("New"), nullptr);
    engine::Log::Clear();
}

TEST_F(ContentReloadTest, OneReloadForEveryLineOfAFrameAndNoneWithoutALine) {
    StartInSecondScene();
    ContentReload reload(Folder(), std::nullopt);
    Run(reload, "2 reload\n2 reload\n", 3);
    Run(reload, "", 3);
    EXPECT_EQ(EventCount("content_reloaded"), 1u) << EventLogText();
}

TEST_F(ContentReloadTest, TheWatcherSeesASaveAnAddedAndARemovedFileOnce) {
    engine::FolderWatcher watcher(Folder());
    EXPECT_FALSE(watcher.LookNow()) << "nothing changed yet";
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::filesystem::path scene = Folder() / "scenes" / "first.json";
    const Case cases[] = {
        // A later time stamp with the same size: a save that kept the length.
        {"saved", [&] { std::filesystem::last_write_time(scene, std::filesystem::last_write_time(scene) + std::chrono::seconds(5)); }},
        {"grown", [&] { Write("scenes/first.json", R"({ "objects": [ { "name": "Firsts" } ] })"); }},
        {"added", [&] { Write("assets/more.json", R"({ "assets": [] })"); }},
        {"removed", [&] { std::filesystem::remove(Folder() / "assets" / "more.json"); }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(watcher.LookNow()) << c.name;
        EXPECT_FALSE(watcher.LookNow()) << c.name << ": told once";
    }
    // Looked at most once a poll period.
    Write("scenes/first.json", R"({ "objects": [] })");
    const auto now = engine::FolderWatcher::Clock::now();
    EXPECT_FALSE(watcher.Changed(now)) << "too soon after the first look";
    EXPECT_TRUE(watcher.Changed(now + engine::FolderWatcher::POLL_PERIOD));
}

// The scene plays a looping clip, as the build's music: every reload makes new clips, and the
// old content's sounds go, so ten reloads hold what one does.
TEST_F(ContentReloadTest, TenReloadsDoNotGrowTheSoundStore) {
    Write("sounds/sounds.json", R"({ "assets": [
        { "type": "Engine.Audio.SoundClip", "name": "music", "wave": "Sine", "length": 1, "loop": true },
        { "type": "Engine.Audio.SoundClip", "name": "blip", "length": 0.1 } ] })");
    Write("scenes/second.json", R"({ "objects": [ { "name": "Old", "components": [
        { "type": "Engine.Audio.SoundPlayer", "clip": "music", "playOnStart": true },
        { "type": "Engine.Audio.SoundPlayer", "clip": "blip", "playOnStart": true } ] } ] })");
    StartInSecondScene();
    engine::AudioSystem& audio = engine::AudioSystem::Of(Engine());
    ContentReload reload(Folder(), std::nullopt);
    Run(reload, "1 reload\n", 2);
    const std::size_t prepared = audio.PreparedCount();
    const std::size_t stored = audio.StoredSamples();
    ASSERT_EQ(prepared, 2u);
    ASSERT_GT(stored, 0u);

    // Frames go on from 3; the last reload leaves the blip time to end.
    std::string tenReloads;
    for (int frame = 3; frame <= 21; frame += 2) tenReloads += std::to_string(frame) + " reload\n";
    Run(reload, tenReloads, 30);
    EXPECT_EQ(EventCount("content_reloaded"), 11u) << EventLogText();
    EXPECT_EQ(reload.Errors(), "");
    EXPECT_EQ(audio.PreparedCount(), prepared);
    EXPECT_EQ(audio.StoredSamples(), stored);
    EXPECT_EQ(audio.GetMixer().PlayingVoices(), 1) << "the music of the last reload alone (the blip has ended)";
}

}  // namespace
