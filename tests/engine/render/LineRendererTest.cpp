// The line renderer's points: resizing keeps what is kept, and a point outside the line is an
// error of the caller that changes nothing.
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "engine/render/LineRenderer.h"
#include "support/TestWorld.h"

using engine::LineRenderer;
using engine::Vec3;

namespace {

class LineRendererTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    // Declared after world because its initialiser adds the component there. The test framework
    // builds a new fixture for each test, so each one starts with a line of its own.
    LineRenderer& line = world.Add<LineRenderer>("Line");
};

TEST_F(LineRendererTest, ResizingKeepsTheFirstPointsAndStartsNewOnesAtTheOrigin) {
    line.SetPositionCount(2);
    line.SetPosition(0, {1, 2, 3});
    line.SetPosition(1, {4, 5, 6});
    line.SetPositionCount(3);
    EXPECT_EQ(line.GetPosition(0), Vec3(1, 2, 3));
    // Growing from two points to three leaves the first two as they were and gives the new one a
    // defined value.
    EXPECT_EQ(line.GetPosition(2), Vec3(0, 0, 0));
    line.SetPositionCount(1);
    EXPECT_EQ(line.Positions().size(), 1u);
    // A negative count empties the line and is no error, unlike an index outside it.
    line.SetPositionCount(-4);
    EXPECT_EQ(line.PositionCount(), 0);
    EXPECT_FALSE(world.LogContains(engine::LogType::Error, "LineRenderer"));
}

TEST_F(LineRendererTest, APointOutsideTheLineIsReportedAndChangesNothing) {
    line.SetPositionCount(2);
    line.SetPosition(1, {1, 1, 1});
    // Two points make 0 and 1 valid. -1 and 2 lie just past either end, and 99 lies far beyond.
    for (const int index : {-1, 2, 99}) {
        SCOPED_TRACE(index);
        // Without this, a message from an earlier index would still be in the log.
        engine::Log::Clear();
        line.SetPosition(index, {7, 7, 7});
        // Reading outside the line gives the origin, not the 7, 7, 7 that was just refused.
        EXPECT_EQ(line.GetPosition(index), Vec3(0, 0, 0));
        EXPECT_TRUE(world.LogContains(engine::LogType::Error, "point " + std::to_string(index) + " is outside 0..1"));
        EXPECT_EQ(line.GetPosition(1), Vec3(1, 1, 1));
        EXPECT_EQ(line.PositionCount(), 2);
    }
}

TEST_F(LineRendererTest, ContentSetsThePointsWidthAndColour) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find("Engine.Render.LineRenderer");
    ASSERT_NE(type, nullptr);
    // Sets the fields by name through the type's registry entry, as content would, instead of
    // calling the setters. The list brings its own length, so the count becomes 2 without
    // SetPositionCount.
    type->FindField("positions")->set(line, engine::FieldValue(engine::FieldList{Vec3(0, 1, 0), Vec3(2, 3, 0)}));
    type->FindField("width")->set(line, engine::FieldValue(0.25f));
    type->FindField("color")->set(line, engine::FieldValue(engine::ColorRGBA::Red()));
    EXPECT_EQ(line.PositionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), Vec3(2, 3, 0));
    EXPECT_FLOAT_EQ(line.Width(), 0.25f);
    EXPECT_EQ(line.Color(), engine::ColorRGBA::Red());
    // The field declares 0 as its lowest width, and the setter keeps to the same limit by turning
    // -1 into 0.
    EXPECT_EQ(*type->FindField("width")->min, 0.0);
    line.SetWidth(-1.0f);
    EXPECT_EQ(line.Width(), 0.0f);
}

}  // namespace
