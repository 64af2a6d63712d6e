// Pictures read from PNG files with the content: what a sprite holds, and the content error that
// a missing or broken picture makes.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/SceneFileReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "support/MediaFiles.h"
#include "support/TestWorld.h"

namespace {

using testing_support::MediaFolder;
using testing_support::PngBytes;

// 3 × 2 pixels: red, green, half-clear blue on top; clear, white, black below.
const std::vector<std::uint8_t> PIXELS = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 128, 0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255};

// Writes a tiny picture and a scene that names it, reads the scene, and follows the picture from
// the asset list to the image component that shows it.
TEST(SpriteTest, ASpriteHoldsItsPngsPixelsAndAnImageNamesIt) {
    MediaFolder folder;
    folder.Write("swatch.png", PngBytes(3, 2, PIXELS));
    // The scene file is written into the picture's folder because it gives the picture by bare
    // name, which is looked up beside the scene file.
    const std::filesystem::path scene = folder.Write("swatches.json", R"({
      "assets": [ { "type": "Engine.UI.Sprite", "name": "swatch", "file": "swatch.png" } ],
      "objects": [ { "name": "Canvas", "components": [ { "type": "Engine.UI.Canvas" } ], "children": [
          { "name": "Swatch", "components": [ { "type": "Engine.UI.RectTransform" }, { "type": "Engine.UI.Image", "sprite": "swatch" } ] } ] } ]
    })");
    testing_support::TestWorld world;
    // Objects go into this scene, while the assets are registered with the world's engine; that is
    // why the sprite is looked up there and the image here.
    engine::Scene read{"Swatches"};
    engine::SceneFileReader::ReadFile(scene, read, world.Engine());
    const auto* sprite = dynamic_cast<const engine::Sprite*>(world.Engine().Assets().Find("swatch"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->Width(), 3);
    EXPECT_EQ(sprite->Height(), 2);
    // Four bytes per pixel, 3 * 2 * 4 = 24 in all. The clear pixel and the half-clear one show
    // that colours are not multiplied by alpha on the way.
    EXPECT_EQ(sprite->Pixels(), PIXELS) << "rows from the top, alpha as the file has it";
    const auto* image = read.Find("Canvas/Swatch")->GetComponent<engine::Image>();
    // Compares addresses: the image has to point at the registered asset itself, not at an equal
    // copy.
    EXPECT_EQ(image->Sprite(), sprite);
}

// The picture with a colour type PNG has no such (5) in its header.
std::string BadColourType(std::string png) {
    // The offset skips the 8-byte signature, the 8 bytes of the header chunk's length and type,
    // and then 9 bytes of width, height and bit depth. The string is taken by value, so the
    // caller's good picture stays as it was.
    png[8 + 8 + 9] = 5;
    return png;
}

