/*
 * Swaps a bullet between two looks. The template look is read from the renderers on creation, a
 * reflection by the player overwrites it, and disabling the object writes it back. The link to the
 * bullet's event is made at start and cut on destruction, so it outlasts a disable.
 */
#include "Ingame/Graphics/VFX/BulletSkinChanger.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace Ingame::Graphics::VFX {

void BulletSkinChanger::OnCreate() {
    _bullet = GetComponent<Bullet>();
    // Must be read before ApplyReflectionSkin can run; otherwise the reflected look would be saved
    // as the template and never undone.
    if (bulletMeshRenderer) _templateSkin = bulletMeshRenderer->GetMaterial();
    if (bulletTrailRenderer) {
        _templateTrailStart = bulletTrailRenderer->StartColor();
        _templateTrailEnd = bulletTrailRenderer->EndColor();
        _templateTrailWidth = bulletTrailRenderer->Width();
    }
    if (reflectLook) reflectLook->GetSceneObject().SetActive(false);
}

void BulletSkinChanger::OnStart() {
    if (_bullet) _onReflect = _bullet->OnReflect.Subscribe(this, &BulletSkinChanger::ChangeAppearance);
}

void BulletSkinChanger::OnDisable() { ApplyTemplateSkin(); }

void BulletSkinChanger::OnDestroy() { _onReflect.Disconnect(); }

void BulletSkinChanger::ChangeAppearance(Bullet::ReflectionType reflectionType) {
    if (reflectionType == Bullet::ReflectionType::Player) ApplyReflectionSkin();
}

void BulletSkinChanger::ApplyReflectionSkin() {
    if (bulletMeshRenderer) bulletMeshRenderer->SetMaterial(reflectSkin.Get());
    if (bulletTrailRenderer) {
        bulletTrailRenderer->SetStartColor(reflectTrailColor);
        bulletTrailRenderer->SetEndColor(reflectTrailColor);
        // At 0 the width is left alone, while both colours still change.
        if (reflectTrailWidth > 0.0f) bulletTrailRenderer->SetWidth(reflectTrailWidth);
    }
    if (reflectLook) reflectLook->GetSceneObject().SetActive(true);
}

void BulletSkinChanger::ApplyTemplateSkin() {
    // Runs on every disable, reflected or not; without a reflection it writes back the values
    // already there.
    if (bulletMeshRenderer) bulletMeshRenderer->SetMaterial(_templateSkin.Get());
    if (bulletTrailRenderer) {
        bulletTrailRenderer->SetStartColor(_templateTrailStart);
        bulletTrailRenderer->SetEndColor(_templateTrailEnd);
        bulletTrailRenderer->SetWidth(_templateTrailWidth);
    }
    if (reflectLook) reflectLook->GetSceneObject().SetActive(false);
}

}  // namespace Ingame::Graphics::VFX
