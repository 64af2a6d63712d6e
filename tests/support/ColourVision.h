#pragma once
// How colours look to players with the common kinds of colour blindness, and how far apart two
// colours look: the published physiological simulations at full severity, applied
// in linear light to sRGB colours, and the CIEDE2000 difference in CIELAB (D65). A difference of
// about 2 is just noticeable on large patches; things that must be told apart at a glance need
// far more.
#include <array>

#include "engine/core/MathTypes.h"

namespace testing_support {

enum class ColourVision { Normal, Protanopia, Deuteranopia, Tritanopia };

inline constexpr std::array<ColourVision, 4> ALL_COLOUR_VISIONS = {ColourVision::Normal, ColourVision::Protanopia,
                                                                   ColourVision::Deuteranopia, ColourVision::Tritanopia};

const char* Name(ColourVision vision);

struct Lab {
    double l = 0.0, a = 0.0, b = 0.0;
};

// The sRGB colour (alpha ignored) as it looks with `vision`, still sRGB, each channel in 0..1.
engine::ColorRGBA Simulate(engine::ColorRGBA srgb, ColourVision vision);
Lab ToLab(engine::ColorRGBA srgb);
double DeltaE2000(const Lab& first, const Lab& second);
// How far apart two sRGB colours look to a player with `vision`.
double SeenDifference(engine::ColorRGBA first, engine::ColorRGBA second, ColourVision vision);

}  // namespace testing_support
