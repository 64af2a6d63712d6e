// The actor registry: filing by side, the order of sides, and missing actors left out.
#include <gtest/gtest.h>

#include "Ingame/AI/ActorManager.h"
#include "TestActor.h"
#include "support/TestWorld.h"

using Ingame::ActorSide;
using Ingame::AI::ActorManager;
using ingame_tests::TestActor;

namespace {

using NameList = std::vector<std::string>;

class ActorManagerTest : public ::testing::Test {
protected:
    testing_support::TestWorld world;
    // Comes after the world it is added to. The tests that use this fixture share no registry, as
    // each gets a new world.
    ActorManager& registry = world.Add<ActorManager>("Registry");

    // An actor that is not started yet, so that only the test registers it.
    TestActor& Actor(const std::string& name, ActorSide side) {
        TestActor& actor = world.Add<TestActor>(name);
        // The side has to be set before the actor starts, because it registers itself under the
        // side it has at that moment.
        actor.side = side;
        return actor;
    }
    // Turns the actors into names in the order given, so a comparison also catches wrong order and
    // duplicates.
    static std::vector<std::string> Names(const ActorManager::Actors& actors) {
        std::vector<std::string> names;
        for (const auto& actor : actors) names.push_back(actor->Name());
        return names;
    }
};

TEST_F(ActorManagerTest, EmptyRegistryAnswersEmptyArraysAndNoArrayOnlyForNoArray) {
    EXPECT_EQ(ActorManager::Instance(), &registry);
    // No list at all gives no list back, while a list without sides gives an empty one. Callers
    // can tell the two apart.
    const auto none = registry.GetActorsOfTypes(std::nullopt);
    EXPECT_FALSE(none.has_value());
    const auto fromEmpty = registry.GetActorsOfTypes(std::vector<ActorSide>{});
    ASSERT_TRUE(fromEmpty.has_value());
    EXPECT_TRUE(fromEmpty->empty());
    const auto fromSides = registry.GetActorsOfTypes(std::vector<ActorSide>{ActorSide::Enemy, ActorSide::Player});
    ASSERT_TRUE(fromSides.has_value());
    EXPECT_TRUE(fromSides->empty());
    // The argument names the sides to leave out, so an empty one asks for every actor; the result
    // is empty here because none is registered.
    EXPECT_TRUE(registry.GetOppositeActors({}).empty());
}

TEST_F(ActorManagerTest, RegisteringTwiceOrNothingChangesNothing) {
    TestActor& enemy = Actor("Enemy", ActorSide::Enemy);
    registry.AddEnemy(&enemy);
    registry.AddEnemy(&enemy);
    registry.AddEnemy(nullptr);
    EXPECT_EQ(Names(registry.GetOppositeActors({})), NameList{"Enemy"});
}

TEST_F(ActorManagerTest, OppositeActorsGroupBySideInFirstRegistrationOrder) {
    TestActor& first = Actor("Enemy1", ActorSide::Enemy);
    TestActor& player = Actor("Player", ActorSide::Player);
    TestActor& friendly = Actor("Alie", ActorSide::Alie);
    TestActor& second = Actor("Enemy2", ActorSide::Enemy);
    TestActor& neutral = Actor("Neutral", ActorSide::Neutral);
    // AddEnemy takes actors of any side, whatever its name says, and files each under its own.
    for (TestActor* a : {&first, &player, &friendly, &second, &neutral}) registry.AddEnemy(a);

    // Sides come in the order in which their first actor was registered. Enemy2 came fourth but is
    // listed second, because its side was opened by Enemy1.
    EXPECT_EQ(Names(registry.GetOppositeActors({})), (NameList{"Enemy1", "Enemy2", "Player", "Alie", "Neutral"}));
    EXPECT_EQ(Names(registry.GetOppositeActors({ActorSide::Player})), (NameList{"Enemy1", "Enemy2", "Alie", "Neutral"}));
    EXPECT_EQ(Names(registry.GetOppositeActors({ActorSide::Enemy, ActorSide::Neutral})), (NameList{"Player", "Alie"}));
}

TEST_F(ActorManagerTest, PlayerSideGivesTheEnemiesInRegistrationOrder) {
    // Registered first, so the player would head the list if its side were not left out.
    registry.AddEnemy(&Actor("Player", ActorSide::Player));
    for (const char* name : {"A", "B", "C"}) registry.AddEnemy(&Actor(name, ActorSide::Enemy));
    EXPECT_EQ(Names(registry.GetOppositeActors({ActorSide::Player})), (NameList{"A", "B", "C"}));
}

TEST_F(ActorManagerTest, SideAskedTwiceGivesItsActorsTwice) {
    registry.AddEnemy(&Actor("A", ActorSide::Enemy));
    registry.AddEnemy(&Actor("P", ActorSide::Player));
    registry.AddEnemy(&Actor("B", ActorSide::Enemy));
    // Sides are answered one by one as they are asked, without removing duplicates, so two actors
    // asked for twice make four entries.
    const auto actors = registry.GetActorsOfTypes(std::vector<ActorSide>{ActorSide::Enemy, ActorSide::Enemy});
    ASSERT_TRUE(actors.has_value());
    EXPECT_EQ(Names(*actors), (NameList{"A", "B", "A", "B"}));
    const auto mixed = registry.GetActorsOfTypes(std::vector<ActorSide>{ActorSide::Player, ActorSide::Enemy});
    EXPECT_EQ(Names(*mixed), (NameList{"P", "A", "B"})) << "in the order of the sides asked";
}

TEST_F(ActorManagerTest, DestroyedActorsAreLeftOutButKeepTheirSidesPlace) {
    TestActor& doomed = Actor("Doomed", ActorSide::Alie);
    registry.AddEnemy(&doomed);
    registry.AddEnemy(&Actor("Enemy", ActorSide::Enemy));
    // The frame stepped after this lets the destruction take effect before the registry is asked
    // again.
    engine::Destroy(doomed.GetSceneObject());
    world.StepFrame();

    EXPECT_EQ(Names(registry.GetOppositeActors({})), NameList{"Enemy"});
    EXPECT_TRUE(registry.GetActorsOfTypes(std::vector<ActorSide>{ActorSide::Alie})->empty());
    // The side Alie keeps its entry, and with it its place before Enemy.
    registry.AddEnemy(&Actor("Newcomer", ActorSide::Alie));
    EXPECT_EQ(Names(registry.GetOppositeActors({})), (NameList{"Newcomer", "Enemy"}));
}

TEST_F(ActorManagerTest, EveryActorRegistersItselfAtStartUnderItsOwnSide) {
    // Each pass uses another side, so actors from earlier passes are filed elsewhere and each
    // answer holds just the new one.
    for (ActorSide side : {ActorSide::Enemy, ActorSide::Alie, ActorSide::Player, ActorSide::Neutral}) {
        TestActor& actor = Actor("Actor" + std::to_string(static_cast<int>(side)), side);
        EXPECT_TRUE(registry.GetActorsOfTypes(std::vector<ActorSide>{side})->empty()) << "not before its start";
        // The actor starts during this frame and registers itself then, with no call to AddEnemy
        // from the test.
        world.StepFrame();
        EXPECT_EQ(Names(*registry.GetActorsOfTypes(std::vector<ActorSide>{side})), NameList{actor.Name()});
    }
}

TEST(ActorStatsWithoutRegistry, WarnsAndCarriesOn) {
    // Builds its own world instead of using the fixture, which would add a registry. The actor
    // finds none when it starts, and a warning in the log is all that comes of it.
    testing_support::TestWorld world;
    world.Add<TestActor>("Lonely");
    world.StepFrame();
    EXPECT_TRUE(world.LogContains(engine::LogType::Warning, "has no ActorManager"));
}

}  // namespace
