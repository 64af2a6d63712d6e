#include "Autoplay/HopPlan.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

#include "Autoplay/NavigationGrid.h"

namespace Autoplay {

void HopPlan::Build(const NavigationGrid& grid, const std::vector<DoorView>& doors, const std::vector<EnemyView>& enemies, float reach,
                    int charges, float radius) {
    _places.clear();
    _cost.clear();
    _hopsTo.clear();
    _lastQuestion.reset();
    _reach = reach;
    _charges = std::max(1, charges);
    for (const engine::Vec3& position : grid.Places(BLOCK)) {
        Place place;
        place.position = position;
        place.standable = grid.IsStandable(position);
        // A body that lands on a place to stand sinks onto the floor and sets off from there:
        // a little lower, so a climb from it is that much longer.
        place.launch = place.standable ? grid.RestingAt(position, radius) : position;
        place.open = !place.standable && grid.IsOpen(position);
        place.launchClearance = grid.LeastClearanceFrom(place.launch);
        place.positionClearance = grid.LeastClearanceFrom(place.position);
        place.inDoor = std::any_of(doors.begin(), doors.end(), [&](const DoorView& door) { return grid.IsInDoor(position, door); });
        for (const EnemyView& enemy : enemies) {
            if (enemy.hostile && grid.IsLineOpen(enemy.position, position, 0.0f)) ++place.seenBy;
        }
        _places.push_back(std::move(place));
    }
    const int count = static_cast<int>(_places.size());
    _hopsTo.assign(_places.size(), 0);

    // The hops a dash could make by its length, each looked at against the walls only when the
    // search below would take it: most places are reached first by a short way, and a longer
    // one to them is never asked about. A flight is looked at once, whichever hop asks.
    struct Hop {
        int from = 0;
        int to = 0;
        int flight = 0;  // two places in the open share one flight for both ways
    };
    std::vector<Hop> hops;
    int flightCount = 0;
    const auto link = [&](int a, int b, int flight) { hops.push_back({a, b, flight}); };
    // The places come row by row upwards: past the lowest of the places after b by more than the
    // reach (and a rounding), no later place is within a hop of a either way.
    std::vector<float> lowestFrom(_places.size() + 1, std::numeric_limits<float>::infinity());
    for (int p = count - 1; p >= 0; --p) {
        const Place& place = _places[static_cast<std::size_t>(p)];
        lowestFrom[static_cast<std::size_t>(p)] = std::min({lowestFrom[static_cast<std::size_t>(p) + 1], place.position.y, place.launch.y});
    }
    const float outOfReach = reach * 1.0001f + 1e-3f;
    const auto pair = [&](int a, int b) {
        const Place& pa = _places[static_cast<std::size_t>(a)];
        const Place& pb = _places[static_cast<std::size_t>(b)];
        const bool there = engine::Vec3::Distance(pa.launch, pb.position) <= reach;
        const bool back = engine::Vec3::Distance(pb.launch, pa.position) <= reach;
        if (!there && !back) return;
        // Between two places in the open a flight is clear both ways or neither; from a floor
        // the start is nearer a wall, and each way is looked at on its own.
        if (pa.open && pb.open) {
            link(a, b, flightCount);
            link(b, a, flightCount++);
            return;
        }
        if (there) link(a, b, flightCount++);
        if (back) link(b, a, flightCount++);
    };
    // Within a row of blocks the places go left to right, so the places come in runs of rising
    // x; in each run only those within a hop's width of a need a look. A body rests straight
    // below its place, so a place and where it sets off from share their x.
    std::vector<int> runStart;
    for (int p = 0; p < count; ++p) {
        if (p == 0 || _places[static_cast<std::size_t>(p)].position.x <= _places[static_cast<std::size_t>(p) - 1].position.x) {
            runStart.push_back(p);
        }
    }
    runStart.push_back(count);
    const auto xOf = [&](int p) { return _places[static_cast<std::size_t>(p)].position.x; };
    int runOfA = 0;
    for (int a = 0; a < count; ++a) {
        while (runStart[static_cast<std::size_t>(runOfA) + 1] <= a) ++runOfA;
        const Place& pa = _places[static_cast<std::size_t>(a)];
        const float top = std::max(pa.position.y, pa.launch.y);
        for (std::size_t run = static_cast<std::size_t>(runOfA); run + 1 < runStart.size(); ++run) {
            const int begin = std::max(runStart[run], a + 1);
            const int end = runStart[run + 1];
            if (begin >= end) continue;
            if (lowestFrom[static_cast<std::size_t>(begin)] - top > outOfReach) break;
            int b = begin;
            for (int step = end - begin; step > 0;) {  // the first b of the run within reach on the left
                const int half = step / 2;
                if (xOf(b + half) < pa.position.x - outOfReach) {
                    b += half + 1;
                    step -= half + 1;
                } else {
                    step = half;
                }
            }
            for (; b < end && xOf(b) <= pa.position.x + outOfReach; ++b) pair(a, b);
        }
    }
    // The hops that end at each place, together.
    std::vector<int> intoStart(_places.size() + 1, 0);
    for (const Hop& hop : hops) ++intoStart[static_cast<std::size_t>(hop.to) + 1];
    for (std::size_t p = 1; p < intoStart.size(); ++p) intoStart[p] += intoStart[p - 1];
    std::vector<Hop> into(hops.size());
    {
        std::vector<int> filled(intoStart.begin(), intoStart.end() - 1);
        for (const Hop& hop : hops) into[static_cast<std::size_t>(filled[static_cast<std::size_t>(hop.to)]++)] = hop;
    }
    std::vector<signed char> clear(static_cast<std::size_t>(flightCount), -1);  // -1: not looked at yet
    const auto isClear = [&](const Hop& hop) {
        signed char& known = clear[static_cast<std::size_t>(hop.flight)];
        if (known < 0) {
            const Place& from = _places[static_cast<std::size_t>(hop.from)];
            const Place& to = _places[static_cast<std::size_t>(hop.to)];
            // In the open the flight is looked at from the earlier place, as either way would do.
            bool isOpen = false;
            if (from.open && to.open) {
                const Place& first = hop.from < hop.to ? from : to;
                const Place& second = hop.from < hop.to ? to : from;
                isOpen = grid.IsPathClear(first.position, second.position, first.positionClearance);
            } else {
                isOpen = grid.IsPathClear(from.launch, to.position, from.launchClearance);
            }
            known = isOpen ? 1 : 0;
        }
        return known == 1;
    };

    // Backwards from the door over (place, charges in hand): a hop costs one and a charge, a wait
    // where the body stands fills the charges.
    const int states = _charges + 1;
    _cost.assign(static_cast<std::size_t>(count * states), NONE);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    const auto improves = [&](int place, int held, float cost) {
        const float known = _cost[static_cast<std::size_t>(place * states + held)];
        return known == NONE || cost < known;
    };
    const auto offer = [&](int place, int held, float cost) {
        if (!improves(place, held, cost)) return;
        _cost[static_cast<std::size_t>(place * states + held)] = cost;
        open.push({cost, place * states + held});
    };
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
        if (held + 1 < states) {
            for (int i = intoStart[static_cast<std::size_t>(place)]; i < intoStart[static_cast<std::size_t>(place) + 1]; ++i) {
                const Hop& hop = into[static_cast<std::size_t>(i)];
                // A hop that would not lower the cost is not worth a look at the walls.
                if (improves(hop.from, held + 1, cost + 1.0f) && isClear(hop)) offer(hop.from, held + 1, cost + 1.0f);
            }
        }
        const Place& here = _places[static_cast<std::size_t>(place)];
        if (held == _charges && here.standable) {
            for (int fewer = 0; fewer < _charges; ++fewer) {
                offer(place, fewer, cost + WaitCost(here, fewer));
            }
        }
    }
}

