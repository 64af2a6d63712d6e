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
    bool IsPathClear(engine::Vec3 from, engine::Vec3 to) const { return IsPathClear(from, to, LeastClearanceFrom(from)); }
    // The same with `least` from LeastClearanceFrom(from), for many flights from one place.
    bool IsPathClear(engine::Vec3 from, engine::Vec3 to, float least) const;
    // How near the walls a flight from `from` may come.
    float LeastClearanceFrom(engine::Vec3 from) const;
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
    // The same from the walls' boxes, exactly, but no farther than `cap`: min(cap, distance).
    // For the cells' coarseness where it matters.
    float ExactWallDistance(engine::Vec3 point, float cap) const;
    // Lists each wall in the buckets within _nearReach of its box.
    void BucketWalls();
    // Whether `point` is, for certain, farther than `distance` (and than zero) from every wall's
    // box, by its cell's distance alone; false says nothing. It answers most samples of a flight
    // without a look at the walls, and never otherwise than the exact distance would.
    bool SurelyFarther(engine::Vec3 point, float distance) const;
    // No more than the distance from `point` to the nearest wall's box (below 0 outside the grid).
    float LeastBoxDistance(engine::Vec3 point) const;
    // Fills _boxDistance.
    void MeasureBoxes();
    // Calls `visit` with each free cell of the door's box, widened by the clearance (the body
    // touches the trigger then), row by row.
    template <class Visit>
    void ForEachDoorCell(const DoorView& door, Visit visit) const;

    engine::Vec2 _origin;  // centre of cell (0, 0)
    int _width = 0;
    int _height = 0;
    float _cellSize = CELL_SIZE;
    float _depth = 0.0f;
    float _clearance = 0.0f;
    float _far = 0.0f;                 // wall distances are known up to this
    std::vector<float> _wallDistance;  // per cell, capped at _far
    struct Box {
        engine::Vec2 min, max;
    };
    static float BoxDistance(const Box& box, engine::Vec3 point);
    std::vector<float> _boxDistance;  // per cell, from its centre to the nearest wall's box, capped
    float _inverseCellSize = 1.0f / CELL_SIZE;
    std::vector<Box> _walls;  // the walls' bounds in the plane
    // The walls near each square bucket of the plane: those whose box comes within _nearReach of
    // the bucket. A wall not listed for a point's bucket is farther than that from the point, so
    // a distance capped there is found from the listed walls alone, and comes out the same.
    engine::Vec2 _bucketOrigin;  // the corner of bucket (0, 0)
    float _bucketSize = 1.0f;
    int _bucketColumns = 0;
    int _bucketRows = 0;
    float _nearReach = 0.0f;        // the clearance and a cell: more than any flight asks of IsPathClear
    std::vector<int> _bucketStart;  // per bucket, where its walls begin in _bucketWalls; one more at the end
    std::vector<int> _bucketWalls;  // indices into _walls
};

}  // namespace Autoplay
