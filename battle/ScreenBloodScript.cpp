/*
 * Shows a splash by enabling the renderer, then writes a falling alpha to its material. Start
 * hides the overlay, and NewBlood brings it back.
 */
#include "battle/ScreenBloodScript.h"

#include <algorithm>

#include "engine/core/FieldTraits.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ScreenBloodScript)

void ScreenBloodScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("scrollSpeed", &ScreenBloodScript::scrollSpeed);
    d.Field("alphaPropertyName", &ScreenBloodScript::alphaPropertyName);
    d.Method("NewBlood", &ScreenBloodScript::NewBlood);
}

void ScreenBloodScript::Start() {
    if (auto* r = GetComponent<engine::Renderer>()) {
        if (auto m = r->sharedMaterial()) alpha = m->GetFloat(alphaPropertyName);
        r->SetEnabled(false);
    }
}

void ScreenBloodScript::NewBlood(float a) {
    if (auto* r = GetComponent<engine::Renderer>()) r->SetEnabled(true);
    // A new splash replaces what is left of the old one rather than adding to it. The clamped
    // value reaches the material at the next step of Update.
    alpha = std::clamp(a, 0.f, 1.f);
}

void ScreenBloodScript::Update() {
    deltaTime += engine::Time::deltaTime();
    if (deltaTime < 0.03f) return;
    // A step of 0.04 s takes off 0.02, so a full splash lasts about 2 s.
    alpha -= deltaTime * 0.5f;
    if (auto* r = GetComponent<engine::Renderer>()) {
        if (alpha <= 0.f) r->SetEnabled(false);
        if (auto m = r->material()) m->SetFloat(alphaPropertyName, alpha);
    }
    deltaTime = 0.f;
}

}  // namespace Rotmarch
