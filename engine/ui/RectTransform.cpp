#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/WorldCanvasRays.h"

namespace engine {

namespace {
int SubtreeSize(const Transform& root) {
    int size = 1;
    for (const Transform* child : root.Children()) size += SubtreeSize(*child);
    return size;
}
}  // namespace

void RectTransform::DeclareFields(FieldDeclarer<RectTransform>& fields) {
    fields.Add("anchorMin", &RectTransform::anchorMin);
    fields.Add("anchorMax", &RectTransform::anchorMax);
    fields.Add("pivot", &RectTransform::pivot);
    fields.Add("anchoredPosition", &RectTransform::anchoredPosition);
    fields.Add("sizeDelta", &RectTransform::sizeDelta);
}

std::uint64_t RectTransform::LayoutVersion() { return EngineContext::Current().State<LayoutChanges>().count + Screen::Version(); }

void RectTransform::ChangeLayout(Vec2& field, Vec2 value) {
    // The version is shared, so a bump makes every element lay itself out again at its next
    // Refresh; setting the same value must not cost that.
    if (field == value) return;
    Refresh();  // a move made through the Transform is kept before the layout changes
    field = value;
    InvalidateLayout();
    RefreshSubtree();
}

void RectTransform::SetAnchorMin(Vec2 anchor) { ChangeLayout(anchorMin, anchor); }

void RectTransform::SetAnchorMax(Vec2 anchor) { ChangeLayout(anchorMax, anchor); }

void RectTransform::SetPivot(Vec2 value) { ChangeLayout(pivot, value); }

void RectTransform::SetSizeDelta(Vec2 delta) { ChangeLayout(sizeDelta, delta); }

Vec2 RectTransform::AnchoredPosition() const {
    Refresh();
    if (OwnScreenCanvas()) return {};
    // A move through the Transform alone changes no version, and Refresh then returns early, so
    // the offset is taken from the live position and not from the field.
    anchoredPosition = GetTransform().LocalPosition().XY() - _appliedAnchorReference;
    return anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Refresh();
    if (OwnScreenCanvas()) return;  // the canvas places itself
    anchoredPosition = position;
    Transform& transform = GetTransform();
    const Vec2 local = _appliedAnchorReference + position;
    transform.SetLocalPosition({local.x, local.y, transform.LocalPosition().z});
    // Recorded as the layout's own writing, so that the next layout does not take it for a move
    // from outside. Children depend on this rectangle's size and pivot, not its position, so no
    // version bump is needed.
    _appliedLocalPosition = local;
}

Vec3 RectTransform::LocalScale() const { return GetTransform().LocalScale(); }
void RectTransform::SetLocalScale(Vec3 scale) { GetTransform().SetLocalScale(scale); }

const Canvas* RectTransform::OwnScreenCanvas() const {
    const auto* canvas = GetComponent<Canvas>();
    return canvas && canvas->IsScreenSpaceRoot() ? canvas : nullptr;
}

Rect RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    if (!parent) return {};
    const SceneObject& parentObject = parent->GetSceneObject();
    if (const auto* rect = parentObject.GetComponent<RectTransform>()) {
        // This climbs the chain of parents, so that ancestors are laid out before the elements
        // anchored in them.
        rect->Refresh();
        return rect->LocalRect();
    }
    if (const auto* canvas = parentObject.GetComponent<Canvas>()) {
        canvas->Refresh();
        return canvas->LocalRect();
    }
    return {};  // not under a rectangle: the anchors have nothing to span
}

Vec2 RectTransform::AnchorReference(const Rect& parent) const {
    // With equal anchors this is one point and the pivot plays no part. A parent from -400 to 400
    // with anchors 0.25 and 0.75 gives -200 and 200: a pivot of 0 lands on -200, one of 0.5 on 0.
    const Vec2 low = parent.PointAt(anchorMin);
    const Vec2 high = parent.PointAt(anchorMax);
    return {low.x + (high.x - low.x) * pivot.x, low.y + (high.y - low.y) * pivot.y};
}

void RectTransform::Refresh() const {
    const Transform* parent = GetTransform().Parent();
    const ObjectHandle parentHandle = parent ? parent->Handle() : ObjectHandle{};
    const std::uint64_t version = LayoutVersion();
    if (_applied && _appliedVersion == version && _appliedParent == parentHandle) return;

    if (const Canvas* canvas = OwnScreenCanvas()) {
        canvas->Refresh();
        _applied = true;
        _appliedVersion = version;
        _appliedParent = parentHandle;
        return;
    }

    Transform& transform = GetTransform();
    const Vec3 local = transform.LocalPosition();
    const Rect parentRect = ParentRect();
    const Vec2 reference = AnchorReference(parentRect);
    // On the first layout the field holds the authored offset and wins over the Transform's x and
    // y; only later can a difference mean a move.
    if (_applied) {
        // A move through the Transform since the last layout, or a new parent that kept the
        // world pose: the Transform is right and becomes the new anchored position.
        const Vec2 base = _appliedParent == parentHandle ? _appliedAnchorReference : reference;
        // With an old reference of 400 and a written 410, a tween to 430 makes the offset 30; if
        // the reference is now 500, the element lands on 530. Under a new parent the new reference
        // is subtracted here and added again below, which leaves the local position as it is.
        if (_appliedParent != parentHandle || !(local.XY() == _appliedLocalPosition)) anchoredPosition = local.XY() - base;
    }
    const Vec2 placed = reference + anchoredPosition;
    transform.SetLocalPosition({placed.x, placed.y, local.z});

    _applied = true;
    _appliedVersion = LayoutVersion();  // the parent's refresh cannot have changed it, but be exact
    _appliedParent = parentHandle;
    _appliedAnchorReference = reference;
    _appliedLocalPosition = placed;
    _appliedParentSize = parentRect.size;
}