TEST(SpriteTest, AMissingOrBrokenPictureIsAContentErrorNamingTheFileAndWhy) {
    const std::string good = PngBytes(3, 2, PIXELS);
    // One pixel too wide and only 2 high, so a single side over the limit must be enough. The
    // pixel data is 513 * 2 * 4 = 4104 bytes.
    const std::string large =
        PngBytes(engine::Sprite::MAX_SIDE + 1, 2, std::vector<std::uint8_t>((engine::Sprite::MAX_SIDE + 1) * 2 * 4, 255));
    struct Case {
        const char* what;
        const char* sprite;  // the asset's fields
        // Left empty, no picture is written at all, which is what the first two cases need.
        std::string bytes;   // of "picture.png", when given
        const char* reason;  // after the name of the file, when there is one
    };
    // FOLDER stands for the temporary folder, whose path is known only once a case runs. The
    // picture cut short loses 30 bytes, more than the 12 of the closing chunk, so image data goes
    // missing too. For the unknown colour type the expected text stops at the bracket, leaving
    // open the detail that follows.
    const Case cases[] = {
        {"no file named", R"("name": "bad")", "", "a sprite needs the name of its PNG file"},
        {"no such file", R"("name": "bad", "file": "gone.png")", "",
         "the picture \"FOLDER/gone.png\" can't be used: No such file or directory"},
        {"not a PNG", R"("name": "bad", "file": "picture.png")", "GIF89a",
         "the picture \"FOLDER/picture.png\" can't be used: it is not a PNG file (no PNG signature)"},
        {"a PNG cut short", R"("name": "bad", "file": "picture.png")", good.substr(0, good.size() - 30),
         "the picture \"FOLDER/picture.png\" can't be used: it is cut short"},
        {"a PNG of no known colour type", R"("name": "bad", "file": "picture.png")", BadColourType(good),
         "the picture \"FOLDER/picture.png\" can't be used: it is not a readable PNG picture ("},
        {"a PNG too large", R"("name": "bad", "file": "picture.png")", large,
         "the picture \"FOLDER/picture.png\" can't be used: it is 513 × 2 pixels, larger than the 512 × 512 that a picture may be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MediaFolder folder;
        if (!c.bytes.empty()) folder.Write("picture.png", c.bytes);
        // The case's fields are spliced into the second asset. A good sprite comes before it, so
        // the error has to single out the right entry of the list and not just the first.
        const std::filesystem::path file = folder.Write("sprites.json", std::string(R"({"assets": [
            {"type": "Engine.UI.Sprite", "name": "good", "file": "good.png"},
            {"type": "Engine.UI.Sprite", )") + c.sprite + "}]}");
        folder.Write("good.png", good);
        std::string reason = c.reason;
        // The first case names no folder, and replace() would throw if given npos as its position,
        // hence the test.
        if (const auto at = reason.find("FOLDER"); at != std::string::npos) reason.replace(at, 6, folder.Path().string());
        testing_support::ExpectRefusedAtItsFile(file, reason);
    }
}

TEST(SpriteTest, AnImageNamingNoSpriteIsAContentError) {
    testing_support::TestWorld world;
    engine::Scene scene{"Images"};
    try {
        engine::SceneFileReader::ReadText(R"({"objects": [{"name": "Icon", "components": [
            {"type": "Engine.UI.Image", "sprite": "finger"}]}]})",
                                          "images.json", scene, world.Engine());
        // Reached only if reading didn't throw; without it, a reader that accepts the unknown name
        // would pass the test unnoticed.
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& error) {
        // The path counts from 0 and goes down to the field itself, so an author is led to the
        // wrong name and not just to its component.
        EXPECT_EQ(error.JsonPath(), "/objects/0/components/0/sprite");
        EXPECT_NE(std::string(error.what()).find("no data asset is named \"finger\""), std::string::npos) << error.what();
    }
}

TEST(SpriteTest, TheGamesPicturesAreReadFromTheirFiles) {
    testing_support::TestWorld world;
    engine::Scene scene{"Sprites"};
    engine::SceneFileReader::ReadFile(std::filesystem::path(RIPOSTE_CONTENT_DIR) / "sprites" / "sprites.json", scene, world.Engine());
    for (const char* name : {"finger", "player", "enemy", "blood", "pause"}) {
        SCOPED_TRACE(name);
        const auto* sprite = dynamic_cast<const engine::Sprite*>(world.Engine().Assets().Find(name));
        // Stops the whole test at the first picture that isn't found, since the lines below go
        // through the pointer.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->Width(), 128);
        EXPECT_EQ(sprite->Height(), 128);
        // Byte 3 is the alpha of the first pixel, the top-left corner.
        EXPECT_EQ(sprite->Pixels()[3], 0) << "its corner is clear: a shape, not a square";
        int opaque = 0;
        // Walks along row 64, halfway down, and counts the pixels whose alpha is a full 255. The
        // first one read is at (64 * 128 + 0) * 4 + 3 = 32771.
        for (int x = 0; x < 128; ++x) opaque += sprite->Pixels()[static_cast<std::size_t>((64 * 128 + x) * 4 + 3)] == 255 ? 1 : 0;
        EXPECT_GT(opaque, 30) << "across its middle, the shape is drawn";
    }
}

}  // namespace
