#pragma once
// What the WebAssembly build's tests cannot do: they run under node with neither processes (no
// fork, death test or program start) nor threads. Tests that need them skip there and say why.
#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define RIPOSTE_SKIP_WITHOUT_PROCESSES() \
    GTEST_SKIP() << "needs a process of its own (fork or spawn), which the WebAssembly build has not"
#define RIPOSTE_SKIP_WITHOUT_THREADS() GTEST_SKIP() << "needs a second thread, which the WebAssembly build has not"
#else
#define RIPOSTE_SKIP_WITHOUT_PROCESSES() static_cast<void>(0)
#define RIPOSTE_SKIP_WITHOUT_THREADS() static_cast<void>(0)
#endif
