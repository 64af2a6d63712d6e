#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/AnimationCurve.h"

namespace {

using engine::AnimationCurve;
using engine::Keyframe;

// Two keys as a sensitivity curve has them: 0.5 leaving with slope 5, 2.5 arriving flat.
AnimationCurve Sensitivity() { return AnimationCurve{Keyframe(0.0f, 0.5f, 0.0f, 5.0f), Keyframe(1.0f, 2.5f, 0.0f, 0.0f)}; }

struct CurvePoint {
    float time;
    float expected;
};

class HermiteBetweenKeys : public testing::TestWithParam<CurvePoint> {};

TEST_P(HermiteBetweenKeys, FollowsTheCubicThroughTheKeysAndHoldsBeyondThem) {
    const CurvePoint p = GetParam();
    EXPECT_NEAR(Sensitivity().Evaluate(p.time), p.expected, 1e-5f) << "at " << p.time;
}

float Cubic(float m) { return m * m * m - 4.0f * m * m + 5.0f * m + 0.5f; }

INSTANTIATE_TEST_SUITE_P(Points, HermiteBetweenKeys,
                         testing::Values(CurvePoint{0.0f, 0.5f}, CurvePoint{0.1f, Cubic(0.1f)}, CurvePoint{0.25f, Cubic(0.25f)},
                                         CurvePoint{0.5f, Cubic(0.5f)}, CurvePoint{0.9f, Cubic(0.9f)}, CurvePoint{1.0f, 2.5f},
                                         CurvePoint{1.5f, 2.5f}, CurvePoint{1e6f, 2.5f}, CurvePoint{-3.0f, 0.5f},
                                         CurvePoint{std::numeric_limits<float>::infinity(), 2.5f},
                                         CurvePoint{-std::numeric_limits<float>::infinity(), 0.5f},
                                         CurvePoint{std::numeric_limits<float>::quiet_NaN(), 0.5f}));

TEST(AnimationCurveTest, KeysAreKeptInTimeOrderAndSpansOfAnyLengthAreScaled) {
    // The same shape stretched over two seconds, given last key first: the tangents are slopes
    // per second, so the cubic is scaled by the span.
    AnimationCurve stretched{Keyframe(2.0f, 2.5f, 0.0f, 0.0f), Keyframe(0.0f, 0.5f, 0.0f, 2.5f)};
    ASSERT_EQ(stretched.Length(), 2u);
    EXPECT_FLOAT_EQ(stretched.Keys().front().time, 0.0f);
    for (float t : {0.2f, 0.5f, 1.0f, 1.7f}) EXPECT_NEAR(stretched.Evaluate(t), Cubic(t / 2.0f), 1e-5f) << t;

    AnimationCurve three{Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 0)};
    EXPECT_NEAR(three.Evaluate(0.5f), 0.5f, 1e-6f);  // flat tangents: smoothstep, half way at the middle
    EXPECT_NEAR(three.Evaluate(1.5f), 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(three.Evaluate(1.0f), 1.0f);
}

TEST(AnimationCurveTest, ACurveWithoutKeysIsZeroAndOneKeyHoldsEverywhere) {
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    const AnimationCurve single{Keyframe(4.0f, 7.0f, 3.0f, 3.0f)};
    for (float t : {-1.0f, 4.0f, 10.0f}) EXPECT_EQ(single.Evaluate(t), 7.0f) << t;
}

}  // namespace
