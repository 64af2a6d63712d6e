// The look of a bullet: the template's until the player sends it back, the reflected one from
// then on (another material, one trail colour, a shape of its own and a wider trail), whatever
// renderer is missing; a pooled bullet starts its next flight with the template look again.
#include <gtest/gtest.h>

#include <memory>

#include "Ingame/Graphics/VFX/BulletSkinChanger.h"
#include "Support/PoolManager.h"
#include "game/Ingame/BulletRig.h"

using engine::ColorRGBA;
using engine::Material;
using engine::SceneObject;
using engine::Vec3;
using Ingame::Bullet;
using Ingame::Graphics::VFX::BulletSkinChanger;
using ingame_tests::RefValue;
using testing_support::SetAuthored;

namespace {

const ColorRGBA TEMPLATE_START{1, 1, 1, 1};
// Differs from the start in alpha, so a template trail can be told from a reflected one, which has
// the same colour at both ends.
const ColorRGBA TEMPLATE_END{1, 1, 1, 0};
const ColorRGBA REFLECTED{0, 1, 1, 1};
constexpr float TEMPLATE_WIDTH = 0.2f;
constexpr float REFLECTED_WIDTH = 0.45f;

// Which parts a test bullet gets. Leaving one out also leaves the skin changer's reference to it
// unset, and the skin changer has to cope with that.
struct Look {
    bool mesh = true;
    bool trail = true;
    bool shape = true;  // the reflected look's own object
};

// Builds bullet templates with a skin changer, flies copies of them and compares their looks. The
// template and the reflected look differ in material, trail colours, trail width and visible
// shape, so a change that is only partly made is noticed.
class BulletSkinChangerTest : public ::testing::Test {
protected:
    BulletSkinChangerTest() {
        // The checks compare materials by address, so these colours don't decide any result.
        enemyMaterial->SetColor({1, 0, 0, 1});
        reflectedMaterial->SetColor({0, 1, 1, 1});
    }
    // Each call makes a new template, so the parts chosen for one bullet don't affect another. The
    // skin changer's references are filled in only for parts that exist.
    SceneObject& Template(Look look, const ingame_tests::BulletTuning& tuning = {.speed = 4.0f, .maxNumberOfBounces = 2}) {
        SceneObject& bullet = ingame_tests::MakeBulletTemplate(world.Engine(), tuning);
        auto& skin = bullet.AddComponent<BulletSkinChanger>();
        SetAuthored(skin, "reflectSkin", RefValue(reflectedMaterial.get()));
        SetAuthored(skin, "reflectTrailColor", REFLECTED);
        if (look.mesh) {
            auto& mesh = bullet.AddComponent<engine::MeshRenderer>();
            mesh.SetMaterial(enemyMaterial.get());
            SetAuthored(mesh, "material", RefValue(enemyMaterial.get()));
            SetAuthored(skin, "bulletMeshRenderer", RefValue(&mesh));
        }
        if (look.trail) {
            auto& trail = bullet.AddComponent<engine::TrailRenderer>();
            trail.SetStartColor(TEMPLATE_START);
            trail.SetEndColor(TEMPLATE_END);
            trail.SetWidth(TEMPLATE_WIDTH);
            SetAuthored(skin, "bulletTrailRenderer", RefValue(&trail));
            SetAuthored(skin, "reflectTrailWidth", REFLECTED_WIDTH);
        }
        if (look.shape) {
            // A child of the bullet, under the name that Dart looks for. Nothing here switches it
            // off, yet the tests expect it hidden until the bullet is sent back.
            SceneObject& dart = world.Engine().Templates().CreateObject("Dart", &bullet.GetTransform());
            dart.AddComponent<engine::MeshRenderer>().SetMesh(engine::MeshShape::Capsule);
            SetAuthored(skin, "reflectLook", RefValue(&dart.GetTransform()));
        }
        return bullet;
    }
    // The reflected look's own object, or null when the bullet has none.
    static const SceneObject* Dart(const SceneObject& bullet) {
        // Searches direct children only, which is where Template puts the shape.
        for (const engine::Transform* child : bullet.GetTransform().Children()) {
            if (child->GetSceneObject().Name() == "Dart") return &child->GetSceneObject();
        }
        return nullptr;
    }
    // Steps until the bullet is spent or `seconds` have passed.
    void Fly(Bullet& bullet, float seconds) {
        // A reference and not a plain pointer, because the bullet may be destroyed during a step.
        // The loop tests it before asking for ActiveSelf, so the flight ends both for a destroyed
        // bullet and for a pooled one that is switched off. It counts 60 frames to a second.
        const engine::Ref<SceneObject> object = &bullet.GetSceneObject();
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && object && object->ActiveSelf(); ++i) world.StepFrame();
    }
    // A missing renderer or shape counts as a match, so incomplete bullets can use the same check.
    // Colours and width are compared exactly: the template values must come back unchanged, not
    // merely close.
    static bool HasTemplateLook(const SceneObject& bullet, const Material* material) {
        const auto* mesh = bullet.GetComponent<engine::MeshRenderer>();
        const auto* trail = bullet.GetComponent<engine::TrailRenderer>();
        const SceneObject* dart = Dart(bullet);
        return (!mesh || mesh->GetMaterial() == material) &&
               (!trail ||
                (trail->StartColor() == TEMPLATE_START && trail->EndColor() == TEMPLATE_END && trail->Width() == TEMPLATE_WIDTH)) &&
               (!dart || !dart->ActiveSelf());
    }