Vec2 RectTransform::Size() const {
    if (const Canvas* canvas = OwnScreenCanvas()) return canvas->LocalRect().size;
    Refresh();
    // Anchors 0 and 1 under a parent 800 wide with a sizeDelta of -40 give 760; equal anchors give
    // sizeDelta alone.
    const Vec2 span = anchorMax - anchorMin;
    return {span.x * _appliedParentSize.x + sizeDelta.x, span.y * _appliedParentSize.y + sizeDelta.y};
}

Rect RectTransform::LocalRect() const {
    if (const Canvas* canvas = OwnScreenCanvas()) return canvas->LocalRect();
    const Vec2 size = Size();
    return {{-pivot.x * size.x, -pivot.y * size.y}, size};
}

bool RectTransform::IsOnScreen() const {
    const Canvas* root = Canvas::RootOf(GetSceneObject());
    return root && root->RenderMode() == CanvasRenderMode::ScreenSpace;
}

Rect RectTransform::ScreenRect() const {
    if (!IsOnScreen()) return {};
    const Rect local = LocalRect();
    const Transform& transform = GetTransform();
    const Vec2 corners[4] = {local.min, {local.Max().x, local.min.y}, local.Max(), {local.min.x, local.Max().y}};
    Vec2 low = transform.TransformPoint(corners[0]).XY();
    Vec2 high = low;
    // Rotation can make any corner the outermost: an unscaled 100 by 100 square turned by 45
    // degrees gives a box about 141 wide.
    for (const Vec2& corner : corners) {
        const Vec2 p = transform.TransformPoint(corner).XY();
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return Rect::FromMinMax(low, high);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPosition) const {
    if (!IsOnScreen()) return ContainsWorldScreenPoint(screenPosition);
    const Rect local = LocalRect();
    const Transform& transform = GetTransform();
    // A shrunk element (a headline scaled to 0 before it pops) has no area to touch.
    const Vec3 scale = transform.LossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    // Into the element's own space, where its rectangle is axis-aligned whatever its rotation.
    const Vec3 point = transform.InverseTransformPoint({screenPosition.x, screenPosition.y, transform.Position().z});
    return local.Contains(point.XY());
}

bool RectTransform::ContainsWorldScreenPoint(Vec2 screenPosition) const {
    const Canvas* root = Canvas::RootOf(GetSceneObject());
    if (!root || root->RenderMode() != CanvasRenderMode::WorldSpace) return false;
    const std::optional<WorldRay> ray = WorldCanvasRays::Cast(*root, screenPosition);
    if (!ray) return false;
    // Where the camera's ray meets the element's plane, in the element's own space.
    const Transform& transform = GetTransform();
    const Vec3 origin = transform.InverseTransformPoint(ray->origin);
    // Two points are converted and subtracted, so that the element's translation cancels out and a
    // pure direction remains.
    const Vec3 along = transform.InverseTransformPoint(ray->origin + ray->direction) - origin;
    if (std::fabs(along.z) < 1e-6f) return false;  // seen edge-on
    // The element's plane is z = 0 in its own space: an origin at z -10 with a step of 2 meets it
    // at t = 5.
    const float t = -origin.z / along.z;
    if (t < 0.0f) return false;  // the plane is behind the camera
    return LocalRect().Contains((origin + along * t).XY());
}

void RectTransform::RefreshSubtree() const {
    Refresh();
    RefreshChildrenOf(GetTransform());
}

void RectTransform::RefreshChildrenOf(const Transform& parent) {
    for (const Transform* child : parent.Children()) {
        // Anchors look only at the direct parent, so the walk can stop at a child without a
        // rectangle.
        if (const auto* rect = child->GetSceneObject().GetComponent<RectTransform>()) rect->RefreshSubtree();
    }
}

void RectTransform::RefreshScene(const Scene& scene) {
    // Creation order mostly puts parents first; Refresh brings any parent up to date first anyway.
    for (const Component* component : scene.AllComponents()) {
        if (const auto* rect = dynamic_cast<const RectTransform*>(component)) rect->Refresh();
    }
}

int RectTransform::DrawOrderOf(const SceneObject& object) {
    constexpr int RANK_BITS = 18;  // room for 262,143 objects before ranks tie
    constexpr int MAX_RANK = (1 << RANK_BITS) - 1;
    constexpr int MAX_SORTING = (1 << (30 - RANK_BITS)) - 1;
    int rank = 0;
    for (const SceneObject* o = &object; o; o = o->ParentObject()) {
        const Transform& t = o->GetTransform();
        if (const Transform* parent = t.Parent()) {
            for (const Transform* sibling : parent->Children()) {
                if (sibling == &t) break;
                rank += SubtreeSize(*sibling);
            }
            rank += 1;  // the parent itself is drawn before its children
        } else {
            // The roots as RootObjects lists them, walked in place: this runs for every element
            // drawn or hit each frame, and a list of them would be allocated each time.
            for (const auto& root : o->GetScene().Objects()) {
                if (root.get() == o) break;
                if (root->GetTransform().Parent() || root->IsMarkedForDestruction()) continue;
                rank += SubtreeSize(root->GetTransform());
            }
        }
    }
    const Canvas* canvas = Canvas::RootOf(object);
    const int sorting = std::clamp(canvas ? canvas->SortingOrder() : 0, -MAX_SORTING, MAX_SORTING);
    return sorting * (1 << RANK_BITS) + std::min(rank, MAX_RANK);
}

}  // namespace engine
