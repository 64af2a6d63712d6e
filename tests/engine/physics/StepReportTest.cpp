// A step hands back the contacts that began in it, in one order on every run, without calling a
// hook; the engine's fixed step then delivers them in that order, a's side before b's.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/ContactDelivery.h"
#include "engine/physics/PhysicsWorld.h"
#include "support/PhysicsTestHelpers.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::ContactRecorder;

namespace {

constexpr float STEP = 0.02f;

struct OrderCase {
    const char* name;
    // Objects in the order they are made: "Zone" is a static trigger box around the others, each
    // "S<n>" a kinematic trigger sphere inside it, apart from the other spheres.
    std::vector<std::string> creation;
    std::vector<std::string> reports;     // "A-B" per report, in the order the step returns them
    std::vector<std::string> deliveries;  // "Receiver<-Other" in the order the hooks run
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

const OrderCase ORDER_CASES[] = {
    {"ZoneAmongSpheres",
     {"S1", "Zone", "S2", "S3"},
     {"S1-Zone", "Zone-S2", "Zone-S3"},
     {"S1<-Zone", "Zone<-S1", "Zone<-S2", "S2<-Zone", "Zone<-S3", "S3<-Zone"}},
    {"SpheresMadeBackwards",
     {"S3", "S2", "Zone", "S1"},
     {"S3-Zone", "S2-Zone", "Zone-S1"},
     {"S3<-Zone", "Zone<-S3", "S2<-Zone", "Zone<-S2", "Zone<-S1", "S1<-Zone"}},
};

void Build(Scene& scene, const std::vector<std::string>& creation, std::vector<std::string>* journal) {
    for (const std::string& name : creation) {
        SceneObject& object = name == "Zone"
                                  ? testing_support::AddBox(scene, name, {0, 0, 0}, {10, 10, 10}, true)
                                  : testing_support::AddBodySphere(scene, name, {2.0f * (name[1] - '2'), 0, 0}, 0.25f, true, true);
        object.AddComponent<ContactRecorder>().journal = journal;
    }
}

class StepReportOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(StepReportOrder, StepReturnsReportsByColliderAgeAndCallsNoHook) {
    testing_support::TestWorld world;
    std::vector<std::string> journal;
    Build(world.Scene(), GetParam().creation, &journal);

    const std::vector<ContactReport> reports = PhysicsWorld::Of(world.Engine()).Step(STEP);
    std::vector<std::string> names;
    for (const ContactReport& r : reports) {
        ASSERT_TRUE(r.a && r.b);
        EXPECT_TRUE(r.trigger);
        EXPECT_LT(r.a->InstanceId(), r.b->InstanceId()) << "the older collider comes first";
        names.push_back(r.a->GetSceneObject().Name() + "-" + r.b->GetSceneObject().Name());
    }
    EXPECT_EQ(names, GetParam().reports);
    EXPECT_TRUE(journal.empty()) << "the step itself delivers nothing";
    EXPECT_TRUE(PhysicsWorld::Of(world.Engine()).Step(STEP).empty()) << "a lasting overlap begins once";
}

TEST_P(StepReportOrder, FixedStepDeliversEachReportToBothSidesInTheStepsOrder) {
    testing_support::TestWorld world;
    std::vector<std::string> journal;
    Build(world.Scene(), GetParam().creation, &journal);

    PhysicsWorld::Of(world.Engine()).FixedStep(STEP);
    EXPECT_EQ(journal, GetParam().deliveries);
}

INSTANTIATE_TEST_SUITE_P(Orders, StepReportOrder, ::testing::ValuesIn(ORDER_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A report names colliders by reference: one destroyed after the step reads as missing, and the
// world no longer holds it, so delivery leaves the report out.
TEST(StepReport, ReportOfAColliderDestroyedAfterTheStepIsNotDelivered) {
    testing_support::TestWorld world;
    std::vector<std::string> journal;
    Build(world.Scene(), {"Zone", "S1", "S2"}, &journal);
    PhysicsWorld& physics = PhysicsWorld::Of(world.Engine());

    const std::vector<ContactReport> reports = physics.Step(STEP);
    ASSERT_EQ(reports.size(), 2u);
    Collider& first = *reports[0].b.Get();
    Destroy(first.GetSceneObject());
    EXPECT_FALSE(physics.Holds(first));
    ContactDelivery::Deliver(physics, reports);
    EXPECT_EQ(journal, (std::vector<std::string>{"Zone<-S2", "S2<-Zone"}));
}

}  // namespace
