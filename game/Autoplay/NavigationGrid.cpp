#include "Autoplay/NavigationGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <tuple>
#include <utility>

#include "engine/physics/Collider.h"

namespace Autoplay {

namespace {

// Samples along a straight line a cell apart, from the first after `from` to `to`. A wall is
// thicker than a cell (and held off by the clearance besides), so none falls between two.
template <class Visit>
bool EverySample(engine::Vec3 from, engine::Vec3 to, float cellSize, Visit visit) {
    const engine::Vec3 span = to - from;
    const float length = std::sqrt(span.x * span.x + span.y * span.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / cellSize)));
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        if (!visit(from + span * t, length * t)) return false;
    }
    return true;
}

}  // namespace

void NavigationGrid::Build(const std::vector<engine::Ref<engine::Collider>>& colliders,
                           const std::function<bool(const engine::Collider&)>& isWall, float depth, float clearance) {
    _depth = depth;
    _clearance = clearance;
    _width = _height = 0;
    _wallDistance.clear();
    _boxDistance.clear();
    _walls.clear();
    _bucketColumns = _bucketRows = 0;
    _bucketStart.clear();
    _bucketWalls.clear();

    std::vector<const engine::Collider*> walls;
    engine::Vec2 low{0.0f, 0.0f};
    engine::Vec2 high{0.0f, 0.0f};
    for (const auto& ref : colliders) {
        const engine::Collider* c = ref.Get();
        if (c == nullptr || !c->IsActiveAndEnabled() || !isWall(*c)) continue;
        const engine::Bounds b = c->Bounds();
        // A wall in front of or behind the plane is no wall for the character.
        if (b.Min().z - clearance > depth || b.Max().z + clearance < depth) continue;
        if (walls.empty()) {
            low = {b.Min().x, b.Min().y};
            high = {b.Max().x, b.Max().y};
        } else {
            low = {std::min(low.x, b.Min().x), std::min(low.y, b.Min().y)};
            high = {std::max(high.x, b.Max().x), std::max(high.y, b.Max().y)};
        }
        walls.push_back(c);
        _walls.push_back({{b.Min().x, b.Min().y}, {b.Max().x, b.Max().y}});
    }
    if (walls.empty()) return;

    _cellSize = CELL_SIZE;
    const auto countFor = [&](float size) {
        return std::pair{static_cast<int>(std::ceil((high.x - low.x) / size)) + 3,
                         static_cast<int>(std::ceil((high.y - low.y) / size)) + 3};
    };
    auto [columns, rows] = countFor(_cellSize);
    while (static_cast<long long>(columns) * rows > MAX_CELLS) {
        _cellSize *= 1.5f;
        std::tie(columns, rows) = countFor(_cellSize);
    }
    _width = columns;
    _height = rows;
    _origin = {low.x - _cellSize, low.y - _cellSize};
    _far = std::max(clearance, 1.0f) + _cellSize;
    _wallDistance.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), _far);
    _inverseCellSize = 1.0f / _cellSize;

    // Each wall marks the cells near it only, so the cost follows the walls' area, not the level's.
    for (const engine::Collider* wall : walls) {
        const engine::Bounds b = wall->Bounds();
        const int c0 = std::max(0, static_cast<int>(std::floor((b.Min().x - _far - _origin.x) / _cellSize)));
        const int c1 = std::min(_width - 1, static_cast<int>(std::ceil((b.Max().x + _far - _origin.x) / _cellSize)));
        const int r0 = std::max(0, static_cast<int>(std::floor((b.Min().y - _far - _origin.y) / _cellSize)));
        const int r1 = std::min(_height - 1, static_cast<int>(std::ceil((b.Max().y + _far - _origin.y) / _cellSize)));
        for (int row = r0; row <= r1; ++row) {
            for (int column = c0; column <= c1; ++column) {
                const int cell = IndexOf(column, row);
                const engine::Vec3 center = CenterOf(cell);
                const float distance = engine::Vec3::Distance(center, wall->ClosestPoint(center));
                float& known = _wallDistance[static_cast<std::size_t>(cell)];
                known = std::min(known, distance);
            }
        }
    }
    MeasureBoxes();
    BucketWalls();
}

void NavigationGrid::MeasureBoxes() {
    // Farther than the walls' own field: a flight's samples far out in the open vouch for the
    // samples after them up to this.
    constexpr float REACH = 3.0f;
    const float reach = std::max(REACH, _far);
    _boxDistance.assign(_wallDistance.size(), reach);
    for (const Box& box : _walls) {
        const int c0 = std::max(0, static_cast<int>(std::floor((box.min.x - reach - _origin.x) / _cellSize)));
        const int c1 = std::min(_width - 1, static_cast<int>(std::ceil((box.max.x + reach - _origin.x) / _cellSize)));
        const int r0 = std::max(0, static_cast<int>(std::floor((box.min.y - reach - _origin.y) / _cellSize)));
        const int r1 = std::min(_height - 1, static_cast<int>(std::ceil((box.max.y + reach - _origin.y) / _cellSize)));
        for (int row = r0; row <= r1; ++row) {
            float* distances = &_boxDistance[static_cast<std::size_t>(IndexOf(0, row))];
            for (int column = c0; column <= c1; ++column) {
                distances[column] = std::min(distances[column], BoxDistance(box, CenterOf(IndexOf(column, row))));
            }
        }
    }
}

