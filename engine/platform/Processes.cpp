/*
 * Wraps two POSIX calls: getpid, and kill with signal 0, which delivers nothing and only checks
 * the id.
 */
#include "engine/platform/Processes.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

long Processes::CurrentId() { return static_cast<long>(::getpid()); }

bool Processes::IsGone(long id) { return ::kill(static_cast<pid_t>(id), 0) == -1 && errno == ESRCH; }

}  // namespace engine
