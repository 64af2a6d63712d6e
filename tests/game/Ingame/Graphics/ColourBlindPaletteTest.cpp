// The game's palette for players who see colours differently: every pair of things that must be
// told apart at a glance (the enemy kinds, a bullet that hurts from one sent back, the drone from
// every bullet, the player from the enemies, the enemies' states, anything that moves from the
// walls) stays at least MIN_SEEN_DIFFERENCE apart (CIEDE2000) with normal vision and with each of
// protanopia, deuteranopia and tritanopia simulated. Enemy kinds and bullets are read from the
// templates, so a new kind or bullet is checked without a change here.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "Ingame/AI/AiBehaviourController.h"
#include "Ingame/Bullet.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/ColourVision.h"
#include "support/GameContent.h"
#include "support/TestWorld.h"

namespace {

using engine::ColorRGBA;
using testing_support::ALL_COLOUR_VISIONS;
using testing_support::ColourVision;
using testing_support::SeenDifference;

// Far beyond the just noticeable difference (about 2): shapes that small and that fast on a phone
// need the colours plainly apart.
constexpr double MIN_SEEN_DIFFERENCE = 15.0;

struct Swatch {
    std::string name;
    ColorRGBA color;
};

struct Group {
    std::string name;
    std::vector<std::pair<Swatch, Swatch>> pairs;
};

std::vector<std::pair<Swatch, Swatch>> EachPair(const std::vector<Swatch>& swatches) {
    std::vector<std::pair<Swatch, Swatch>> pairs;
    for (std::size_t i = 0; i < swatches.size(); ++i) {
        for (std::size_t j = i + 1; j < swatches.size(); ++j) pairs.emplace_back(swatches[i], swatches[j]);
    }
    return pairs;
}

std::vector<std::pair<Swatch, Swatch>> EachAgainstEach(const std::vector<Swatch>& first, const std::vector<Swatch>& second) {
    std::vector<std::pair<Swatch, Swatch>> pairs;
    for (const Swatch& a : first) {
        for (const Swatch& b : second) pairs.emplace_back(a, b);
    }
    return pairs;
}

class ColourBlindPaletteTest : public ::testing::Test {
protected:
    ColourBlindPaletteTest() { testing_support::GameContent::Install(world.Engine()); }

    Swatch Material(const std::string& name) {
        const auto* material = dynamic_cast<const engine::Material*>(world.Engine().Assets().Find(name));
        if (material == nullptr) throw std::runtime_error("no material " + name);
        return {name, material->Color()};
    }
    // The body of each template that carries component T: the material of the first mesh of its
    // "Look", named after the template.
    template <class T>
    std::vector<Swatch> BodiesOf() {
        std::vector<Swatch> bodies;
        for (engine::SceneObject* root : world.Engine().Templates().RootObjects()) {
            if (root->GetComponent<T>() == nullptr) continue;
            engine::SceneObject* look = world.Engine().Templates().Find(root->Name() + "/Look");
            const engine::MeshRenderer* mesh = look ? look->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
            if (mesh == nullptr || mesh->GetMaterial() == nullptr) {
                ADD_FAILURE() << root->Name() << " has no Look with a material";
                continue;
            }
            bodies.push_back({root->Name() + " (" + mesh->GetMaterial()->Name() + ")", mesh->GetMaterial()->Color()});
        }
        return bodies;
    }

    testing_support::TestWorld world;
};

TEST_F(ColourBlindPaletteTest, ThingsToTellApartStayApartForEveryKindOfColourVision) {
    const std::vector<Swatch> kinds = BodiesOf<Ingame::AI::AiBehaviourController>();
    const std::vector<Swatch> hurting = BodiesOf<Ingame::Bullet>();
    ASSERT_GE(kinds.size(), 5u) << "the gunner, marksman, bouncer, brute and drone at least";
    ASSERT_GE(hurting.size(), 3u);
    const Swatch returned = Material("Returned Bullet");
    const Swatch drone = Material("Drone Skin");
    const Swatch player = Material("Player Skin");
    const std::vector<Swatch> states = {Material("Enemy Resting"), Material("Enemy Alerted"), Material("Enemy In Combat")};
    const std::vector<Swatch> background = {Material("Wall"), Material("Floor")};
    std::vector<Swatch> bullets = hurting;
    bullets.push_back(returned);
    std::vector<Swatch> moving = kinds;
    moving.insert(moving.end(), bullets.begin(), bullets.end());
    moving.push_back(player);

    const std::vector<Group> groups = {
        {"enemy kinds", EachPair(kinds)},
        {"a bullet that hurts and one sent back", EachAgainstEach(hurting, {returned})},
        {"the drone and the bullets", EachAgainstEach({drone}, bullets)},
        {"the player and the enemies", EachAgainstEach({player}, kinds)},
        {"an enemy's states", EachPair(states)},
        {"a state on an enemy's body", EachAgainstEach(states, kinds)},
        {"what moves and the walls", EachAgainstEach(moving, background)},
    };
    for (const Group& group : groups) {
        SCOPED_TRACE(group.name);
        double closest = 1e9;
        std::string closestPair;
        for (const auto& [a, b] : group.pairs) {
            for (ColourVision vision : ALL_COLOUR_VISIONS) {
                const double seen = SeenDifference(a.color, b.color, vision);
                EXPECT_GE(seen, MIN_SEEN_DIFFERENCE) << a.name << " and " << b.name << " with " << Name(vision);
                if (seen < closest) {
                    closest = seen;
                    closestPair = a.name + " / " + b.name + " with " + Name(vision);
                }
            }
        }
        // The figures, for whoever retunes the palette.
        std::cout << "  " << group.name << ": closest " << closest << " (" << closestPair << ")\n";
    }
}

}  // namespace

namespace {

// The measure itself: the published CIEDE2000 reference pairs; white and
// black look the same to everyone; a red and a green that differ plainly for most players all but
// merge with deuteranopia, and not with tritanopia.
TEST(ColourVisionTest, TheDifferenceAndTheSimulationsMatchTheirReferences) {
    using testing_support::DeltaE2000;
    using testing_support::Lab;
    const struct {
        Lab first, second;
        double expected;
    } references[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    };
    for (const auto& r : references) EXPECT_NEAR(DeltaE2000(r.first, r.second), r.expected, 1e-4);

    for (ColourVision vision : ALL_COLOUR_VISIONS) {
        SCOPED_TRACE(Name(vision));
        EXPECT_LT(SeenDifference(ColorRGBA(1, 1, 1, 1), testing_support::Simulate(ColorRGBA(1, 1, 1, 1), vision), ColourVision::Normal),
                  0.5);
        EXPECT_LT(SeenDifference(ColorRGBA(0, 0, 0, 1), testing_support::Simulate(ColorRGBA(0, 0, 0, 1), vision), ColourVision::Normal),
                  0.5);
    }
    const ColorRGBA red(0.9f, 0.2f, 0.2f, 1), green(0.4f, 0.6f, 0.2f, 1);
    EXPECT_GT(SeenDifference(red, green, ColourVision::Normal), 50.0);
    EXPECT_LT(SeenDifference(red, green, ColourVision::Deuteranopia), 5.0);
    EXPECT_GT(SeenDifference(red, green, ColourVision::Tritanopia), 40.0);
}

}  // namespace
