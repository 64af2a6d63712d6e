#pragma once
// What the WebAssembly build's tests cannot do: they run under node with neither processes (no
// fork, death test or program start) nor threads, and without telling special files apart. Tests that need them skip there and say why.
#include <gtest/gtest.h>

#if defined(__EMSCRIPTEN__)
#define RIPOSTE_SKIP_WITHOUT_PROCESSES() GTEST_SKIP() << "needs a process of its own (fork or spawn), which the WebAssembly build has not"
#define RIPOSTE_SKIP_WITHOUT_THREADS() GTEST_SKIP() << "needs a second thread, which the WebAssembly build has not"
// Under node the WebAssembly build's file system reports a FIFO or a device as a plain file; the
// page's own file system has neither, so there is nothing there to refuse.
#define RIPOSTE_SKIP_WITHOUT_SPECIAL_FILES() \
    GTEST_SKIP() << "needs FIFOs and devices, which the WebAssembly build's file system does not tell apart"
#else
#define RIPOSTE_SKIP_WITHOUT_PROCESSES() static_cast<void>(0)
#define RIPOSTE_SKIP_WITHOUT_THREADS() static_cast<void>(0)
#define RIPOSTE_SKIP_WITHOUT_SPECIAL_FILES() static_cast<void>(0)
#endif
