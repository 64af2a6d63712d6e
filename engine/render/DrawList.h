#pragma once
// What one frame draws, as plain data: the camera it is seen from, the meshes of the opaque and
// the transparent stage, the triangles of what has no mesh of its own (lines, trails, particles)
// and the post-processing it asks for. DrawListBuilder fills it from the scene once a frame; the
// drawing backend reads this and never the scene, and headless tests read the same list.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

struct DrawCamera {
    int id = 0;                 // the camera's instance id: the render pipeline records its commands under it
    Vec3 position;              // world space
    Quat rotation;              // the camera looks along its forward (+z)
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    ColorRGBA background;  // what the picture is cleared to
};

// A corner of a vertex run's triangles.
struct DrawVertex {
    Vec3 position;  // world space
    ColorRGBA color;
};

struct DrawItem {
    enum class Kind {
        Mesh,       // a built-in mesh: `mesh` at the pose, in `color`
        VertexRun,  // `vertexCount` vertices of DrawList::vertices from `firstVertex`, three a triangle
    };

    Kind kind = Kind::Mesh;
    int sourceId = 0;  // instance id of the component that put it in the list
    // From the camera to the component's object, world units: the transparent stage is drawn
    // from the farthest down.
    float distance = 0.0f;
    // The item's place in the scene's order, so that equal distances keep that order (whatever
    // the standard library's sort does with ties).
    std::uint32_t sequence = 0;

    MeshShape mesh = MeshShape::Box;
    ColorRGBA color = ColorRGBA::White();  // the material's; white without a material
    Vec3 position;                         // world pose: scale, then rotate, then move
    Quat rotation;
    Vec3 scale = Vec3(1, 1, 1);

    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
};

struct DrawList {
    // False when the scene has no main camera: the picture is black, and the stages are empty.
    bool hasCamera = false;
    DrawCamera camera;
    std::vector<DrawItem> opaque;       // meshes of opaque materials (or none), in scene order
    std::vector<DrawItem> transparent;  // see-through meshes and every vertex run, farthest first
    std::vector<DrawVertex> vertices;   // the vertex runs' triangles, camera-facing
    // The strongest active chromatic aberration of the enabled post-processing volumes; 0: none.
    float aberrationIntensity = 0.0f;

    // Empties the list and keeps its storage, so that a steady frame allocates nothing.
    void Clear() {
        hasCamera = false;
        camera = {};
        opaque.clear();
        transparent.clear();
        vertices.clear();
        aberrationIntensity = 0.0f;
    }
};

}  // namespace engine