    // Before the world: the materials outlive the renderers that name them.
    std::unique_ptr<Material> enemyMaterial = std::make_unique<Material>();
    std::unique_ptr<Material> reflectedMaterial = std::make_unique<Material>();
    testing_support::TestWorld world;
};

TEST_F(BulletSkinChangerTest, WallBouncesKeepTheTemplateLook) {
    ingame_tests::AddWallFacingLeft(world.Scene(), "Right wall", 3.0f);
    ingame_tests::AddWallFacingRight(world.Scene(), "Left wall", -3.0f);
    Bullet& bullet = ingame_tests::Fire(world.Engine(), Template({}), {0, 0, 0}, {1, 0, 0});
    Fly(bullet, 3.0f);
    ASSERT_EQ(bullet.BounceCount(), 2);
    EXPECT_TRUE(HasTemplateLook(bullet.GetSceneObject(), enemyMaterial.get()));
}

TEST_F(BulletSkinChangerTest, ThePlayersReflectionGivesTheReflectedLookWhateverRendererIsMissing) {
    // The complete bullet first, then one part missing at a time: the trail, the mesh, the shape.
    const Look looks[] = {{true, true, true}, {true, false, true}, {false, true, true}, {true, true, false}};
    for (const Look look : looks) {
        SCOPED_TRACE(testing::Message() << "mesh " << look.mesh << ", trail " << look.trail << ", shape " << look.shape);
        ingame_tests::ProbeActor& player = ingame_tests::AddActor(world.Scene(), "Player", {3, 0, 0}, Ingame::ActorSide::Player);
        // The bullet is sent back by flying into this player; the test makes the player do nothing
        // else.
        player.invincible = true;
        Bullet& bullet = ingame_tests::Fire(world.Engine(), Template(look), {0, 0, 0}, {1, 0, 0});
        // Checked before the hit as well, or a bullet that wore the reflected look from the start
        // would pass.
        ASSERT_TRUE(HasTemplateLook(bullet.GetSceneObject(), enemyMaterial.get())) << "the reflected shape hidden in flight";
        // The player stands 3 away, at most 3 / 4 = 0.75 seconds at speed 4, so one second covers
        // the hit.
        Fly(bullet, 1.0f);
        SceneObject& object = bullet.GetSceneObject();
        if (look.shape) {
            ASSERT_NE(Dart(object), nullptr);
            EXPECT_TRUE(Dart(object)->ActiveSelf()) << "sent back, it shows its own shape";
        }
        if (look.mesh) {
            EXPECT_EQ(object.GetComponent<engine::MeshRenderer>()->GetMaterial(), reflectedMaterial.get());
        }
        if (look.trail) {
            const auto* trail = object.GetComponent<engine::TrailRenderer>();
            EXPECT_TRUE(trail->StartColor() == REFLECTED);
            EXPECT_TRUE(trail->EndColor() == REFLECTED) << "one colour along the whole trail";
            EXPECT_FLOAT_EQ(trail->Width(), REFLECTED_WIDTH);
        }
        // A later surface reflection never switches it back.
        object.GetComponent<BulletSkinChanger>()->ChangeAppearance(Bullet::ReflectionType::Surface);
        if (look.mesh) {
            EXPECT_EQ(object.GetComponent<engine::MeshRenderer>()->GetMaterial(), reflectedMaterial.get());
        }
        engine::Destroy(object);
        engine::Destroy(player.GetSceneObject());
        // Lets the removal take effect before the next round puts its own player in the same
        // place.
        world.StepFrame();
    }
}

TEST_F(BulletSkinChangerTest, APooledBulletStartsItsNextFlightWithTheTemplateLook) {
    auto& pool = world.Add<Support::PoolManager>("Pools");
    ingame_tests::AddWallFacingRight(world.Scene(), "Wall", -6.0f);
    ingame_tests::ProbeActor& player = ingame_tests::AddActor(world.Scene(), "Player", {3, 0, 0}, Ingame::ActorSide::Player);
    player.invincible = true;
    const SceneObject& bulletTemplate = Template({});
    // With a single object in the pool, the second reuse is expected to hand out the same bullet,
    // which is checked below.
    pool.CreatePool(bulletTemplate, 1);
    SceneObject* copy = pool.ReuseObject(bulletTemplate, {0, 0, 0});
    ASSERT_NE(copy, nullptr);
    Bullet& bullet = *copy->GetComponent<Bullet>();
    // Taking the bullet from the pool only places it; the flight starts here.
    bullet.Launch(Vec3(1, 0, 0), {});
    world.StepFrame();
    Fly(bullet, 1.0f);
    // Without this the final check could pass on a bullet whose look never changed.
    ASSERT_EQ(copy->GetComponent<engine::MeshRenderer>()->GetMaterial(), reflectedMaterial.get());
    // From the player at 3 to the wall at -6 is 9 units, or 2.25 seconds at the launch speed. Fly
    // returns early once the bullet is switched off.
    Fly(bullet, 5.0f);
    ASSERT_FALSE(copy->ActiveSelf()) << "spent by the wall";
    ASSERT_EQ(pool.ReuseObject(bulletTemplate, {0, 0, 0}), copy);
    // There is no launch and no frame after the reuse, so the template look must be back by the
    // time ReuseObject returns.
    EXPECT_TRUE(HasTemplateLook(*copy, enemyMaterial.get()));
}

}  // namespace
