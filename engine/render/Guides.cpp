/*
 * Records guide shapes as plain data, stamping each with the colour and meaning current at that
 * moment. GatherFrom clears the previous recording, then lets each active and enabled component
 * draw in turn; SetColor and the Draw methods meet in Record, which reads the shared colour state.
 * Meanings are kept once in a list and shapes hold an index into it, so shapes and meanings have
 * to be cleared together.
 */
#include "engine/render/Guides.h"

#include <algorithm>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/internal/HookCaller.h"

namespace engine {

void Guides::SetColor(ColorRGBA color) {
    _color = color;
    _meaning = -1;
}

void Guides::SetColor(ColorRGBA color, std::string_view meaning) {
    _color = color;
    const auto known = std::find(_meanings.begin(), _meanings.end(), meaning);
    // For a new meaning, find returns the end, so this is the old size: the slot the next line
    // fills. It is computed first because growing the list can invalidate the iterator.
    _meaning = static_cast<int>(known - _meanings.begin());
    if (known == _meanings.end()) _meanings.emplace_back(meaning);
}

void Guides::AddKey(std::string_view keys, std::string_view action) {
    GuideKey key{std::string(keys), std::string(action)};
    if (std::find(_keys.begin(), _keys.end(), key) == _keys.end()) _keys.push_back(std::move(key));
}

// The view points into the stored meanings, so copy it if it must outlast a Clear or a newly added
// meaning.
std::string_view Guides::MeaningOf(const GuideShape& shape) const {
    if (shape.meaning < 0 || static_cast<std::size_t>(shape.meaning) >= _meanings.size()) return {};
    return _meanings[static_cast<std::size_t>(shape.meaning)];
}

void Guides::Clear() {
    _shapes.clear();
    _meanings.clear();
    _keys.clear();
    // Also resets the meaning to -1; a kept index would point into the emptied list.
    SetColor(ColorRGBA::White());
}

void Guides::GatherFrom(Scene& scene) {
    Clear();
    // Copied first: a component's guide code may not add or remove components, but be safe to read.
    const std::vector<Component*> components = scene.AllComponents();
    for (Component* component : components) {
        if (!component->IsActiveAndEnabled()) continue;
        SetColor(ColorRGBA::White());
        HookCaller::DrawGuides(*component, *this);
    }
}

// The reference holds only until the next Record, which may move the shapes; callers fill it at
// once.
GuideShape& Guides::Record(GuideKind kind) {
    GuideShape& shape = _shapes.emplace_back();
    shape.kind = kind;
    shape.color = _color;
    shape.meaning = _meaning;
    return shape;
}

void Guides::DrawLine(Vec3 from, Vec3 to) {
    GuideShape& shape = Record(GuideKind::Line);
    shape.from = from;
    shape.to = to;
}

void Guides::DrawSphere(Vec3 center, float radius) {
    GuideShape& shape = Record(GuideKind::Sphere);
    shape.from = center;
    shape.radius = radius;
}

void Guides::DrawWireSphere(Vec3 center, float radius) {
    GuideShape& shape = Record(GuideKind::WireSphere);
    shape.from = center;
    shape.radius = radius;
}

void Guides::DrawWireBox(Vec3 center, Vec3 size) {
    GuideShape& shape = Record(GuideKind::WireBox);
    shape.from = center;
    shape.size = size;
}

void Guides::DrawWireMesh(std::vector<Vec3> worldVertices, std::vector<int> triangles) {
    GuideShape& shape = Record(GuideKind::WireMesh);
    shape.vertices = std::move(worldVertices);
    shape.triangles = std::move(triangles);
}

}  // namespace engine