float HopPlan::WaitCost(const Place& place, int charges) {
    return WAIT_COST + static_cast<float>(place.seenBy) * (charges == 0 ? SEEN_EMPTY_WAIT_COST : SEEN_WAIT_COST);
}

int HopPlan::NearestStandingPlace(engine::Vec3 from) const {
    int nearest = -1;
    float nearestDistance = SHORTEST_HOP;
    for (int p = 0; p < static_cast<int>(_places.size()); ++p) {
        const Place& place = _places[static_cast<std::size_t>(p)];
        const float distance = engine::Vec3::Distance(from, place.position);
        if (place.standable && distance < nearestDistance) {
            nearest = p;
            nearestDistance = distance;
        }
    }
    return nearest;
}

float HopPlan::BestHop(const NavigationGrid& grid, engine::Vec3 from, int charges, int& best) const {
    float bestCost = NONE;
    best = -1;
    if (charges < 1) return NONE;
    for (int p = 0; p < static_cast<int>(_places.size()); ++p) {
        float after = Cost(p, std::min(charges, _charges) - 1);
        if (after == NONE) continue;
        after += REVISIT_COST * static_cast<float>(std::max(0, _hopsTo[static_cast<std::size_t>(p)] - FREE_HOPS_TO));
        if (bestCost != NONE && after + 1.0f >= bestCost) continue;
        const engine::Vec3 to = _places[static_cast<std::size_t>(p)].position;
        const float distance = engine::Vec3::Distance(from, to);
        // A place about where the body is already is no hop.
        if (distance > _reach || distance < SHORTEST_HOP || !grid.IsPathClear(from, to)) continue;
        bestCost = after + 1.0f;
        best = p;
    }
    return bestCost;
}

