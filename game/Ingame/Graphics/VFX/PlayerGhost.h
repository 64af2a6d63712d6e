#pragma once
// One afterimage of the dash. Each time the pool hands it out it stays visible for timeToLive
// seconds of scaled game time, then hides its own object until its next turn.
#include "Support/PoolObject.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace Ingame::Graphics::VFX {

class PlayerGhost : public Support::PoolObject {
public:
    static void DeclareFields(engine::FieldDeclarer<PlayerGhost>& fields) { fields.Add("timeToLive", &PlayerGhost::timeToLive).Min(0); }

    // Hides the afterimage `ttl` seconds of scaled game time from now.
    void Destroy(float ttl);
    void OnObjectReuse() override;

protected:
    void OnDrawGuides(engine::Guides& guides) override;

private:
    engine::Routine DeactivationDelayRoutine(float ttl);

    float timeToLive = 0.3f;
};

}  // namespace Ingame::Graphics::VFX
