#pragma once
// An enemy's patrol, as its rest state drives it.
namespace Ingame::AI {

class IPatrolable {
public:
    virtual ~IPatrolable() = default;
    virtual void StartPatrolling() = 0;
    virtual void StopPatrolling() = 0;

protected:
    IPatrolable() = default;
};

}  // namespace Ingame::AI
