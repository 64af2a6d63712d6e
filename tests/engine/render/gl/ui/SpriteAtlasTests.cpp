// The pictures' texture as data: where a sprite lands, what its texels hold, and what happens
// when the texture is full; and the triangles an image with a sprite makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/ui/SpriteAtlas.h"
#include "engine/render/gl/ui/UiSceneDrawer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "support/TestWorld.h"
#include "support/UiTestScene.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::gl::AtlasPicture;
using engine::gl::SpriteAtlas;

// A sprite of one colour, `alpha` its opacity.
std::unique_ptr<engine::Sprite> Plain(int width, int height, std::uint8_t red, std::uint8_t alpha = 255) {
    auto sprite = std::make_unique<engine::Sprite>();
    std::vector<std::uint8_t> rgba;
    // Four bytes a pixel in the order red, green, blue, alpha, with the colours not yet multiplied
    // by the alpha; that step is left to the atlas.
    for (int i = 0; i < width * height; ++i) rgba.insert(rgba.end(), {red, 40, 200, alpha});
    sprite->SetPixels(width, height, std::move(rgba));
    sprite->SetName("plain " + std::to_string(width));
    return sprite;
}

// The texel of the atlas at `uv`.
std::vector<std::uint8_t> TexelAt(const SpriteAtlas& atlas, Vec2 uv) {
    // The cast drops the fraction, which suits coordinates at texel centres: the centre of texel 3
    // becomes 3.5 and then 3. A coordinate of exactly 1 would run past the row, so pass only
    // picture coordinates such as uvMin and uvMax.
    const auto x = static_cast<std::size_t>(uv.x * static_cast<float>(atlas.Size()));
    const auto y = static_cast<std::size_t>(uv.y * static_cast<float>(atlas.Size()));
    const std::size_t at = (y * static_cast<std::size_t>(atlas.Size()) + x) * 4;
    return {atlas.Pixels().begin() + static_cast<std::ptrdiff_t>(at), atlas.Pixels().begin() + static_cast<std::ptrdiff_t>(at + 4)};
}

TEST(SpriteAtlasTest, ASpriteIsPlacedOnceWithItsColoursMultipliedByItsAlpha) {
    SpriteAtlas atlas;
    const auto opaque = Plain(10, 6, 250);
    const auto half = Plain(4, 4, 200, 128);
    bool grew = false;
    const AtlasPicture first = *atlas.Picture(*opaque, grew);
    const std::uint64_t version = atlas.Version();
    const AtlasPicture again = *atlas.Picture(*opaque, grew);
    // The version tells whether the texels changed, so finding a known sprite again must not raise
    // it.
    EXPECT_EQ(atlas.Version(), version) << "nothing new to upload";
    EXPECT_EQ(first.uvMin, again.uvMin);
    const AtlasPicture second = *atlas.Picture(*half, grew);
    EXPECT_FALSE(grew);
    EXPECT_EQ(atlas.PictureCount(), 2u);

    // From the middle of the first texel to the middle of the last.
    const float texel = 1.0f / static_cast<float>(atlas.Size());
    // Ten texels across have nine steps between the first centre and the last, and six down have
    // five.
    EXPECT_FLOAT_EQ(first.uvMax.x - first.uvMin.x, 9 * texel);
    EXPECT_FLOAT_EQ(first.uvMax.y - first.uvMin.y, 5 * texel);
    // uvMax is the centre of the first picture's last texel, so the second may start one texel
    // further at the earliest.
    EXPECT_GE(second.uvMin.x, first.uvMax.x + texel) << "side by side, not over each other";
    EXPECT_EQ(TexelAt(atlas, first.uvMin), (std::vector<std::uint8_t>{250, 40, 200, 255}));
    // Each colour is scaled by 128/255: 200 becomes 100 and 40 becomes 20, while the alpha stays
    // 128.
    EXPECT_EQ(TexelAt(atlas, second.uvMax), (std::vector<std::uint8_t>{100, 20, 100, 128}));
}

TEST(SpriteAtlasTest, AFullTextureGrowsKeepingItsPicturesAndAtItsLargestRefusesWithOneWarning) {
    // Needed for the log check at the end; the atlas itself takes nothing from the world.
    testing_support::TestWorld world;
    SpriteAtlas atlas;
    const auto small = Plain(100, 100, 10);
    bool grew = false;
    const AtlasPicture before = *atlas.Picture(*small, grew);
    ASSERT_FALSE(grew);
    // Nine of the largest pictures fill the largest texture, three shelves of three, the first
    // beside the small one.
    std::vector<std::unique_ptr<engine::Sprite>> large;
    // Ten separate sprites, one more than the texture can take, each with its own red from 20 to
    // 29.
    for (int i = 0; i < 10; ++i)
        large.push_back(Plain(engine::Sprite::MAX_SIDE, engine::Sprite::MAX_SIDE, static_cast<std::uint8_t>(20 + i)));
    ASSERT_TRUE(atlas.Picture(*large[0], grew));
    EXPECT_TRUE(grew) << "placing it grew the texture: coordinates given before have moved";
    EXPECT_EQ(atlas.Size(), 1024);
    const AtlasPicture after = *atlas.Picture(*small, grew);
    // Coordinates are fractions of the side, so they shrink as the texture grows. Multiplying each
    // by the side it was given for, 256 and then 1024, brings both back to texels.
    EXPECT_FLOAT_EQ(after.uvMin.x * 1024, before.uvMin.x * 256) << "the same texels";
    EXPECT_EQ(TexelAt(atlas, after.uvMax), (std::vector<std::uint8_t>{10, 40, 200, 255}));

    // Starts at 1 for large[0], placed above. Of the nine tried in the loop eight fit, which makes
    // nine, and the tenth sprite is refused.
    int placed = 1;
    for (int i = 1; i < 10; ++i) placed += atlas.Picture(*large[static_cast<std::size_t>(i)], grew) ? 1 : 0;
    EXPECT_EQ(atlas.Size(), SpriteAtlas::MAX_SIZE);
    EXPECT_EQ(placed, 9);
    // Asks again for the sprite just refused, so that the warning count below covers a repeated
    // refusal.
    EXPECT_FALSE(atlas.Picture(*large[9], grew));
    EXPECT_EQ(engine::Log::Count(engine::LogType::Warning), 1u) << "said once, however often it is drawn";
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "no longer fits"));
}

