/*
 * Turns the scene into one flat draw list in a single pass over its drawn components. Volumes only
 * contribute the aberration strength, meshes become items of the opaque or transparent stage, and
 * lines, trails and particles append triangles to a shared vertex list and become runs over it.
 * The transparent stage is sorted at the end. The returned list is the builder's own, and the next
 * Build overwrites it.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ChromaticAberration.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

DrawCamera SeenFrom(const Camera& camera) {
    const Transform& eye = camera.GetTransform();
    DrawCamera seen;
    seen.id = camera.InstanceId();
    seen.position = eye.Position();
    seen.rotation = eye.Rotation();
    seen.fieldOfView = camera.FieldOfView();
    seen.nearClip = camera.NearClip();
    seen.farClip = camera.FarClip();
    seen.background = camera.BackgroundColor();
    return seen;
}

DrawItem MeshItem(const MeshRenderer& mesh, Vec3 eye) {
    const Transform& transform = mesh.GetTransform();
    DrawItem item;
    item.sourceId = mesh.InstanceId();
    item.position = transform.Position();
    item.rotation = transform.Rotation();
    item.scale = transform.LossyScale();
    // Measured to the object's origin, not its nearest surface, so large transparent meshes sort
    // by their origin.
    item.distance = Vec3::Distance(item.position, eye);
    item.mesh = mesh.Mesh();
    if (const Material* material = mesh.GetMaterial()) item.color = material->Color();
    return item;
}

// What the list is made of; the scene keeps the list of these up to date, so a frame looks at
// each drawn thing once instead of trying every component against every kind.
bool IsDrawn(const Component& c) {
    // A kind newly handled in Build must be added here as well, or the scene never hands it over.
    return dynamic_cast<const PostProcessVolume*>(&c) || dynamic_cast<const MeshRenderer*>(&c) || dynamic_cast<const LineRenderer*>(&c) ||
           dynamic_cast<const TrailRenderer*>(&c) || dynamic_cast<const ParticleSystem*>(&c);
}

}  // namespace

const DrawList& DrawListBuilder::Build(Scene& scene) { return Build(scene, Camera::Main(scene)); }

const DrawList& DrawListBuilder::Build(Scene& scene, const Camera* camera) {
    _list.Clear();
    if (camera) {
        _list.hasCamera = true;
        _list.camera = SeenFrom(*camera);
        const Transform& eye = camera->GetTransform();
        // Must come before the loop adds any ribbon: it passes on the vertex list to fill and the
        // eye's position and axes.
        _ribbons.Begin(_list.vertices, _list.camera.position, eye.Right(), eye.Up());
    }
    // Without a camera this is just the cleared list's default, and the loop skips the items that
    // would use it.
    const Vec3 eye = _list.camera.position;
    const double now = Time::TimeSinceStart();
    std::uint32_t sequence = 0;
    for (Component* component : scene.ComponentsMatching(&IsDrawn)) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* volume = dynamic_cast<PostProcessVolume*>(component)) {
            const auto* effect = volume->Profile().Find<ChromaticAberration>();
            // The strongest wins and strengths do not add up: volumes at 0.3 and 0.7 give 0.7.
            if (effect && effect->Active()) _list.aberrationIntensity = std::max(_list.aberrationIntensity, effect->Intensity());
            continue;
        }
        // Placed after the volumes so that the aberration is gathered even without a camera, while
        // both stages stay empty.
        if (!camera) continue;
        if (const auto* mesh = dynamic_cast<const MeshRenderer*>(component)) {
            DrawItem item = MeshItem(*mesh, eye);
            // Meshes and vertex runs share one counter, so ties between the two kinds can be
            // settled as well.
            item.sequence = sequence++;
            const Material* material = mesh->GetMaterial();
            (material && material->IsTransparent() ? _list.transparent : _list.opaque).push_back(item);
            continue;
        }
        // The run is whatever gets appended from here on: with 12 vertices present and 6 added, it
        // starts at 12 and counts 6.
        const std::size_t first = _list.vertices.size();
        if (const auto* line = dynamic_cast<const LineRenderer*>(component)) {
            _ribbons.AddLine(*line);
        } else if (const auto* trail = dynamic_cast<const TrailRenderer*>(component)) {
            _ribbons.AddTrail(*trail, now);
        } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(component)) {
            _ribbons.AddParticles(*particles);
        }
        // Nothing was appended, so no empty run is listed and no sequence number is used up.
        if (_list.vertices.size() == first) continue;
        DrawItem run;
        run.kind = DrawItem::Kind::VertexRun;
        run.sourceId = component->InstanceId();
        // One distance stands for the whole run, so its triangles are never sorted individually
        // against other items.
        run.distance = Vec3::Distance(component->GetTransform().Position(), eye);
        run.sequence = sequence++;
        run.firstVertex = first;
        run.vertexCount = _list.vertices.size() - first;
        _list.transparent.push_back(run);
    }
    // See-through things back to front, meshes and ribbons alike, so that a trail behind a pane
    // is seen through it and one in front of it is not tinted by it.
    std::sort(_list.transparent.begin(), _list.transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        // Distances 5, 9 and 5 with sequences 0, 1 and 2 come out as 1, 0, 2. The sequence decides
        // ties because std::sort does not keep the order of equal elements.
        return a.distance != b.distance ? a.distance > b.distance : a.sequence < b.sequence;
    });
    return _list;
}

}  // namespace engine
