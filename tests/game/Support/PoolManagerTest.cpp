/*
 * Checks the pool manager by making templates, building pools of copies from them and looking at
 * which copy a request places. The Pooling fixture reads the result off the scene tree: CreatePool
 * adds a container under the manager's object, and the copies are that container's children.
 * ReuseProbe records what a copy looked like when it was notified, which shows the order of the
 * steps inside a hand-out. ChainingProbe makes a second request from within that notice, to test
 * the rotation while a hand-out is still in progress.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Support/PoolManager.h"
#include "Support/PoolObject.h"
#include "engine/core/TypeRegistry.h"
#include "support/TestWorld.h"
#include "support/TestType.h"

namespace {

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;
using Support::PoolManager;

// Notes every hand-out, with the pose the copy had at that moment.
class ReuseProbe : public Support::PoolObject {
public:
    // Reads the pose at the moment of the notice and not later, so a test can tell what is set
    // before it (position, active state) from what is set after it (rotation).
    void OnObjectReuse() override {
        ++reuseCount;
        positionAtReuse = GetTransform().Position();
        rotationAtReuse = GetTransform().Rotation();
        activeAtReuse = GetSceneObject().ActiveInHierarchy();
    }
    int reuseCount = 0;
    Vec3 positionAtReuse;
    Quat rotationAtReuse;
    bool activeAtReuse = false;
};
const testing_support::TestType<ReuseProbe> reuseProbeRegistration{"Tests.ReuseProbe"};

// Asks its own pool for the next copy while it is being handed out, once per outer hand-out, as a
// pooled effect that spawns a follower of its own kind would.
class ChainingProbe : public Support::PoolObject {
public:
    // Static because the pool makes the copies itself, so a test can't hand each one a pointer;
    // the counters are shared between copies in the same way. The test sets this before the first
    // request and clears it at the end.
    static inline const SceneObject* pooledTemplate = nullptr;
    static inline int depth = 0;
    static inline int reuses = 0;

    void OnObjectReuse() override {
        ++reuses;
        // Ends the chain after one inner request. An outer notice counts 1, raises depth to 1 and
        // asks again; the inner notice counts 2 and returns here. Without this a pool of one copy
        // would call itself without end.
        if (depth > 0) return;
        ++depth;
        PoolManager::Instance()->ReuseObject(*pooledTemplate, GetTransform().Position() + Vec3(0, 1, 0));
        --depth;
    }
};
const testing_support::TestType<ChainingProbe> chainingProbeRegistration{"Tests.ChainingProbe"};

class Pooling : public testing::Test {
protected:
    // Initialises pool from world, which works because world is declared first and is therefore
    // constructed first. Swapping the two members would use a world that does not exist yet.
    Pooling() : pool(world.Add<PoolManager>("Pools")) {}

    // With withProbe false the template has no PoolObject component at all, and Probe() must not
    // be used on its copies.
    SceneObject& Template(const std::string& name, bool withProbe = true) {
        SceneObject& t = world.Engine().Templates().CreateObject(name);
        if (withProbe) t.AddComponent<ReuseProbe>();
        return t;
    }
    // Containers come in the order of the CreatePool calls, so index 0 belongs to the first pool a
    // test made. Repeated, empty and negative requests count too, since each leaves a container.
    std::vector<SceneObject*> Containers() {
        std::vector<SceneObject*> found;
        for (std::size_t i = 0; i < pool.GetSceneObject().ChildCount(); ++i) found.push_back(&pool.GetSceneObject().ChildObject(i));
        return found;
    }
    // The child order is also the order in which copies are first handed out, so copies[0] answers
    // the first request.
    std::vector<SceneObject*> Copies(const SceneObject& container) {
        std::vector<SceneObject*> found;
        for (std::size_t i = 0; i < container.ChildCount(); ++i) found.push_back(&container.ChildObject(i));
        return found;
    }
    // Dereferences the component unchecked, so the copy must come from a template that carries a
    // ReuseProbe.
    static ReuseProbe& Probe(SceneObject* copy) { return *copy->GetComponent<ReuseProbe>(); }

    testing_support::TestWorld world;
    PoolManager& pool;
};

TEST_F(Pooling, CopiesAreMadeOnceInactiveUnderANamedContainer) {
    SceneObject& spark = Template("Spark");
    pool.CreatePool(spark, 7);

    ASSERT_EQ(Containers().size(), 1u);
    EXPECT_EQ(Containers()[0]->Name(), "Spark pool");
    const std::vector<SceneObject*> copies = Copies(*Containers()[0]);
    ASSERT_EQ(copies.size(), 7u);
    for (SceneObject* copy : copies) {
        EXPECT_FALSE(copy->ActiveSelf());
        EXPECT_EQ(Probe(copy).reuseCount, 0);
    }
}

TEST_F(Pooling, EighthRequestOfSevenTakesOverTheFirstCopyAgain) {
    SceneObject& spark = Template("Spark");
    pool.CreatePool(spark, 7);
    // Counted after the pool is filled, so that only the requests below could change the number.
    const std::size_t objectsBefore = world.Scene().Objects().size();

    // Requests 0 to 6 take copies 0 to 6. Request 7 finds no unused copy and takes copy 0 again
    // although it is still active, which leaves that copy at x = 7 with a count of 2.
    for (int i = 0; i < 8; ++i) pool.ReuseObject(spark, Vec3(static_cast<float>(i), 1.0f, 0.0f));

    EXPECT_EQ(world.Scene().Objects().size(), objectsBefore) << "handing out makes no object";
    const std::vector<SceneObject*> copies = Copies(*Containers()[0]);
    EXPECT_EQ(Probe(copies[0]).reuseCount, 2);
    EXPECT_EQ(copies[0]->GetTransform().Position(), Vec3(7.0f, 1.0f, 0.0f));
    for (int i = 1; i < 7; ++i) {
        EXPECT_EQ(Probe(copies[static_cast<std::size_t>(i)]).reuseCount, 1) << "copy " << i;
        EXPECT_EQ(Probe(copies[static_cast<std::size_t>(i)]).positionAtReuse, Vec3(static_cast<float>(i), 1.0f, 0.0f));
    }
    for (SceneObject* copy : copies) {
        EXPECT_TRUE(copy->ActiveSelf());
        EXPECT_TRUE(Probe(copy).activeAtReuse);
    }
}

TEST_F(Pooling, AHandOutReturnsTheCopyItPlacedAndNothingWithoutAPool) {
    SceneObject& spark = Template("Spark");
    SceneObject& unpooled = Template("Unpooled");
    SceneObject& empty = Template("Empty");
    pool.CreatePool(spark, 2);
    pool.CreatePool(empty, 0);
    EXPECT_TRUE(pool.HasPool(spark));
    EXPECT_TRUE(pool.HasPool(empty)) << "made, with no copies";
    EXPECT_FALSE(pool.HasPool(unpooled));

    const std::vector<SceneObject*> copies = Copies(*Containers()[0]);
    EXPECT_EQ(pool.ReuseObject(spark, Vec3(1, 0, 0)), copies[0]);
    EXPECT_EQ(pool.ReuseObject(spark, Vec3(2, 0, 0), Quat::Euler(0, 90, 0)), copies[1]);
    // The third request on two copies wraps round to the first, and its position is overwritten
    // with the latest one.
    EXPECT_EQ(pool.ReuseObject(spark, Vec3(3, 0, 0)), copies[0]);
    EXPECT_EQ(copies[0]->GetTransform().Position(), Vec3(3, 0, 0));
    EXPECT_EQ(pool.ReuseObject(unpooled, Vec3(1, 0, 0)), nullptr);
    EXPECT_EQ(pool.ReuseObject(empty, Vec3(1, 0, 0)), nullptr);
}

TEST_F(Pooling, SecondPoolOfTheSameTemplateLeavesTheFirstAndAnEmptyContainer) {
    SceneObject& spark = Template("Spark");
    pool.CreatePool(spark, 3);
    pool.ReuseObject(spark, Vec3(1, 0, 0));
    // The size of 5 has no effect: the template already has a pool, so the three copies and their
    // place in the rotation are kept, and only an empty container is added.
    pool.CreatePool(spark, 5);

    ASSERT_EQ(Containers().size(), 2u);
    EXPECT_EQ(Containers()[1]->Name(), "Spark pool");
    EXPECT_EQ(Copies(*Containers()[1]).size(), 0u);
    const std::vector<SceneObject*> copies = Copies(*Containers()[0]);
    ASSERT_EQ(copies.size(), 3u);

    pool.ReuseObject(spark, Vec3(2, 0, 0));  // the rotation goes on with the second copy
    EXPECT_EQ(Probe(copies[0]).reuseCount, 1);
    EXPECT_EQ(Probe(copies[1]).reuseCount, 1);
    EXPECT_EQ(Probe(copies[1]).positionAtReuse, Vec3(2, 0, 0));
}

TEST_F(Pooling, TemplatesSharingANameGetPoolsOfTheirOwn) {
    SceneObject& first = Template("Spark");
    SceneObject& second = Template("Spark");
    pool.CreatePool(first, 2);
    pool.CreatePool(second, 2);
    ASSERT_EQ(Containers().size(), 2u);

    // A pool belongs to the template object and not to its name. If names were the key, this
    // request would move a copy in the first container.
    pool.ReuseObject(second, Vec3(5, 0, 0));
    EXPECT_EQ(Probe(Copies(*Containers()[0])[0]).reuseCount, 0);
    EXPECT_EQ(Probe(Copies(*Containers()[1])[0]).reuseCount, 1);
}

TEST_F(Pooling, RequestsThatCanHandOutNothingChangeNothing) {
    SceneObject& pooled = Template("Spark");
    SceneObject& never = Template("Smoke");
    SceneObject& empty = Template("Dust");
    SceneObject& negative = Template("Ash");
    pool.CreatePool(pooled, 2);
    pool.CreatePool(empty, 0);
    pool.CreatePool(negative, -3);
    const std::size_t objectsBefore = world.Scene().Objects().size();

    // One template was never pooled, one has a pool of 0 copies and one was asked for with -3.
    // Both overloads are tried, with and without a rotation.
    for (SceneObject* t : {&never, &empty, &negative}) {
        pool.ReuseObject(*t, Vec3(1, 2, 3));
        pool.ReuseObject(*t, Vec3(1, 2, 3), Quat::Euler(0, 90, 0));
    }
    // Lets a frame pass before counting, so that creation or destruction put off until then would
    // show too.
    world.StepFrame();

    EXPECT_EQ(world.Scene().Objects().size(), objectsBefore);
    for (SceneObject* copy : Copies(*Containers()[0])) EXPECT_FALSE(copy->ActiveSelf());
    EXPECT_EQ(Copies(*Containers()[1]).size(), 0u);
    EXPECT_EQ(Copies(*Containers()[2]).size(), 0u);
}

TEST_F(Pooling, TemplateWithoutPoolObjectIsHandedOutWithoutNotice) {
    SceneObject& plain = Template("Plain", false);
    pool.CreatePool(plain, 2);
    pool.ReuseObject(plain, Vec3(4, 5, 6));
    SceneObject* copy = Copies(*Containers()[0])[0];
    EXPECT_TRUE(copy->ActiveSelf());
    EXPECT_EQ(copy->GetTransform().Position(), Vec3(4, 5, 6));
}

TEST_F(Pooling, RotationComesAfterTheNotice) {
    SceneObject& spark = Template("Spark");
    pool.CreatePool(spark, 1);
    const Quat turned = Quat::Euler(0, 90, 0);

    pool.ReuseObject(spark, Vec3(1, 0, 0), turned);
    SceneObject* copy = Copies(*Containers()[0])[0];
    EXPECT_EQ(Probe(copy).positionAtReuse, Vec3(1, 0, 0));
    // The copy still has the identity rotation while it is notified, and the turned one only once
    // the request has returned. A handler that needs the final rotation can't read it in
    // OnObjectReuse.
    EXPECT_EQ(Probe(copy).rotationAtReuse, Quat::Identity());
    EXPECT_EQ(copy->GetTransform().Rotation(), turned);
}

// The copy being handed out may be asked for again from inside its own notice: the hand-out in
// progress must not depend on the queue entry that the inner request rotates away.
TEST_F(Pooling, RequestFromInsideTheNoticeLeavesTheOuterHandOutWhole) {
    SceneObject& ghost = world.Engine().Templates().CreateObject("Ghost");
    ghost.AddComponent<ChainingProbe>();
    ChainingProbe::pooledTemplate = &ghost;
    // Statics outlive a test, so the count is reset in case the test is run repeatedly in one
    // process.
    ChainingProbe::reuses = 0;
    // With a single copy the inner request has to take the very copy that the outer one is still
    // handing out.
    pool.CreatePool(ghost, 1);
    const Quat turned = Quat::Euler(0, 45, 0);

    // Enough rounds for the rotation to walk across the queue's storage blocks.
    constexpr int ROUNDS = 40;
    for (int i = 0; i < ROUNDS; ++i) pool.ReuseObject(ghost, Vec3(static_cast<float>(i), 0, 0), turned);

    // Each round notifies twice, once for the outer request and once for the inner, so 40 rounds
    // give 80.
    EXPECT_EQ(ChainingProbe::reuses, 2 * ROUNDS);
    SceneObject* copy = Copies(*Containers()[0])[0];
    // The last round places the copy at (39, 0, 0), and the inner request then moves it up by one
    // to (39, 1, 0). The outer request applies its rotation after the notice, so the turned
    // rotation is the one that remains.
    EXPECT_EQ(copy->GetTransform().Position(), Vec3(static_cast<float>(ROUNDS - 1), 1, 0));
    EXPECT_EQ(copy->GetTransform().Rotation(), turned);
    ChainingProbe::pooledTemplate = nullptr;
}

TEST_F(Pooling, CopyDestroyedElsewhereOnlyLosesItsTurn) {
    SceneObject& spark = Template("Spark");
    pool.CreatePool(spark, 2);
    // Taken before the destruction, because the container's children, and with them the indexes,
    // change afterwards.
    std::vector<SceneObject*> copies = Copies(*Containers()[0]);
    SceneObject* survivor = copies[1];
    engine::Destroy(*copies[0]);
    world.StepFrame();

    // The destroyed copy keeps its place in the rotation, so four requests over two places reach
    // the survivor twice. If the place were dropped, the survivor would be reused four times.
    for (int i = 0; i < 4; ++i) pool.ReuseObject(spark, Vec3(static_cast<float>(i), 0, 0));
    EXPECT_EQ(Probe(survivor).reuseCount, 2);
}

}  // namespace
