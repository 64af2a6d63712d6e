#include "Autoplay/NavigationGrid.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <queue>
#include <tuple>
#include <utility>

#include "engine/physics/Collider.h"

namespace Autoplay {

namespace {

constexpr float DIAGONAL = 1.41421356f;

// Samples along a straight line at half a cell apart, from the first after `from` to `to`.
template <class Visit>
bool EverySample(engine::Vec3 from, engine::Vec3 to, float cellSize, Visit visit) {
    const engine::Vec3 span = to - from;
    const float length = std::sqrt(span.x * span.x + span.y * span.y);
    const int steps = std::max(1, static_cast<int>(std::ceil(length / (cellSize * 0.5f))));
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
    _goalDistance.clear();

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
    }
    if (walls.empty()) return;

    _cellSize = CELL_SIZE;
    const auto countFor = [&](float size) {
        return std::pair{static_cast<int>(std::ceil((high.x - low.x) / size)) + 3, static_cast<int>(std::ceil((high.y - low.y) / size)) + 3};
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
    _goalDistance.assign(_wallDistance.size(), UNREACHED);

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
}

int NavigationGrid::CellAt(engine::Vec3 point) const {
    if (!IsBuilt()) return -1;
    const int column = static_cast<int>(std::lround((point.x - _origin.x) / _cellSize));
    const int row = static_cast<int>(std::lround((point.y - _origin.y) / _cellSize));
    if (column < 0 || row < 0 || column >= _width || row >= _height) return -1;
    return IndexOf(column, row);
}

engine::Vec3 NavigationGrid::CenterOf(int cell) const {
    const int column = cell % _width;
    const int row = cell / _width;
    return {_origin.x + static_cast<float>(column) * _cellSize, _origin.y + static_cast<float>(row) * _cellSize, _depth};
}

bool NavigationGrid::IsFree(engine::Vec3 point) const { return !IsBuilt() || CellFree(CellAt(point)); }

bool NavigationGrid::IsPathClear(engine::Vec3 from, engine::Vec3 to) const {
    if (!IsBuilt()) return true;
    const float ownCell = _cellSize * 1.5f;
    return EverySample(from, to, _cellSize, [&](engine::Vec3 sample, float along) { return along < ownCell || CellFree(CellAt(sample)); });
}

bool NavigationGrid::IsLineOpen(engine::Vec3 from, engine::Vec3 to, float radius) const {
    if (!IsBuilt()) return true;
    return EverySample(from, to, _cellSize, [&](engine::Vec3 sample, float) {
        const int cell = CellAt(sample);
        return cell < 0 || _wallDistance[static_cast<std::size_t>(cell)] >= radius;
    });
}

int NavigationGrid::NearestFreeCell(engine::Vec3 point, float radius) const {
    const int center = CellAt(point);
    if (center < 0) return -1;
    if (CellFree(center)) return center;
    const int span = static_cast<int>(std::ceil(radius / _cellSize));
    const int column = center % _width;
    const int row = center / _width;
    int best = -1;
    float bestDistance = 0.0f;
    for (int r = std::max(0, row - span); r <= std::min(_height - 1, row + span); ++r) {
        for (int c = std::max(0, column - span); c <= std::min(_width - 1, column + span); ++c) {
            const int cell = IndexOf(c, r);
            if (!CellFree(cell)) continue;
            const float distance = engine::Vec3::Distance(CenterOf(cell), point);
            if (distance <= radius && (best < 0 || distance < bestDistance)) {
                best = cell;
                bestDistance = distance;
            }
        }
    }
    return best;
}

std::vector<int> NavigationGrid::DoorCells(const DoorView& door) const {
    std::vector<int> cells;
    if (!IsBuilt()) return cells;
    const float widen = _clearance;
    for (int cell = 0; cell < _width * _height; ++cell) {
        const engine::Vec3 c = CenterOf(cell);
        if (std::abs(c.x - door.center.x) <= door.extents.x + widen && std::abs(c.y - door.center.y) <= door.extents.y + widen &&
            CellFree(cell)) {
            cells.push_back(cell);
        }
    }
    return cells;
}

void NavigationGrid::SetGoal(const std::vector<DoorView>& doors) {
    if (!IsBuilt()) return;
    std::fill(_goalDistance.begin(), _goalDistance.end(), UNREACHED);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    for (const DoorView& door : doors) {
        for (int cell : DoorCells(door)) {
            _goalDistance[static_cast<std::size_t>(cell)] = 0.0f;
            open.push({0.0f, cell});
        }
    }
    while (!open.empty()) {
        const auto [distance, cell] = open.top();
        open.pop();
        if (distance > _goalDistance[static_cast<std::size_t>(cell)]) continue;
        const int column = cell % _width;
        const int row = cell / _width;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                if (dr == 0 && dc == 0) continue;
                const int c = column + dc;
                const int r = row + dr;
                if (c < 0 || r < 0 || c >= _width || r >= _height) continue;
                const int next = IndexOf(c, r);
                if (!CellFree(next)) continue;
                // No cutting past a wall's corner.
                if (dr != 0 && dc != 0 && (!CellFree(IndexOf(column + dc, row)) || !CellFree(IndexOf(column, row + dr)))) continue;
                const float step = (dr != 0 && dc != 0 ? DIAGONAL : 1.0f) * _cellSize;
                float& known = _goalDistance[static_cast<std::size_t>(next)];
                if (known == UNREACHED || distance + step < known) {
                    known = distance + step;
                    open.push({known, next});
                }
            }
        }
    }
}

std::optional<engine::Vec3> NavigationGrid::NextWaypoint(engine::Vec3 from, float reach) const {
    if (!IsBuilt()) return std::nullopt;
    const int start = NearestFreeCell(from, 1.0f);
    if (start < 0 || _goalDistance[static_cast<std::size_t>(start)] == UNREACHED) return std::nullopt;
    std::vector<int> path{start};
    const int longest = static_cast<int>(reach * 3.0f / _cellSize) + 8;
    for (int cell = start; static_cast<int>(path.size()) < longest && _goalDistance[static_cast<std::size_t>(cell)] > 0.0f;) {
        const int column = cell % _width;
        const int row = cell / _width;
        int best = -1;
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const int c = column + dc;
                const int r = row + dr;
                if ((dr == 0 && dc == 0) || c < 0 || r < 0 || c >= _width || r >= _height) continue;
                const int next = IndexOf(c, r);
                const float d = _goalDistance[static_cast<std::size_t>(next)];
                if (d == UNREACHED || !CellFree(next)) continue;
                if (best < 0 || d < _goalDistance[static_cast<std::size_t>(best)]) best = next;
            }
        }
        if (best < 0 || _goalDistance[static_cast<std::size_t>(best)] >= _goalDistance[static_cast<std::size_t>(cell)]) break;
        path.push_back(best);
        cell = best;
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        const engine::Vec3 point = CenterOf(*it);
        if (engine::Vec3::Distance(point, from) <= reach && IsPathClear(from, point)) return point;
    }
    return std::nullopt;
}

std::optional<engine::Vec3> NavigationGrid::PointInDoor(const DoorView& door) const {
    std::optional<engine::Vec3> best;
    float bestDistance = 0.0f;
    for (int cell : DoorCells(door)) {
        const engine::Vec3 c = CenterOf(cell);
        const float distance = engine::Vec3::Distance(c, {door.center.x, door.center.y, _depth});
        if (!best || distance < bestDistance) {
            best = c;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace Autoplay
