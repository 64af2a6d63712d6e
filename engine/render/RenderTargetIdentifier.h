#pragma once
// Names an image that render commands read or write: a camera's colour target (by the camera's
// instance id) or a temporary target (by its name's id, see RenderTargetNames).
#include <ostream>
#include <string_view>

#include "engine/render/RenderTargetNames.h"

namespace engine {

struct RenderTargetIdentifier {
    enum class Kind { None, CameraColor, Temporary };

    Kind kind = Kind::None;
    int cameraId = 0;  // CameraColor: the camera's instance id
    int nameId = 0;    // Temporary: the id of its name

    static RenderTargetIdentifier CameraColor(int cameraId) { return {Kind::CameraColor, cameraId, 0}; }
    static RenderTargetIdentifier Temporary(int nameId) { return {Kind::Temporary, 0, nameId}; }
    static RenderTargetIdentifier Temporary(std::string_view name) { return Temporary(RenderTargetNames::IdOf(name)); }

    bool operator==(const RenderTargetIdentifier&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RenderTargetIdentifier& id) {
    switch (id.kind) {
        case RenderTargetIdentifier::Kind::None: return out << "none";
        case RenderTargetIdentifier::Kind::CameraColor: return out << "camera " << id.cameraId;
        case RenderTargetIdentifier::Kind::Temporary: return out << RenderTargetNames::NameOf(id.nameId);
    }
    return out;
}

}  // namespace engine
