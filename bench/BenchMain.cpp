// Google Benchmark's own main, but for the window benchmarks, which are added here only where
// there is a display for their window; where there is none, one line says they are left out.
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>

#include "GameTypes.h"
#include "WindowBench.h"
#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::RegisterEngineTypes(engine::TypeRegistry::Shared());
    RegisterGameTypes(engine::TypeRegistry::Shared());
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::string leftOut = bench::RegisterWindowBenchmarks();
    if (!leftOut.empty()) {
        std::cerr << "riposte_bench: the window benchmarks (BM_WindowFrame, BM_WindowInterfaceFrame, BM_WindowWholeBuild) are left out: "
                  << leftOut << "; to run them under a virtual display: xvfb-run -a -s '-screen 0 1280x720x24' env LIBGL_ALWAYS_SOFTWARE=1 "
                  << argv[0] << "\n";
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
