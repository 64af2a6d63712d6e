#pragma once
// The look of a bullet the player has sent back: another body material and a trail of one colour,
// and, so that it reads as the player's at a glance and not only by its colour, a shape of its own
// shown over the body and a trail of another width. Surface bounces change nothing. A pooled
// bullet takes its template look back when it returns to the pool, so its next flight starts as
// an enemy's bullet again.
#include "Ingame/Bullet.h"
#include "engine/core/Event.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace Ingame::Graphics::VFX {

class BulletSkinChanger : public engine::Component {
public:
    static void DeclareFields(engine::FieldDeclarer<BulletSkinChanger>& fields) {
        fields.Add("reflectSkin", &BulletSkinChanger::reflectSkin);
        fields.Add("reflectTrailColor", &BulletSkinChanger::reflectTrailColor);
        fields.Add("bulletMeshRenderer", &BulletSkinChanger::bulletMeshRenderer);
        fields.Add("bulletTrailRenderer", &BulletSkinChanger::bulletTrailRenderer);
        fields.Add("reflectLook", &BulletSkinChanger::reflectLook);
        fields.Add("reflectTrailWidth", &BulletSkinChanger::reflectTrailWidth).Min(0);
    }

    // The handler of the bullet's reflections: only the player's changes the look.
    void ChangeAppearance(Bullet::ReflectionType reflectionType);
    // The reflected look; a missing renderer is skipped.
    void ApplyReflectionSkin();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ApplyTemplateSkin();

    engine::AssetRef<engine::Material> reflectSkin;
    engine::ColorRGBA reflectTrailColor = engine::ColorRGBA::White();  // both ends of the trail
    engine::Ref<engine::MeshRenderer> bulletMeshRenderer;              // may be missing
    engine::Ref<engine::TrailRenderer> bulletTrailRenderer;            // may be missing
    // An object of the bullet shown only in the reflected look (hidden on creation); may be missing.
    engine::Ref<engine::Transform> reflectLook;
    float reflectTrailWidth = 0.0f;  // of the reflected trail; 0 keeps the template's width

    engine::Ref<Bullet> _bullet;  // on the same object, found on creation
    engine::ScopedConnection _onReflect;
    // The template's look, taken on creation.
    engine::Ref<engine::Material> _templateSkin;
    engine::ColorRGBA _templateTrailStart;
    engine::ColorRGBA _templateTrailEnd;
    float _templateTrailWidth = 0.0f;
};

}  // namespace Ingame::Graphics::VFX
