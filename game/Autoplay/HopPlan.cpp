/*
 * Plans the way to a door as a shortest-path search over pairs of place and charges in hand. Build
 * picks the places, links those one dash apart and spreads costs backwards from the doors into one
 * table. Next then reads that table from wherever the body is, using BestHop once for dashing now
 * and once for dashing after a wait. Before Build has found places, Next returns nothing.
 */
#include "Autoplay/HopPlan.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>

#include "Autoplay/NavigationGrid.h"

namespace Autoplay {

void HopPlan::Build(const NavigationGrid& grid, const std::vector<DoorView>& doors, const std::vector<EnemyView>& enemies, float reach,
                    int charges) {
    _places.clear();
    _cost.clear();
    _reach = reach;
    _charges = std::max(1, charges);
    for (const engine::Vec3& position : grid.Places(BLOCK)) {
        Place place;
        place.position = position;
        place.standable = grid.IsStandable(position);
        place.inDoor = std::any_of(doors.begin(), doors.end(), [&](const DoorView& door) { return grid.IsInDoor(position, door); });
        for (const EnemyView& enemy : enemies) {
            if (enemy.hostile && grid.IsLineOpen(enemy.position, position, 0.0f)) ++place.seenBy;
        }
        _places.push_back(std::move(place));
    }
    const int count = static_cast<int>(_places.size());
    std::vector<std::vector<int>> into(_places.size());  // places a dash comes from
    // Both orders of a pair are tested because IsPathClear depends on the wall distance at its
    // start: a way out of a tight corner can be clear while the way back is not.
    for (int a = 0; a < count; ++a) {
        for (int b = 0; b < count; ++b) {
            if (a == b) continue;
            const engine::Vec3 from = _places[static_cast<std::size_t>(a)].position;
            const engine::Vec3 to = _places[static_cast<std::size_t>(b)].position;
            if (engine::Vec3::Distance(from, to) > reach || !grid.IsPathClear(from, to)) continue;
            _places[static_cast<std::size_t>(a)].hops.push_back(b);
            into[static_cast<std::size_t>(b)].push_back(a);
        }
    }

    // Backwards from the door over (place, charges in hand): a hop costs one and a charge, a wait
    // where the body stands fills the charges.
    const int states = _charges + 1;
    // A state is place * states + held: with 3 charges there are 4 states per place, so place 5
    // holding 2 is entry 22.
    _cost.assign(static_cast<std::size_t>(count * states), NONE);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    // Records a cost only when it improves on the known one. The older queue entry stays behind
    // and is dropped when popped.
    const auto offer = [&](int place, int held, float cost) {
        float& known = _cost[static_cast<std::size_t>(place * states + held)];
        if (known == NONE || cost < known) {
            known = cost;
            open.push({cost, place * states + held});
        }
    };
    // Reaching the door ends the way whatever charges are left, so each count starts at cost 0.
    for (int p = 0; p < count; ++p) {
        if (!_places[static_cast<std::size_t>(p)].inDoor) continue;
        for (int held = 0; held < states; ++held) offer(p, held, 0.0f);
    }
    while (!open.empty()) {
        const auto [cost, state] = open.top();
        open.pop();
        if (cost > _cost[static_cast<std::size_t>(state)]) continue;
        const int place = state / states;
        const int held = state % states;
        // Going backwards, a body that lands here with held charges left its last place with one
        // more. A full count cannot follow a hop, so it has no such predecessor.
        if (held + 1 < states) {
            for (int from : into[static_cast<std::size_t>(place)]) offer(from, held + 1, cost + 1.0f);
        }
        const Place& here = _places[static_cast<std::size_t>(place)];
        // A wait ends with full charges, so going backwards it leads to each lower count at the
        // same place. With seenBy at 2, waiting from 0 charges costs 2.5 + 16 = 18.5, but from 1
        // charge 2.5 + 3 = 5.5.
        if (held == _charges && here.standable) {
            for (int fewer = 0; fewer < _charges; ++fewer) {
                const float seen = static_cast<float>(here.seenBy) * (fewer == 0 ? SEEN_EMPTY_WAIT_COST : SEEN_WAIT_COST);
                offer(place, fewer, cost + WAIT_COST + seen);
            }
        }
    }
}

float HopPlan::BestHop(const NavigationGrid& grid, engine::Vec3 from, int charges, int& best) const {
    float bestCost = NONE;
    best = -1;
    if (charges < 1) return NONE;
    for (int p = 0; p < static_cast<int>(_places.size()); ++p) {
        // The hop spends a charge, so the table is read at one fewer; charges above the planned
        // maximum are capped first to stay inside the place's entries.
        const float after = Cost(p, std::min(charges, _charges) - 1);
        // Comparing costs first spares the path test, which walks the grid, for places that could
        // not win anyway.
        if (after == NONE || (bestCost != NONE && after + 1.0f >= bestCost)) continue;
        const engine::Vec3 to = _places[static_cast<std::size_t>(p)].position;
        const float distance = engine::Vec3::Distance(from, to);
        // A place about where the body is already is no hop.
        if (distance > _reach || distance < SHORTEST_HOP || !grid.IsPathClear(from, to)) continue;
        bestCost = after + 1.0f;
        best = p;
    }
    return bestCost;
}

std::optional<HopPlan::Step> HopPlan::Next(const NavigationGrid& grid, engine::Vec3 from, int charges, bool standing,
                                           int afterWait) const {
    int hop = -1;
    const float now = BestHop(grid, from, charges, hop);
    float later = NONE;
    if (standing && afterWait > charges) {
        int ignored = -1;
        later = BestHop(grid, from, afterWait, ignored);
        if (later != NONE) later += WAIT_COST;
    }
    if (getenv("APDBG")) fprintf(stderr, "HOP from=(%.2f,%.2f) ch=%d standing=%d after=%d now=%.2f later=%.2f to=(%.2f,%.2f)\n", from.x, from.y, charges, (int)standing, afterWait, now, later, hop>=0?_places[hop].position.x:0.f, hop>=0?_places[hop].position.y:0.f);
    if (now == NONE && later == NONE) return std::nullopt;
    // On a tie the dash goes first. With now at 6 and a best hop of 2 after waiting, later is 4.5
    // and the wait wins; its step keeps the body's own position as target.
    if (now == NONE || (later != NONE && later < now)) return Step{from, true};
    return Step{_places[static_cast<std::size_t>(hop)].position, false};
}

}  // namespace Autoplay
