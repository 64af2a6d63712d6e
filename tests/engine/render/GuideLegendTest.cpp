// The debug overlay's legend as data: what the scene's guides mean, by colour and shape, and the
// keys its developer aids answer to.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Component.h"
#include "engine/render/GuideLegend.h"
#include "engine/render/Guides.h"
#include "support/TestWorld.h"

namespace {

using engine::ColorRGBA;
using engine::GuideLegend;
using engine::Guides;

class Route : public engine::Component {
protected:
    void OnDrawGuides(Guides& guides) override {
        guides.SetColor(ColorRGBA(0, 1, 0, 1), "route");
        guides.DrawLine({0, 0, 0}, {1, 0, 0});
        guides.DrawSphere({1, 0, 0}, 0.5f);
        guides.DrawLine({1, 0, 0}, {2, 0, 0});
        guides.SetColor(ColorRGBA::Red(), "range");
        guides.DrawWireSphere({0, 0, 0}, 3.0f);
        guides.AddKey("F2", "console");
    }
};

// Leaves its colour behind, as a component may.
class Tinted : public engine::Component {
protected:
    void OnDrawGuides(Guides& guides) override {
        guides.SetColor(ColorRGBA(0, 0, 1, 1), "volume");
        guides.DrawWireBox({0, 0, 0}, {1, 1, 1});
        guides.DrawWireMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2});
        guides.AddKey("F2", "console");
    }
};

// Draws without saying what its guide means.
class Unexplained : public engine::Component {
protected:
    void OnDrawGuides(Guides& guides) override { guides.DrawLine({0, 0, 0}, {0, 1, 0}); }
};

TEST(GuideLegendTest, OneEntryPerMeaningAndColourWithItsShapesInTheOrderDrawnThenTheKeysOnce) {
    testing_support::TestWorld world;
    world.Add<Route>("Enemy A");
    world.Add<Route>("Enemy B");  // the same meanings again: no new entries
    world.Add<Tinted>("Volume");
    world.Add<Unexplained>("Bullet");
    auto& off = world.Add<Unexplained>("Switched off");
    off.SetEnabled(false);
    Guides guides;
    guides.GatherFrom(world.Scene());
    const GuideLegend legend = GuideLegend::Of(guides);

    const struct {
        std::string meaning;
        ColorRGBA color;
        std::string shapes;
    } expected[] = {
        {"route", ColorRGBA(0, 1, 0, 1), "lines and spheres"},
        {"range", ColorRGBA::Red(), "spheres"},
        {"volume", ColorRGBA(0, 0, 1, 1), "boxes and outlines"},
        // Each component starts white: the blue of the one asked before does not carry over.
        {"", ColorRGBA::White(), "lines"},
    };
    ASSERT_EQ(legend.Entries().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].meaning);
        EXPECT_EQ(legend.Entries()[i].meaning, expected[i].meaning);
        EXPECT_EQ(legend.Entries()[i].color, expected[i].color);
        EXPECT_EQ(legend.Entries()[i].ShapesText(), expected[i].shapes);
    }
    ASSERT_EQ(legend.Keys().size(), 1u);
    EXPECT_EQ(legend.Keys()[0].keys, "F2");

    // A colour set without a meaning drops the meaning that came before it.
    Guides plain;
    plain.SetColor(ColorRGBA::Red(), "range");
    plain.SetColor(ColorRGBA(1, 1, 0, 1));
    plain.DrawLine({0, 0, 0}, {1, 0, 0});
    EXPECT_EQ(plain.MeaningOf(plain.Shapes()[0]), "");
}

}  // namespace
