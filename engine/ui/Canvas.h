#pragma once
// The root of a user-interface hierarchy. A screen-space canvas covers the screen's safe area (or,
// with fitSafeArea off, the whole screen, for a curtain that must hide everything) and owns its
// transform: one canvas unit is one pixel divided by the scale factor, so that a layout made for
// the reference resolution fits any screen. Matched to the short side, the scale follows the
// shorter side of the safe area: a layout that fits a square of the reference's shorter side then
// fits every screen, upright or sideways. A world-space canvas sits in the scene where its
// transform puts it (a mark over an enemy) and is drawn through its world camera.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Rect.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpace = 0, WorldSpace = 1 };

class Canvas : public Component {
public:
    static void DeclareFields(FieldDeclarer<Canvas>& fields);

    CanvasRenderMode RenderMode() const { return renderMode; }
    void SetRenderMode(CanvasRenderMode mode);
    // Canvases with a higher order are drawn, and hit, above the others.
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    // (0, 0) means no scaling: one canvas unit per pixel.
    Vec2 ReferenceResolution() const { return referenceResolution; }
    // The part of the screen the canvas covers, in pixels.
    Rect ScreenArea() const;
    void SetReferenceResolution(Vec2 resolution);
    // 0 follows the screen width, 1 its height, values between blend the two.
    float MatchWidthOrHeight() const { return matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    // The scale from the safe area's shorter side against the reference's; overrides the match.
    bool MatchShortSide() const { return matchShortSide; }
    void SetMatchShortSide(bool value);
    bool FitSafeArea() const { return fitSafeArea; }
    void SetFitSafeArea(bool value);

    // The camera component that draws a world-space canvas (engine/render); null when unset or gone.
    // Kept as a plain component so that the user interface does not depend on the renderer.
    Component* WorldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Component* camera) { _worldCamera = camera; }

    float ScaleFactor() const;
    // No canvas above this one: it decides how its hierarchy reaches the screen.
    bool IsRoot() const;
    bool IsScreenSpaceRoot() const { return renderMode == CanvasRenderMode::ScreenSpace && IsRoot(); }
    // The canvas's rectangle in its own space, centred on its transform. Screen space: the screen.
    Rect LocalRect() const;
    // Puts a screen-space root canvas over the screen (centre, no rotation, the scale factor).
    void Refresh() const;

    // The topmost canvas that holds `object` (itself included); null when none does.
    static Canvas* RootOf(const SceneObject& object);

protected:
    void OnEnable() override { Refresh(); }

private:
    // After a change of how the canvas meets the screen: lay its hierarchy out again.
    void Relayout();

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    int sortingOrder = 0;
    Vec2 referenceResolution;
    float matchWidthOrHeight = 0.0f;
    bool matchShortSide = false;
    bool fitSafeArea = true;

    Ref<Component> _worldCamera;
    mutable std::uint64_t _appliedVersion = 0;
};

}  // namespace engine
