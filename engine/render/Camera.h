#pragma once
// The camera the scene is drawn from, as data: a perspective projection and a background colour.
// The scene's main camera is the first enabled camera marked `isMain` (the game looks it up; the
// window's backend draws from it).
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Scene;

class Camera : public Component {
public:
    static void DeclareFields(FieldDeclarer<Camera>& fields);

    // The main camera of `scene`: null when it has none (callers say so in their own words).
    static Camera* Main(const Scene& scene);

    bool IsMain() const { return isMain; }
    void SetMain(bool value) { isMain = value; }
    // Vertical, in degrees.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float value) { fieldOfView = value; }
    float NearClip() const { return nearClip; }
    float FarClip() const { return farClip; }
    ColorRGBA BackgroundColor() const { return backgroundColor; }

protected:
    void OnEnable() override;

private:
    bool isMain = true;
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    ColorRGBA backgroundColor = ColorRGBA(0.12f, 0.13f, 0.16f, 1.0f);
};

}  // namespace engine