void NavigationGrid::BucketWalls() {
    // A flight's samples ask for distances up to the clearance; a cell more keeps every such
    // question within the listed walls.
    _nearReach = _clearance + _cellSize;
    // A little more on each side of a wall than the reach: a point that rounds into a bucket
    // from just outside it is still within the walls listed there.
    const float widen = _nearReach + 0.01f;
    const engine::Vec2 low{_origin.x - _cellSize, _origin.y - _cellSize};
    const float spanX = static_cast<float>(_width + 2) * _cellSize;
    const float spanY = static_cast<float>(_height + 2) * _cellSize;
    constexpr int MAX_BUCKETS = 1 << 16;
    _bucketSize = std::max(1.0f, _nearReach);
    while (std::ceil(spanX / _bucketSize) * std::ceil(spanY / _bucketSize) > MAX_BUCKETS) _bucketSize *= 2.0f;
    _bucketOrigin = low;
    _bucketColumns = static_cast<int>(std::ceil(spanX / _bucketSize));
    _bucketRows = static_cast<int>(std::ceil(spanY / _bucketSize));
    const auto bucketsOf = [&](const Box& box, auto visit) {
        const int c0 = std::max(0, static_cast<int>(std::floor((box.min.x - widen - low.x) / _bucketSize)));
        const int c1 = std::min(_bucketColumns - 1, static_cast<int>(std::floor((box.max.x + widen - low.x) / _bucketSize)));
        const int r0 = std::max(0, static_cast<int>(std::floor((box.min.y - widen - low.y) / _bucketSize)));
        const int r1 = std::min(_bucketRows - 1, static_cast<int>(std::floor((box.max.y + widen - low.y) / _bucketSize)));
        for (int row = r0; row <= r1; ++row) {
            for (int column = c0; column <= c1; ++column) visit(row * _bucketColumns + column);
        }
    };
    // Counted first, then filled: one list for all buckets.
    _bucketStart.assign(static_cast<std::size_t>(_bucketColumns * _bucketRows) + 1, 0);
    for (const Box& box : _walls) bucketsOf(box, [&](int bucket) { ++_bucketStart[static_cast<std::size_t>(bucket) + 1]; });
    for (std::size_t i = 1; i < _bucketStart.size(); ++i) _bucketStart[i] += _bucketStart[i - 1];
    _bucketWalls.assign(static_cast<std::size_t>(_bucketStart.back()), 0);
    std::vector<int> filled(_bucketStart.begin(), _bucketStart.end() - 1);
    for (std::size_t w = 0; w < _walls.size(); ++w) {
        bucketsOf(_walls[w], [&](int bucket) {
            _bucketWalls[static_cast<std::size_t>(filled[static_cast<std::size_t>(bucket)]++)] = static_cast<int>(w);
        });
    }
}

std::optional<float> NavigationGrid::WallAlong(engine::Vec3 from, engine::Vec3 to, float radius) const {
    if (!IsBuilt()) return std::nullopt;
    const float length = engine::Vec3::Distance(from, to);
    std::optional<float> met;
    // Samples nearer than a cell, on the walls' boxes: a bullet's radius is a fraction of a cell.
    EverySample(from, to, _cellSize * 0.25f, [&](engine::Vec3 sample, float along) {
        if (SurelyFarther(sample, radius)) return true;
        if (CellAt(sample) >= 0 && ExactWallDistance(sample, std::max(radius, _nearReach)) >= radius) return true;
        met = length > 0.0f ? along / length : 0.0f;
        return false;
    });
    return met;
}

engine::Vec3 NavigationGrid::AwayFromWall(engine::Vec3 point) const {
    const engine::Vec3 dx{_cellSize, 0.0f, 0.0f};
    const engine::Vec3 dy{0.0f, _cellSize, 0.0f};
    return engine::Vec3{WallDistance(point + dx) - WallDistance(point - dx), WallDistance(point + dy) - WallDistance(point - dy), 0.0f}
        .Normalized();
}

int NavigationGrid::CellAt(engine::Vec3 point) const {
    if (!IsBuilt()) return -1;
    const int column = static_cast<int>(std::floor((point.x - _origin.x) / _cellSize + 0.5f));
    const int row = static_cast<int>(std::floor((point.y - _origin.y) / _cellSize + 0.5f));
    if (column < 0 || row < 0 || column >= _width || row >= _height) return -1;
    return IndexOf(column, row);
}

