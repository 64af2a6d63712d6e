// Post-processing data: the aberration's intensity range, finding effects, and a volume's own copy.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/render/ChromaticAberration.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/VolumeProfile.h"
#include "support/TestWorld.h"

namespace {

// One row of the range table: what is passed to the setter and what the getter must then return.
// The name becomes the last part of the test's name.
struct IntensityCase {
    const char* name;
    float given;
    float kept;
};

class Intensity : public testing::TestWithParam<IntensityCase> {};

TEST_P(Intensity, IsKeptWithinZeroToOne) {
    engine::ChromaticAberration effect;
    effect.SetIntensity(GetParam().given);
    EXPECT_EQ(effect.Intensity(), GetParam().kept);
}

// Not a number needs a row of its own: comparisons with it are false, so a clamp built from them
// can let it through, and here it must become 0. Infinity is ordered above 1 and is clamped like
// 3. The function at the end names each test from its row; those names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Values, Intensity,
                         testing::Values(IntensityCase{"Inside", 0.4f, 0.4f}, IntensityCase{"Below", -0.5f, 0.0f},
                                         IntensityCase{"Above", 3.0f, 1.0f},
                                         IntensityCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                         IntensityCase{"Infinite", std::numeric_limits<float>::infinity(), 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VolumeProfileTest, FindsTheFirstEffectOfAType) {
    engine::VolumeProfile profile;
    EXPECT_EQ(profile.Find<engine::ChromaticAberration>(), nullptr);
    auto& first = profile.Add<engine::ChromaticAberration>();
    // The reference from the first Add is still used after this one, so an effect must keep its
    // address as the profile grows.
    profile.Add<engine::ChromaticAberration>();
    EXPECT_EQ(profile.Find<engine::ChromaticAberration>(), &first);
    // A search by the base type matches derived effects too, again taking the earliest.
    EXPECT_EQ(profile.Find<engine::VolumeEffect>(), &first);
}

TEST(PostProcessVolumeTest, WorksOnItsOwnCopyOfTheSharedProfile) {
    testing_support::TestWorld world;
    engine::VolumeProfile shared;
    auto& authored = shared.Add<engine::ChromaticAberration>();
    authored.SetActive(false);
    authored.SetIntensity(0.3f);

    auto& a = world.Add<engine::PostProcessVolume>("A");
    auto& b = world.Add<engine::PostProcessVolume>("B");
    a.SetSharedProfile(&shared);
    b.SetSharedProfile(&shared);
    // The copy must carry the settings over, including the switched-off state, and not start from
    // defaults.
    auto* own = a.Profile().Find<engine::ChromaticAberration>();
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->Active());
    EXPECT_FLOAT_EQ(own->Intensity(), 0.3f);

    // Changes made through one volume's profile must reach neither the shared effect nor the copy
    // held by the other volume.
    own->SetActive(true);
    own->SetIntensity(0.9f);
    EXPECT_FALSE(authored.Active());
    EXPECT_FLOAT_EQ(authored.Intensity(), 0.3f);
    EXPECT_FLOAT_EQ(b.Profile().Find<engine::ChromaticAberration>()->Intensity(), 0.3f) << "each volume its own";

    auto& none = world.Add<engine::PostProcessVolume>("None");
    // A volume that was given no shared profile still returns a usable, empty one.
    EXPECT_EQ(none.Profile().EffectCount(), 0u);
}

}  // namespace