class SpriteImageTest : public ::testing::Test {
protected:
    // Layout, screen and drawable are all 1000 by 2000 here, so the rectangles in the tests can be
    // read directly as pixels.
    SpriteImageTest() : ui(world, 1000, 2000), drawer(fonts, atlas, pictures) {}

    engine::gl::UiDrawList Build() {
        engine::gl::UiDrawList list;
        drawer.Build(world.Scene(), {1000, 2000}, {1000, 2000}, list);
        return list;
    }

    testing_support::TestWorld world;
    testing_support::UiTestScene ui;
    engine::gl::FontSet fonts = engine::gl::FontSet::DejaVuSans(engine::gl::FontSet::FolderOf(RIPOSTE_CONTENT_DIR));
    engine::gl::GlyphAtlas atlas;
    SpriteAtlas pictures;
    // Declared last because members are constructed in declaration order and the drawer is made
    // from the three above it. It fills the same atlases that the tests then query.
    engine::gl::UiSceneDrawer drawer;
};

TEST_F(SpriteImageTest, AnImageWithASpriteReadsItsPictureAcrossItsFillAndOneWithoutReadsWhite) {
    const auto sprite = Plain(20, 10, 90);
    auto& picture = ui.Add<engine::Image>("picture", Rect{{100, 100}, {200, 100}});
    // The image gets a plain pointer while the local unique_ptr keeps ownership, so the sprite has
    // to live until the last build.
    picture.SetSprite(sprite.get());
    picture.SetType(engine::ImageType::Filled);
    picture.SetFillMethod(engine::FillMethod::Horizontal);
    picture.SetFillAmount(0.5f);
    ui.Add<engine::Image>("plain", Rect{{400, 100}, {50, 50}});
    const engine::gl::UiDrawList list = Build();
    ASSERT_EQ(list.Vertices().size(), 8u);
    bool grew = false;
    // The build has already placed the sprite, so this looks up where it lies rather than adding
    // it.
    const AtlasPicture where = *pictures.Picture(*sprite, grew);
    for (std::size_t i = 0; i < 4; ++i) {
        const engine::gl::UiVertex& v = list.Vertices()[i];
        EXPECT_EQ(v.picture, 1.0f);
        // The left half of the picture on the left half of the rectangle; the top of the picture up.
        const float across = (v.position.x - 100.0f) / 200.0f;
        // At the fill's right edge, x 200, across is 0.5, so the coordinate stops halfway through
        // the picture instead of squeezing all of it into the filled part.
        EXPECT_NEAR(v.uv.x, where.uvMin.x + (where.uvMax.x - where.uvMin.x) * across, 1e-6f);
        // Pixel y grows upwards but the picture's rows run down from its top, so vertices above
        // the middle, y 150, take uvMin.y.
        EXPECT_NEAR(v.uv.y, v.position.y > 150.0f ? where.uvMin.y : where.uvMax.y, 1e-6f);
    }
    for (std::size_t i = 0; i < 4; ++i) EXPECT_LE(list.Vertices()[i].position.x, 200.0f + 1e-3f) << "filled to half";
    for (std::size_t i = 4; i < 8; ++i) {
        // With the picture value at 0 the vertex uses the glyph atlas, whose white texel leaves
        // the image's own colour unchanged.
        EXPECT_EQ(list.Vertices()[i].picture, 0.0f);
        EXPECT_EQ(list.Vertices()[i].uv, atlas.WhiteUv());
    }
}

TEST_F(SpriteImageTest, APictureThatGrowsTheTextureMidFrameLeavesNoImageAtOldCoordinates) {
    const auto first = Plain(200, 200, 10);
    const auto second = Plain(200, 200, 20);  // no room beside the first at the starting size
    ui.Add<engine::Image>("first", Rect{{0, 0}, {100, 100}}).SetSprite(first.get());
    ui.Add<engine::Image>("second", Rect{{200, 0}, {100, 100}}).SetSprite(second.get());
    // The first image is laid out before the second makes the texture grow within the same build,
    // so its coordinates are outdated unless the drawer lays it out again.
    const engine::gl::UiDrawList list = Build();
    ASSERT_GT(pictures.Size(), SpriteAtlas::INITIAL_SIZE);
    bool grew = false;
    const AtlasPicture where = *pictures.Picture(*first, grew);
    EXPECT_FALSE(grew);
    // Vertex 0 is the lower left corner, hence uvMin.x with uvMax.y. Coordinates from the smaller
    // texture would be too large by the factor it grew.
    EXPECT_NEAR(list.Vertices()[0].uv.x, where.uvMin.x, 1e-6f) << "laid out again at the grown size";
    EXPECT_NEAR(list.Vertices()[0].uv.y, where.uvMax.y, 1e-6f);
}

}  // namespace
