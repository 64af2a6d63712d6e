#include "engine/core/EngineContext.h"

#include "engine/core/Assert.h"
#include "engine/core/Random.h"

namespace engine {

EngineContext::Claim*& EngineContext::Top() {
    thread_local Claim* top = nullptr;
    return top;
}

EngineContext::EngineContext() : _random(std::make_unique<RandomState>()) {}

EngineContext::~EngineContext() {
    RIPOSTE_ASSERT(_liveObjects == 0, "an object outlived its engine's context");
    // A claim may not outlive its context: nothing must make a context current that is gone.
    for (Claim* claim = Top(); claim;) {
        Claim* below = claim->below;
        RIPOSTE_ASSERT(claim->context != this, "a context went away while it was claimed");
        if (claim->context == this) Unlink(*claim);
        claim = below;
    }
}

EngineContext& EngineContext::Default() {
    // Never destroyed: objects made outside every engine may be freed during the program's exit,
    // after any static of ours would be gone.
    static EngineContext* const context = new EngineContext();
    return *context;
}

EngineContext& EngineContext::Unclaimed() {
    EngineContext& context = Default();
    if (!Top()) CurrentSlot() = &context;
    return context;
}

void EngineContext::Stand(Claim& claim, EngineContext& context) {
    claim.context = &context;
    claim.below = Top();
    claim.above = nullptr;
    if (claim.below) claim.below->above = &claim;
    Top() = &claim;
    CurrentSlot() = &context;
}

void EngineContext::Unlink(Claim& claim) {
    if (!claim.context) return;
    if (claim.below) claim.below->above = claim.above;
    if (claim.above) {
        claim.above->below = claim.below;
    } else {
        Top() = claim.below;
    }
    claim = Claim{};
    CurrentSlot() = Top() ? Top()->context : nullptr;
}

EngineContext::Hold::Hold(EngineContext& context) : _context(context) { Stand(_life, context); }

void EngineContext::Hold::BeginRelease() {
    if (!_teardown.context) Stand(_teardown, _context);
}

EngineContext::Hold::~Hold() {
    Unlink(_teardown);
    Unlink(_life);
}

}  // namespace engine
