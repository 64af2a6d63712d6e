#pragma once
// An actor of any side for tests: records the damage and healing it is given.
#include <vector>

#include "Ingame/ActorStats.h"
#include "engine/core/FieldValue.h"
#include "engine/core/TypeRegistry.h"

namespace ingame_tests {

class TestActor : public Ingame::ActorStats {
public:
    static void DeclareFields(engine::FieldDeclarer<TestActor>& fields) { fields.Add("side", &TestActor::side); }

    Ingame::ActorSide side = Ingame::ActorSide::Enemy;
    std::vector<float> damageTaken;

    Ingame::ActorSide ActorSide() const override { return side; }
    float CurrentHp() const override { return 1.0f; }
    float CurrentDamage() const override { return 1.0f; }
    bool IsInvincible() const override { return false; }
    void TakeDamage(float amountOfDamage) override { damageTaken.push_back(amountOfDamage); }
    void Heal(float) override {}
};

}  // namespace ingame_tests
