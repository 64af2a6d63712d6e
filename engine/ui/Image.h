#pragma once
// A picture: a sprite tinted by the colour, drawn whole or, when filled, only up to the fill amount
// (charge indicators fill and empty this way).
#include "engine/core/FieldTraits.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple = 0, Filled = 1 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial = 2 };

class Image : public Graphic {
public:
    static void DeclareFields(FieldDeclarer<Image>& fields);

    // The picture drawn; none draws a plain rectangle of the colour.
    const engine::Sprite* Sprite() const { return sprite.Get(); }
    void SetSprite(engine::Sprite* value) { sprite.asset = value; }
    ImageType Type() const { return imageType; }
    void SetType(ImageType type) { imageType = type; }
    FillMethod Method() const { return fillMethod; }
    void SetFillMethod(FillMethod method) { fillMethod = method; }
    // Kept within 0..1; a value that is not a number counts as 0.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount);

private:
    AssetRef<engine::Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
};

}  // namespace engine
