#pragma once
// The few facts about processes the engine needs: its own id, and whether another one is gone.
namespace engine {

class Processes {
public:
    static long CurrentId();
    // True only when the system says no process has that id; a process that merely can't be
    // signalled (another user's) counts as alive.
    static bool IsGone(long id);
};

}  // namespace engine
