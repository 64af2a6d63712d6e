/*
 * Registers the picture's fields after those shared by all graphics, and clamps the fill amount
 * when code sets it.
 */
#include "engine/ui/Image.h"

#include "engine/ui/UnitInterval.h"

namespace engine {

void Image::DeclareFields(FieldDeclarer<Image>& fields) {
    DeclareGraphicFields(fields);
    fields.Add("sprite", &Image::sprite);
    // The names follow the order of the enumerators' values.
    fields.Add("imageType", &Image::imageType).EnumNames({"Simple", "Filled"});
    fields.Add("fillMethod", &Image::fillMethod).EnumNames({"Horizontal", "Vertical", "Radial"});
    fields.Add("fillAmount", &Image::fillAmount).Range(0, 1);
}

void Image::SetFillAmount(float amount) { fillAmount = ClampToUnitInterval(amount); }

}  // namespace engine
