#pragma once
// The screen rectangle of a user-interface element, laid out in its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0..1 each way); the element's pivot sits
// at the anchor point (blended by the pivot where the anchors differ) plus the anchored position;
// its size is the anchors' span plus sizeDelta. So a panel anchored (0,0)-(1,1) with sizeDelta 0
// covers its parent at any resolution, and a button anchored at (1,1) keeps its corner.
//
// The object's Transform stays the one truth for position, rotation and scale, so that tweens
// and game code move elements through the Transform. The layout writes the Transform's local x
// and y only when something it depends on has changed (the screen, a rectangle, the parent);
// a move made through the Transform since the last layout is kept as the new anchored position.
// The alternative, the anchored position as the only truth, would undo every tween at the next
// layout.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Scene;

class RectTransform : public Component {
public:
    static void DeclareFields(FieldDeclarer<RectTransform>& fields);

    Vec2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vec2 anchor);
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vec2 anchor);
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 delta);
    // Offset of the pivot from the anchor point, in the parent's units.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Shorthand for the object's Transform scale.
    Vec3 LocalScale() const;
    void SetLocalScale(Vec3 scale);

    // Width and height in the element's own units (before its scale).
    Vec2 Size() const;
    // The rectangle in the element's own space; the pivot is the origin.
    Rect LocalRect() const;
    // The bounding box of the element on the screen, in pixels (screen-space canvases only;
    // an empty rectangle elsewhere, as placing a world-space canvas needs its camera).
    Rect ScreenRect() const;
    // A world-space element is hit where its camera's ray through the point meets it.
    bool ContainsScreenPoint(Vec2 screenPosition) const;
    // True when the element belongs to a screen-space canvas, so that screen positions apply.
    bool IsOnScreen() const;

    // Brings the Transform up to date with the layout (cheap when nothing has changed). Layout
    // reads (the rectangles, hit tests) do this themselves; changes made through this class, a
    // canvas or the screen size lay out the elements they move at once, so that their Transforms
    // can be read directly.
    void Refresh() const;
    void RefreshSubtree() const;
    static void RefreshChildrenOf(const Transform& parent);
    static void RefreshScene(const Scene& scene);

    // Any change that can move rectangles (screen size, anchors, canvases) bumps this.
    static std::uint64_t LayoutVersion();
    static void InvalidateLayout() { ++EngineContext::Current().State<LayoutChanges>().count; }
    // Drawing order of an object: its canvas's sorting order first, then the depth-first order of
    // the scene hierarchy, so that what comes later is drawn, and hit, on top.
    static int DrawOrderOf(const SceneObject& object);

protected:
    void OnCreate() override { Refresh(); }
    void OnEnable() override { Refresh(); }

private:
    void ChangeLayout(Vec2& field, Vec2 value);
    const Canvas* OwnScreenCanvas() const;
    bool ContainsWorldScreenPoint(Vec2 screenPosition) const;
    Rect ParentRect() const;
    Vec2 AnchorReference(const Rect& parent) const;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // The authored offset; kept in step with the Transform whenever the layout runs.
    mutable Vec2 anchoredPosition;
    Vec2 sizeDelta{100.0f, 100.0f};

    // What the last layout wrote, to tell a move through the Transform from a layout change.
    mutable bool _applied = false;
    mutable std::uint64_t _appliedVersion = 0;
    mutable ObjectHandle _appliedParent;
    mutable Vec2 _appliedAnchorReference;
    mutable Vec2 _appliedLocalPosition;
    mutable Vec2 _appliedParentSize;

    // Per engine, as the screen is: the layout changes counted in one engine context.
    struct LayoutChanges {
        std::uint64_t count = 0;
    };
};

}  // namespace engine
