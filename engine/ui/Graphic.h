#pragma once
// An element that draws something: a colour, and whether the pointer can hit it.
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiElement.h"

namespace engine {

class Graphic : public UiElement {
public:
    ColorRGBA Color() const { return color; }
    void SetColor(ColorRGBA value) { color = value; }
    float Alpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    // The alpha the drawing uses: the element's own times its canvas groups'.
    float EffectiveAlpha() const { return color.a * GroupAlpha(); }

protected:
    template <class T>
    static void DeclareGraphicFields(FieldDeclarer<T>& fields) {
        fields.Add("color", &Graphic::color);
        fields.Add("raycastTarget", &Graphic::raycastTarget);
    }
    bool IsRaycastTarget() const override { return raycastTarget; }

private:
    ColorRGBA color = ColorRGBA::White();
    bool raycastTarget = true;
};

}  // namespace engine
