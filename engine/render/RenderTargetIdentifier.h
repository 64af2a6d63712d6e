#pragma once
// Names an image that render commands read or write: a camera's colour target (by the camera's
// instance id) or a temporary target (by its name).
#include <ostream>
#include <string>

namespace engine {

struct RenderTargetIdentifier {
    enum class Kind { None, CameraColor, Temporary };

    Kind kind = Kind::None;
    int cameraId = 0;  // CameraColor: the camera's instance id
    std::string name;  // Temporary: the name it was got by

    static RenderTargetIdentifier CameraColor(int cameraId) { return {Kind::CameraColor, cameraId, {}}; }
    static RenderTargetIdentifier Temporary(std::string name) { return {Kind::Temporary, 0, std::move(name)}; }

    bool operator==(const RenderTargetIdentifier&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const RenderTargetIdentifier& id) {
    switch (id.kind) {
        case RenderTargetIdentifier::Kind::None: return out << "none";
        case RenderTargetIdentifier::Kind::CameraColor: return out << "camera " << id.cameraId;
        case RenderTargetIdentifier::Kind::Temporary: return out << id.name;
    }
    return out;
}

}  // namespace engine
