// Reading the settings store at a scene load and writing it durably at a save, on the real disk
// of the machine (the write includes both flushes, so its figure is the disk's more than ours).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/SettingsStore.h"

namespace {

std::filesystem::path BenchDirectory() {
    return std::filesystem::temp_directory_path() / ("riposte-bench-settings-" + std::to_string(::getpid()));
}

// A store as a player's: the record (a few hundred characters) and `extra` other entries.
void Fill(engine::SettingsStore& store, int extra) {
    store.SetString("save", std::string(276, 'A'));
    for (int i = 0; i < extra; ++i) store.SetString("key." + std::to_string(i), std::string(64, 'v'));
}

void BM_SettingsStoreLoad(benchmark::State& state) {
    const std::filesystem::path dir = BenchDirectory();
    {
        engine::SettingsStore store(dir);
        Fill(store, static_cast<int>(state.range(0)));
        if (!store.Save()) state.SkipWithError("the store couldn't be written");
    }
    for (auto _ : state) {
        engine::SettingsStore store(dir);
        benchmark::DoNotOptimize(store.GetString("save"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsStoreLoad)->Arg(0)->Arg(100);

void BM_SettingsStoreSave(benchmark::State& state) {
    const std::filesystem::path dir = BenchDirectory();
    engine::SettingsStore store(dir);
    Fill(store, 0);
    for (auto _ : state) {
        if (!store.Save()) state.SkipWithError("the store couldn't be written");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SettingsStoreSave)->Unit(benchmark::kMicrosecond);

}  // namespace
