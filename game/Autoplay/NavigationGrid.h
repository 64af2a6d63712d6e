#pragma once
// The level's shape as the bot plans with it: a grid of cells over the plane the character moves
// in, each holding how far its centre is from the nearest wall. Built once per scene from the static solid colliders (walls, floors,
// platforms do not move); enemies and bullets are looked at frame by frame instead. The way to the
// door is planned over it by HopPlan.
#include <functional>
#include <optional>
#include <vector>

#include "Autoplay/Observation.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}

namespace Autoplay {

class NavigationGrid {
public:
    // Finer cells show narrow gaps; the cap keeps a very large level's grid small.
    static constexpr float CELL_SIZE = 0.25f;
    static constexpr int MAX_CELLS = 160000;

    // The walls among `colliders` are those `isWall` accepts. `depth` is the z of the plane;
    // `clearance` how near a wall the character's centre may come.
    void Build(const std::vector<engine::Ref<engine::Collider>>& colliders, const std::function<bool(const engine::Collider&)>& isWall,
               float depth, float clearance);
    bool IsBuilt() const { return _width > 0; }
    float Depth() const { return _depth; }
    float Clearance() const { return _clearance; }

    // Whether the character's centre may be at `point`.
    bool IsFree(engine::Vec3 point) const;
    // Whether the character can fly straight from `from` to `to` keeping its clearance from the
    // walls. A body that starts nearer a wall (resting on a floor) may keep that distance, but
    // come no nearer: measured on the walls' boxes themselves, not on the cells, since a body
    // that sets off along a floor towards its edge meets the corner within a cell.
    bool IsPathClear(engine::Vec3 from, engine::Vec3 to) const;
    // Whether `point` is farther from every wall than the clearance by half a cell: flights from
    // it are held to the clearance alone, as flights to it are.
    bool IsOpen(engine::Vec3 point) const { return WallDistance(point) >= _clearance + _cellSize * 0.5f; }
    // Whether a body at `point` would stand on something: a floor just below it.
    bool IsStandable(engine::Vec3 point) const;
    // Where a body of `radius` standing at `point` rests: lowered onto the floor below it, nearer
    // than the clearance keeps flights.
    engine::Vec3 RestingAt(engine::Vec3 point, float radius) const;
    // Whether something of `radius` flies straight from `from` to `to` without meeting a wall.
    bool IsLineOpen(engine::Vec3 from, engine::Vec3 to, float radius) const;
    // How far along the flight from `from` to `to` something of `radius` meets a wall (a share
    // of the way, 0..1); none when it gets through.
    std::optional<float> WallAlong(engine::Vec3 from, engine::Vec3 to, float radius) const;
    // The way straight off the nearest wall at `point` (in the plane, of unit length; zero in the
    // open): where a bullet leaves a wall it meets.
    engine::Vec3 AwayFromWall(engine::Vec3 point) const;
    // In each block of `block` × `block` cells one free cell (one to stand on where there is one,
    // else the one farthest from the walls): places to plan hops between, coarse where the level
    // is open and kept in every narrow gap.
    std::vector<engine::Vec3> Places(int block) const;
    // Whether a body at `point` touches the door's trigger.
    bool IsInDoor(engine::Vec3 point, const DoorView& door) const;
    // A free point within the door nearest its centre, for a final dash; none when the door
    // has no free cell.
    std::optional<engine::Vec3> PointInDoor(const DoorView& door) const;

private:
    int IndexOf(int column, int row) const { return row * _width + column; }
    // The cell whose centre is nearest `point`; -1 outside the grid.
    int CellAt(engine::Vec3 point) const;
    engine::Vec3 CenterOf(int cell) const;
    bool CellFree(int cell) const { return cell >= 0 && _wallDistance[static_cast<std::size_t>(cell)] >= _clearance; }
    // How far `point` is from the nearest wall, capped; 0 outside the grid (beyond the walls).
    float WallDistance(engine::Vec3 point) const;
    // The same from the walls' boxes, not capped; for the cells' coarseness where it matters.
    float ExactWallDistance(engine::Vec3 point) const;
    // The cells of the door's box, widened by the clearance (the body touches the trigger then).
    std::vector<int> DoorCells(const DoorView& door) const;

    engine::Vec2 _origin;  // centre of cell (0, 0)
    int _width = 0;
    int _height = 0;
    float _cellSize = CELL_SIZE;
    float _depth = 0.0f;
    float _clearance = 0.0f;
    float _far = 0.0f;                  // wall distances are known up to this
    std::vector<float> _wallDistance;   // per cell, capped at _far
    struct Box {
        engine::Vec2 min, max;
    };
    std::vector<Box> _walls;            // the walls' bounds in the plane
};

}  // namespace Autoplay
