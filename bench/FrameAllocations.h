#pragma once
// The heap allocations of frames in two parts, the engine's frame and its drawing, summed over the
// frames measured and reported per frame.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

namespace bench {

class FrameAllocations {
public:
    // Runs one frame's `step`, then its `draw`, counting what each allocates.
    template <class Step, class Draw>
    void Measure(Step&& step, Draw&& draw) {
        const long long start = AllocationCount();
        step();
        const long long stepped = AllocationCount();
        draw();
        _frame += stepped - start;
        _drawing += AllocationCount() - stepped;
    }
    // As the counters frame_allocs and drawing_allocs, per iteration.
    void Report(benchmark::State& state) const {
        state.counters["frame_allocs"] = benchmark::Counter(static_cast<double>(_frame), benchmark::Counter::kAvgIterations);
        state.counters["drawing_allocs"] = benchmark::Counter(static_cast<double>(_drawing), benchmark::Counter::kAvgIterations);
    }

private:
    long long _frame = 0;
    long long _drawing = 0;
};

}  // namespace bench
