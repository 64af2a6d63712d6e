#pragma once
// The player's tuning: health, damage, the dash and its charges. Authored; nothing writes it at
// run time. No value may be below 0.
#include "engine/core/DataAsset.h"
#include "engine/core/TypeRegistry.h"

class PlayerData : public engine::DataAsset {
public:
    static void DeclareFields(engine::FieldDeclarer<PlayerData>& fields) {
        // Lifetime options
        fields.Add("initialHp", &PlayerData::initialHp).Min(0);
        fields.Add("damage", &PlayerData::damage).Min(0);
        // Dash options
        fields.Add("stopDashWhenCollidingWithEnvironment", &PlayerData::stopDashWhenCollidingWithEnvironment);
        fields.Add("dashForce", &PlayerData::dashForce).Min(0);
        fields.Add("afterDashForce", &PlayerData::afterDashForce).Min(0);
        fields.Add("maxDashDistance", &PlayerData::maxDashDistance).Min(0);
        // Charge options
        fields.Add("areChargesUsed", &PlayerData::areChargesUsed);
        fields.Add("initialNumberOfCharges", &PlayerData::initialNumberOfCharges).Min(0);
        fields.Add("chargeRegenerationTime", &PlayerData::chargeRegenerationTime).Min(0);
    }

    // The upper bound of the player's health when healed.
    float InitialHp() const { return initialHp; }
    // Damage dealt to an actor touched while invincible.
    float Damage() const { return damage; }
    // A dash ends as soon as the character's body collides with a solid collider.
    bool StopDashWhenCollidingWithEnvironment() const { return stopDashWhenCollidingWithEnvironment; }
    // Impulse of a dash aimed at more than 0.3 of the maximum distance.
    float DashForce() const { return dashForce; }
    // Impulse at the end of a dash aimed at the full maximum distance.
    float AfterDashForce() const { return afterDashForce; }
    // Largest distance of the aim point from its origin; dash lengths are measured against it.
    float MaxDashDistance() const { return maxDashDistance; }
    // Dashes need and spend charges.
    bool AreChargesUsed() const { return areChargesUsed; }
    // Charges at the start of a level and the most the player can hold.
    int InitialNumberOfCharges() const { return initialNumberOfCharges; }
    // Seconds of scaled game time between two regenerated charges.
    float ChargeRegenerationTime() const { return chargeRegenerationTime; }

private:
    float initialHp = 1.0f;
    float damage = 1.0f;
    bool stopDashWhenCollidingWithEnvironment = false;
    float dashForce = 50.0f;
    float afterDashForce = 10.0f;
    float maxDashDistance = 10.0f;
    bool areChargesUsed = true;
    int initialNumberOfCharges = 5;
    float chargeRegenerationTime = 1.0f;
};
