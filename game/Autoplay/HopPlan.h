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
    static constexpr float SEEN_EMPTY_WAIT_COST = 8.0f;
    // The shortest hop worth a charge, in world units.
    static constexpr float SHORTEST_HOP = 0.8f;

    struct Step {
        engine::Vec3 to;   // where to dash now
        bool wait = false;  // better to wait for charges first (only when standing)
    };

    // `reach`: the longest hop; `charges`: the most a body holds (at least 1); `enemies` as they
    // stand at the start, to tell the places they see.
    void Build(const NavigationGrid& grid, const std::vector<DoorView>& doors, const std::vector<EnemyView>& enemies, float reach,
               int charges);
    bool IsBuilt() const { return !_places.empty(); }

    // The next hop from `from` with `charges` in hand; `standing` whether waiting there is
    // possible, for `afterWait` charges. None when no way leads to a door from here.
    std::optional<Step> Next(const NavigationGrid& grid, engine::Vec3 from, int charges, bool standing, int afterWait) const;

private:
    static constexpr float NONE = -1.0f;

    float Cost(int place, int charges) const { return _cost[static_cast<std::size_t>(place * (_charges + 1) + charges)]; }
    // The least cost of a hop from `from` to a place in reach, with `charges` before it; the
    // place in `best`.
    float BestHop(const NavigationGrid& grid, engine::Vec3 from, int charges, int& best) const;

    struct Place {
        engine::Vec3 position;
        bool standable = false;
        bool inDoor = false;
        int seenBy = 0;         // enemies with an open line to it
        std::vector<int> hops;  // places one dash away
    };
    std::vector<Place> _places;
    std::vector<float> _cost;  // per place and charges in hand (0.._charges); NONE: no way
    float _reach = 0.0f;
    int _charges = 0;
};

}  // namespace Autoplay