// Cells are numbered row by row: with a width of 23, cell 50 is row 2, column 4. The cell must be
// valid and the grid built, or the division fails.
engine::Vec3 NavigationGrid::CenterOf(int cell) const {
    const int column = cell % _width;
    const int row = cell / _width;
    return {_origin.x + static_cast<float>(column) * _cellSize, _origin.y + static_cast<float>(row) * _cellSize, _depth};
}

bool NavigationGrid::IsFree(engine::Vec3 point) const { return !IsBuilt() || CellFree(CellAt(point)); }

// A point off the grid reads as touching a wall, which makes IsPathClear refuse any path that
// leaves the grid.
float NavigationGrid::WallDistance(engine::Vec3 point) const {
    const int cell = CellAt(point);
    return cell < 0 ? 0.0f : _wallDistance[static_cast<std::size_t>(cell)];
}

float NavigationGrid::BoxDistance(const Box& box, engine::Vec3 point) {
    const float dx = std::max({box.min.x - point.x, 0.0f, point.x - box.max.x});
    const float dy = std::max({box.min.y - point.y, 0.0f, point.y - box.max.y});
    return std::sqrt(dx * dx + dy * dy);
}

float NavigationGrid::LeastBoxDistance(engine::Vec3 point) const {
    // The nearest cell centre by a multiplication rather than CellAt's division: at a boundary
    // the cell may be the neighbour, still within the margin below.
    const float x = (point.x - _origin.x) * _inverseCellSize + 0.5f;
    const float y = (point.y - _origin.y) * _inverseCellSize + 0.5f;
    if (!(x >= 0.0f && y >= 0.0f && x < static_cast<float>(_width) && y < static_cast<float>(_height))) return -1.0f;
    const int cell = IndexOf(static_cast<int>(x), static_cast<int>(y));
    // A point lies within half a cell's diagonal of its cell's centre, and no box is nearer to it
    // than to the centre by more than that; the margin covers the rounding of the point's place.
    constexpr float HALF_DIAGONAL = 0.70711f;
    constexpr float MARGIN = 1e-3f;
    return _boxDistance[static_cast<std::size_t>(cell)] - _cellSize * HALF_DIAGONAL - MARGIN;
}

bool NavigationGrid::SurelyFarther(engine::Vec3 point, float distance) const {
    const float least = LeastBoxDistance(point);
    return least > 0.0f && least >= distance;
}

float NavigationGrid::ExactWallDistance(engine::Vec3 point, float cap) const {
    float nearest = cap;
    const int column = static_cast<int>(std::floor((point.x - _bucketOrigin.x) / _bucketSize));
    const int row = static_cast<int>(std::floor((point.y - _bucketOrigin.y) / _bucketSize));
    if (cap <= _nearReach && column >= 0 && row >= 0 && column < _bucketColumns && row < _bucketRows) {
        const auto bucket = static_cast<std::size_t>(row * _bucketColumns + column);
        for (int i = _bucketStart[bucket]; i < _bucketStart[bucket + 1]; ++i) {
            nearest = std::min(nearest, BoxDistance(_walls[static_cast<std::size_t>(_bucketWalls[static_cast<std::size_t>(i)])], point));
        }
        return nearest;
    }
    for (const Box& box : _walls) nearest = std::min(nearest, BoxDistance(box, point));
    return nearest;
}

float NavigationGrid::LeastClearanceFrom(engine::Vec3 from) const {
    if (!IsBuilt()) return 0.0f;
    // Some slack against the start's own distance: the plan sets off from cell centres a little
    // off the wall a body rests on, and within the slack a body grazing a corner is deflected a
    // little rather than stopped. A body pressed into a wall (or a corner) may still leave it.
    constexpr float GRAZE = 0.03f;
    // Capped a cell past the clearance: the least asked for is no more than the clearance.
    return std::max(0.0f, std::min(_clearance, ExactWallDistance(from, _nearReach)) - GRAZE);
}

bool NavigationGrid::IsPathClear(engine::Vec3 from, engine::Vec3 to, float least) const {
    if (!IsBuilt()) return true;
    // The samples of EverySample. One whose cell shows it farther from the walls than needed
    // passes, and so do the samples after it within that surplus (a distance changes no faster
    // than the way along); the others are measured on the walls' boxes.
    constexpr float SURELY_APART = 1e-3f;  // what "more than zero" is taken as for the surplus
    const float needed = std::max(least, SURELY_APART);
    const engine::Vec3 span = to - from;
    const float length = std::sqrt(span.x * span.x + span.y * span.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / _cellSize)));
    const float spacing = length / static_cast<float>(steps);
    for (int i = 1; i <= steps; ++i) {
        const engine::Vec3 sample = from + span * (static_cast<float>(i) / static_cast<float>(steps));
        const float bound = LeastBoxDistance(sample);
        if (bound >= needed) {
            // Samples a little nearer than the surplus: their places are rounded too.
            const float surplus = bound - needed - SURELY_APART;
            if (spacing > 0.0f && surplus > 0.0f) i += static_cast<int>(std::min(surplus / spacing, static_cast<float>(steps)));
            continue;
        }
        const float distance = ExactWallDistance(sample, _nearReach);
        if (!(distance > 0.0f && distance >= least)) return false;
    }
    return true;
}

