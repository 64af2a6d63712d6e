#pragma once
// Checks of "cannot happen" conditions: reaching through a missing reference, a record the engine
// itself keeps that is not there. They stop the program at the cause instead of letting undefined
// behaviour run on. On in the test and sanitizer builds (RIPOSTE_ASSERTS), off in release builds.
#include <cstdio>
#include <cstdlib>

namespace engine::detail {
[[noreturn]] inline void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}
}  // namespace engine::detail

#if defined(RIPOSTE_ASSERTS) && RIPOSTE_ASSERTS
#define RIPOSTE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::detail::AssertFailed(#condition, message, __FILE__, __LINE__))
#else
// Not evaluated, but still named, so that what only a check reads is not "unused".
#define RIPOSTE_ASSERT(condition, message) static_cast<void>(sizeof((condition) ? 1 : 0))
#endif
