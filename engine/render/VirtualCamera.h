#pragma once
// A place to look from. The main camera shows the enabled virtual camera of highest priority; among
// equal priorities, the one enabled last. A CameraNoise on the same object shakes its view.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class CameraNoise;

class VirtualCamera : public Component {
public:
    static void DeclareFields(FieldDeclarer<VirtualCamera>& fields) {
        fields.Add("priority", &VirtualCamera::priority);
        fields.Add("fieldOfView", &VirtualCamera::fieldOfView).Range(1, 179);
    }

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    float FieldOfView() const { return fieldOfView; }
    // The noise component on this object; null when it has none.
    CameraNoise* Noise() const;
    // Grows each time a virtual camera is enabled: the later one wins a tie.
    std::uint64_t ActivationOrder() const { return _activationOrder; }

protected:
    void OnEnable() override;

private:
    int priority = 10;
    float fieldOfView = 60.0f;
    std::uint64_t _activationOrder = 0;
};

}  // namespace engine