std::optional<HopPlan::Step> HopPlan::Next(const NavigationGrid& grid, engine::Vec3 from, int charges, bool standing, int afterWait) const {
    // A look asks more than once for the same (while a move is aimed, say): answered once.
    const Question question{from, charges, standing, afterWait};
    if (_lastQuestion && *_lastQuestion == question) return _lastAnswer;
    _lastQuestion = question;
    _lastAnswer = Answer(grid, from, charges, standing, afterWait);
    return _lastAnswer;
}

void HopPlan::NoteHop(int place) {
    if (place < 0 || place >= static_cast<int>(_hopsTo.size())) return;
    ++_hopsTo[static_cast<std::size_t>(place)];
    _lastQuestion.reset();
}

std::optional<float> HopPlan::CostToDoor(int place, int charges) const {
    if (place < 0 || place >= static_cast<int>(_places.size()) || charges < 0 || charges > _charges) return std::nullopt;
    const float cost = Cost(place, charges);
    if (cost == NONE) return std::nullopt;
    return cost;
}

std::optional<HopPlan::Step> HopPlan::Answer(const NavigationGrid& grid, engine::Vec3 from, int charges, bool standing,
                                             int afterWait) const {
    int hop = -1;
    const float now = BestHop(grid, from, charges, hop);
    float later = NONE;
    if (standing && afterWait > charges) {
        // A body that has settled by one of the plan's places waits as if on it: the places sit a
        // little higher than a resting body, and from lower down a climb would look longer.
        const int here = NearestStandingPlace(from);
        if (here >= 0) {
            const float full = Cost(here, std::min(afterWait, _charges));
            if (full != NONE) later = full + WaitCost(_places[static_cast<std::size_t>(here)], std::max(0, charges));
        } else {
            int ignored = -1;
            later = BestHop(grid, from, afterWait, ignored);
            if (later != NONE) later += WAIT_COST;
        }
    }
    if (now == NONE && later == NONE) return std::nullopt;
    if (now == NONE || (later != NONE && later < now)) return Step{from, true};
    return Step{_places[static_cast<std::size_t>(hop)].position, false, hop};
}

}  // namespace Autoplay
