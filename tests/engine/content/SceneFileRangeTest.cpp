// Field ranges: a value is checked as authored, against the limit as declared, and an error
// prints both so that they can be told apart.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "ContentSamples.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestWorld.h"

namespace {

// The value is kept as text because a float or double here could round it before the reader sees
// the author's digits.
struct RangeCase {
    const char* type;
    const char* field;
    const char* value;   // as written in the file
    const char* result;  // "accepted", or the problem the error ends with
};

// Most fields come in pairs, one value on the limit and one just past it, so limits are shown to
// be inclusive: count 10 is accepted and 11 refused.
const RangeCase RANGE_CASES[] = {
    {"Engine.Physics.RigidBody", "mass", "0.0001", "accepted"},
    {"Engine.Physics.RigidBody", "mass", "0.0000999", "the value 9.99e-05 is below the least allowed 0.0001"},
    {"Engine.Physics.CharacterController", "skinWidth", "0.0001", "accepted"},
    {"Engine.Physics.CharacterController", "skinWidth", "0.00009999999", "the value 9.999999e-05 is below the least allowed 0.0001"},
    {"Engine.Physics.CharacterController", "slopeLimit", "180", "accepted"},
    // Rounds to 180 as a float, but the author wrote more than the limit.
    {"Engine.Physics.CharacterController", "slopeLimit", "180.000001", "the value 180.000001 is above the most allowed 180"},
    {"Engine.UI.Image", "fillAmount", "1", "accepted"},
    {"Engine.UI.Image", "fillAmount", "-0.25", "the value -0.25 is below the least allowed 0"},
    {"Tests.Sample", "count", "10", "accepted"},
    {"Tests.Sample", "count", "11", "the value 11 is above the most allowed 10"},
};

class SceneFileRangeTest : public ::testing::TestWithParam<RangeCase> {
protected:
    testing_support::TestWorld world;
};

TEST_P(SceneFileRangeTest, ChecksTheValueAsWrittenAgainstTheLimitAsDeclared) {
    const RangeCase& c = GetParam();
    const std::string json =
        std::string(R"({"objects": [{"name": "A", "components": [{"type": ")") + c.type + R"(", ")" + c.field + "\": " + c.value + "}]}]}";
    engine::Scene scene{"Read"};
    const std::string outcome = content_samples::ReadOutcome(json, world.Engine(), scene);
    if (std::string(c.result) != "accepted") {
        // At the field's key, the one place the field's name is written.
        const std::string column = std::to_string(json.find(std::string("\"") + c.field + "\"") + 1);
        EXPECT_EQ(outcome, "level.json:1:" + column + ": /objects/0/components/0/" + c.field + ": " + c.result);
        return;
    }
    ASSERT_EQ(outcome, "accepted");
    const engine::Component& component = *scene.Find("A")->Components().at(1);
    const engine::FieldInfo* field = engine::TypeRegistry::Find(c.type)->FindField(c.field);
    const engine::FieldValue stored = field->get(component);
    const double expected = std::stod(c.value);
    if (const float* f = std::get_if<float>(&stored.value)) {
        EXPECT_EQ(*f, static_cast<float>(expected));
    } else {
        EXPECT_EQ(std::get<int>(stored.value), static_cast<int>(expected));
    }
}

// Type and field repeat between cases, so the value is added to keep names apart: Tests.Sample,
// count and 10 give Tests_Sample_count_10.
INSTANTIATE_TEST_SUITE_P(Content, SceneFileRangeTest, ::testing::ValuesIn(RANGE_CASES), [](const auto& info) {
    return content_samples::CaseName(std::string(info.param.type) + "_" + info.param.field + "_" + info.param.value);
});

}  // namespace
