#pragma once
// A trigger volume around an enemy that reports every actor entering it to the enemy's sight.
// Only the moment of entry counts; staying and leaving are not reported.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::AI {

class AiSight;

class AiDetectionArea : public engine::Component {
public:
    // A present sight is stored; a missing one leaves the current sight as it is.
    void SetOriginSight(AiSight* sight);
    AiSight* OriginSight() const { return _origin.Get(); }

protected:
    // Makes the collider of its own object a trigger.
    void OnCreate() override;
    // An entering collider whose own object carries an actor record is reported to the sight.
    void OnTriggerEntry(engine::Collider& other) override;
    // In red, the outline of its collider.
    void OnDrawGuides(engine::Guides& guides) override;

private:
    engine::Ref<AiSight> _origin;
};

}  // namespace Ingame::AI