engine::Vec3 NavigationGrid::RestingAt(engine::Vec3 point, float radius) const {
    int cell = CellAt(point);
    if (cell < 0) return point;
    while (cell >= _width && _wallDistance[static_cast<std::size_t>(cell - _width)] >= radius) cell -= _width;
    return CenterOf(cell);
}

bool NavigationGrid::IsStandable(engine::Vec3 point) const {
    if (!IsBuilt()) return true;
    // Held up under its middle and on both sides of it: a body over an edge slides off.
    const float below = _clearance + _cellSize;
    const float side = _clearance * 0.4f;
    for (const float dx : {0.0f, -side, side}) {
        if (WallDistance(point + engine::Vec3{dx, -below, 0.0f}) >= _cellSize) return false;
    }
    return true;
}

bool NavigationGrid::IsLineOpen(engine::Vec3 from, engine::Vec3 to, float radius) const {
    // No cell's distance is below zero: nothing of no thickness is stopped by them.
    if (!IsBuilt() || radius <= 0.0f) return true;
    return EverySample(from, to, _cellSize, [&](engine::Vec3 sample, float) {
        const int cell = CellAt(sample);
        return cell < 0 || _wallDistance[static_cast<std::size_t>(cell)] >= radius;
    });
}

bool NavigationGrid::IsInDoor(engine::Vec3 point, const DoorView& door) const {
    return std::abs(point.x - door.center.x) <= door.extents.x + _clearance &&
           std::abs(point.y - door.center.y) <= door.extents.y + _clearance;
}

template <class Visit>
void NavigationGrid::ForEachDoorCell(const DoorView& door, Visit visit) const {
    // Only the cells of the door's own box (widened) need a look.
    const engine::Vec3 widen{_clearance + _cellSize, _clearance + _cellSize, 0.0f};
    const int c0 = std::max(0, static_cast<int>(std::floor((door.center.x - door.extents.x - widen.x - _origin.x) / _cellSize)));
    const int c1 = std::min(_width - 1, static_cast<int>(std::ceil((door.center.x + door.extents.x + widen.x - _origin.x) / _cellSize)));
    const int r0 = std::max(0, static_cast<int>(std::floor((door.center.y - door.extents.y - widen.y - _origin.y) / _cellSize)));
    const int r1 = std::min(_height - 1, static_cast<int>(std::ceil((door.center.y + door.extents.y + widen.y - _origin.y) / _cellSize)));
    for (int row = r0; row <= r1; ++row) {
        for (int column = c0; column <= c1; ++column) {
            const int cell = IndexOf(column, row);
            if (CellFree(cell) && IsInDoor(CenterOf(cell), door)) visit(cell);
        }
    }
}

std::vector<engine::Vec3> NavigationGrid::Places(int block) const {
    std::vector<engine::Vec3> places;
    for (int row0 = 0; row0 < _height; row0 += block) {
        for (int column0 = 0; column0 < _width; column0 += block) {
            // A place to stand on where the block has one, else the one most in the open.
            int best = -1;
            bool bestStands = false;
            for (int row = row0; row < std::min(_height, row0 + block); ++row) {
                for (int column = column0; column < std::min(_width, column0 + block); ++column) {
                    const int cell = IndexOf(column, row);
                    if (!CellFree(cell)) continue;
                    const bool stands = IsStandable(CenterOf(cell));
                    if (best < 0 || (stands && !bestStands) ||
                        (stands == bestStands &&
                         _wallDistance[static_cast<std::size_t>(cell)] > _wallDistance[static_cast<std::size_t>(best)])) {
                        best = cell;
                        bestStands = stands;
                    }
                }
            }
            if (best >= 0) places.push_back(CenterOf(best));
        }
    }
    return places;
}

std::optional<engine::Vec3> NavigationGrid::PointInDoor(const DoorView& door) const {
    std::optional<engine::Vec3> best;
    float bestDistance = 0.0f;
    ForEachDoorCell(door, [&](int cell) {
        const engine::Vec3 c = CenterOf(cell);
        const float distance = engine::Vec3::Distance(c, {door.center.x, door.center.y, _depth});
        if (!best || distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    });
    return best;
}

}  // namespace Autoplay
