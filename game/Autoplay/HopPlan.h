#pragma once
// The way to the exit door as dashes. A dash is a straight hop between places; between hops the
// body falls, so a run of hops has to end where the body can stand (a floor, a ledge) or in the
// door, and it takes as many charges as hops. Waiting on a floor fills the charges again, which
// costs time under fire. Built once per scene over a coarse lattice of the grid's free places:
// for each place and each number of charges in hand, the least cost (hops and waits) to the door.
#include <optional>
#include <vector>

#include "Autoplay/Observation.h"
#include "engine/core/MathTypes.h"

namespace Autoplay {

class NavigationGrid;

class HopPlan {
public:
    // Blocks of this many grid cells a side hold one place (the one farthest from walls), so that
    // a narrow gap keeps a place in it.
    static constexpr int BLOCK = 3;
    // What a wait for full charges costs, in hops; more where enemies see the place, and much
    // more there with no charge left to answer a bullet with.
    static constexpr float WAIT_COST = 2.5f;
    static constexpr float SEEN_WAIT_COST = 1.5f;
    static constexpr float SEEN_EMPTY_WAIT_COST = 4.0f;
    // The shortest hop worth a charge, in world units.
    static constexpr float SHORTEST_HOP = 0.8f;

    // What a hop to a place costs more, in hops, for each time the body has set off for it in
    // this scene beyond the first FREE_HOPS_TO: a way that keeps bringing the body back (it lands
    // off the place and the way on is then out of reach, say) gives way to another instead of
    // repeating for ever, while a hop made again after a short landing costs nothing more.
    static constexpr float REVISIT_COST = 1.0f;
    static constexpr int FREE_HOPS_TO = 2;

    struct Step {
        engine::Vec3 to;    // where to dash now
        bool wait = false;  // better to wait for charges first (only when standing)
        int place = -1;     // the place `to` is, for NoteHop
    };

    // `reach`: the longest hop; `charges`: the most a body holds (at least 1); `enemies` as they
    // stand at the start, to tell the places they see; `radius`: the body's.
    void Build(const NavigationGrid& grid, const std::vector<DoorView>& doors, const std::vector<EnemyView>& enemies, float reach,
               int charges, float radius);
    bool IsBuilt() const { return !_places.empty(); }

    // The next hop from `from` with `charges` in hand; `standing` whether waiting there is
    // possible, for `afterWait` charges. None when no way leads to a door from here.
    std::optional<Step> Next(const NavigationGrid& grid, engine::Vec3 from, int charges, bool standing, int afterWait) const;
    // The body set off for `place` (a Step's).
    void NoteHop(int place);
    // The least cost to the door from `place` (in the order of NavigationGrid::Places(BLOCK))
    // with `charges` in hand; none when no way leads there.
    std::optional<float> CostToDoor(int place, int charges) const;

private:
    static constexpr float NONE = -1.0f;

    float Cost(int place, int charges) const { return _cost[static_cast<std::size_t>(place * (_charges + 1) + charges)]; }
    // The least cost of a hop from `from` to a place in reach, with `charges` before it; the
    // place in `best`.
    float BestHop(const NavigationGrid& grid, engine::Vec3 from, int charges, int& best) const;
    // The place to stand on within a short hop of `from`, -1 when none.
    int NearestStandingPlace(engine::Vec3 from) const;

    struct Place {
        engine::Vec3 position;
        engine::Vec3 launch;  // where a body sets off from it: on a floor, where it rests
        bool open = false;    // in the air and clear of walls by more than the clearance
        bool standable = false;
        bool inDoor = false;
        int seenBy = 0;                  // enemies with an open line to it
        float launchClearance = 0.0f;    // NavigationGrid::LeastClearanceFrom of `launch`
        float positionClearance = 0.0f;  // and of `position`
    };
    static float WaitCost(const Place& place, int charges);
    std::optional<Step> Answer(const NavigationGrid& grid, engine::Vec3 from, int charges, bool standing, int afterWait) const;

    struct Question {
        engine::Vec3 from;
        int charges = 0;
        bool standing = false;
        int afterWait = 0;
        bool operator==(const Question& other) const {
            return from.x == other.from.x && from.y == other.from.y && from.z == other.from.z && charges == other.charges &&
                   standing == other.standing && afterWait == other.afterWait;
        }
    };
    mutable std::optional<Question> _lastQuestion;
    mutable std::optional<Step> _lastAnswer;

    std::vector<Place> _places;
    std::vector<float> _cost;  // per place and charges in hand (0.._charges); NONE: no way
    std::vector<int> _hopsTo;  // per place: the hops the body set off on for it
    float _reach = 0.0f;
    int _charges = 0;
};

}  // namespace Autoplay
