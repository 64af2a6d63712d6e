#pragma once
// The window benchmarks open a window, so they need a display. Without one they are left out
// rather than run to fail: the benchmark library this builds on (1.7) can only pass over a
// started benchmark by reporting an error, which reads as a fault of the code measured.
#include <string>

namespace bench {

// Registers the window benchmarks where a display is named; otherwise returns why they are not.
std::string RegisterWindowBenchmarks();

}  // namespace bench
