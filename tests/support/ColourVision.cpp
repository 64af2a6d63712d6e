/*
 * Measures how far apart two sRGB colours look under a given kind of colour vision. SeenDifference
 * sends both colours through Simulate with the same vision, then through ToLab, and compares the
 * results with DeltaE2000. Simulate and ToLab each undo the sRGB curve first, because their
 * matrices hold for linear light. Simulate applies the curve again at the end, so its result can
 * go straight into ToLab. The functions keep no state.
 */
#include "support/ColourVision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace testing_support {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Linear RGB to linear RGB, severity 1.0.
constexpr Matrix PROTANOPIA = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
// In all three matrices each row sums to 1 within rounding, so greys, white and black keep their
// look.
constexpr Matrix DEUTERANOPIA = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix TRITANOPIA = {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

double ToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
// The inverse of ToLinear. Small values take the straight piece, which also keeps negative input
// away from pow.
double ToSrgb(double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

std::array<double, 3> Linear(engine::ColorRGBA srgb) { return {ToLinear(srgb.r), ToLinear(srgb.g), ToLinear(srgb.b)}; }

}  // namespace

const char* Name(ColourVision vision) {
    switch (vision) {
        case ColourVision::Normal: return "normal vision";
        case ColourVision::Protanopia: return "protanopia";
        case ColourVision::Deuteranopia: return "deuteranopia";
        case ColourVision::Tritanopia: return "tritanopia";
    }
    return "?";
}

engine::ColorRGBA Simulate(engine::ColorRGBA srgb, ColourVision vision) {
    if (vision == ColourVision::Normal) return srgb;
    // Tritanopia is the remaining case, so a new enumerator needs its own branch here or it would
    // use this matrix.
    const Matrix& m = vision == ColourVision::Protanopia ? PROTANOPIA : vision == ColourVision::Deuteranopia ? DEUTERANOPIA : TRITANOPIA;
    const std::array<double, 3> in = Linear(srgb);
    std::array<float, 3> out{};
    for (std::size_t row = 0; row < 3; ++row) {
        const double value = m[row][0] * in[0] + m[row][1] * in[1] + m[row][2] * in[2];
        // The matrices can leave the displayable range: pure red under PROTANOPIA gives -0.003882
        // in the third row, which becomes 0.
        out[row] = static_cast<float>(ToSrgb(std::clamp(value, 0.0, 1.0)));
    }
    return engine::ColorRGBA(out[0], out[1], out[2], srgb.a);
}

Lab ToLab(engine::ColorRGBA srgb) {
    const std::array<double, 3> c = Linear(srgb);
    // sRGB primaries, D65 white.
    const double x = (0.4124564 * c[0] + 0.3575761 * c[1] + 0.1804375 * c[2]) / 0.95047;
    const double y = 0.2126729 * c[0] + 0.7151522 * c[1] + 0.0721750 * c[2];
    const double z = (0.0193339 * c[0] + 0.1191920 * c[1] + 0.9503041 * c[2]) / 1.08883;
    // Each input is relative to white, so white gives 1 three times and ends as l = 100, a = b =
    // 0. Near zero a straight line replaces the cube root; black gives 16/116 and so l = 0.
    const auto f = [](double t) { return t > 216.0 / 24389.0 ? std::cbrt(t) : (24389.0 / 27.0 * t + 16.0) / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double DeltaE2000(const Lab& first, const Lab& second) {
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double meanC7 = std::pow((c1 + c2) / 2.0, 7.0);
    // Stretches the a axis for weak colours: g is 0.5 at zero chroma, about 0.146 at a mean of 25,
    // and close to 0 for strong colours.
    const double g = 0.5 * (1.0 - std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * first.a;
    const double a2 = (1.0 + g) * second.a;
    const double c1p = std::hypot(a1, first.b);
    const double c2p = std::hypot(a2, second.b);
    const auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0) return 0.0;
        const double h = Degrees(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(first.b, a1);
    const double h2 = hue(second.b, a2);
    const bool achromatic = c1p * c2p == 0.0;

    double dh = achromatic ? 0.0 : h2 - h1;
    // Takes the short way round the hue circle: from 350 to 10 degrees the difference is -340,
    // which becomes 20.
    if (dh > 180.0) dh -= 360.0;
    if (dh < -180.0) dh += 360.0;
    const double dL = second.l - first.l;
    const double dC = c2p - c1p;
    const double dH = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2.0));

    const double meanL = (first.l + second.l) / 2.0;
    const double meanCp = (c1p + c2p) / 2.0;
    // A colour without chroma has hue 0, so when one of the two is grey the plain sum is already
    // the other's hue.
    double meanH = h1 + h2;
    if (!achromatic) {
        // Hues more than 180 apart are averaged across 0: 350 and 10 give (360 - 360) / 2 = 0, not
        // 180.
        if (std::fabs(h1 - h2) <= 180.0) meanH = (h1 + h2) / 2.0;
        else meanH = h1 + h2 < 360.0 ? (h1 + h2 + 360.0) / 2.0 : (h1 + h2 - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(meanH - 30.0)) + 0.24 * std::cos(Radians(2.0 * meanH)) +
                     0.32 * std::cos(Radians(3.0 * meanH + 6.0)) - 0.20 * std::cos(Radians(4.0 * meanH - 63.0));
    const double rotation = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
    const double meanCp7 = std::pow(meanCp, 7.0);
    const double rc = 2.0 * std::sqrt(meanCp7 / (meanCp7 + std::pow(25.0, 7.0)));
    const double sl = 1.0 + 0.015 * std::pow(meanL - 50.0, 2.0) / std::sqrt(20.0 + std::pow(meanL - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * meanCp;
    const double sh = 1.0 + 0.015 * meanCp * t;
    const double rt = -std::sin(Radians(2.0 * rotation)) * rc;
    return std::sqrt(std::pow(dL / sl, 2.0) + std::pow(dC / sc, 2.0) + std::pow(dH / sh, 2.0) + rt * (dC / sc) * (dH / sh));
}

double SeenDifference(engine::ColorRGBA first, engine::ColorRGBA second, ColourVision vision) {
    return DeltaE2000(ToLab(Simulate(first, vision)), ToLab(Simulate(second, vision)));
}

}  // namespace testing_support
