/*
 * Paints a one-pixel texture in the current overlay colour and stretches it over the screen in the
 * GUI pass. StartFade stores a target and a colour change per second; OnGUI then moves the current
 * colour along by that rate and draws the box. SetScreenOverlayColor keeps the stored colour and
 * the texture in step. Awake makes the texture, and Start plays the fade set in the scene fields.
 */
#include "battle/CameraFadeScript.h"

#include <cmath>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/GUI.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(CameraFadeScript)

namespace {
engine::Color Add(engine::Color a, engine::Color b, float k) {
    return {a.r + b.r * k, a.g + b.g * k, a.b + b.b * k, a.a + b.a * k};
}
}  // namespace

void CameraFadeScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("startColor", &CameraFadeScript::startColor);
    d.Field("endColor", &CameraFadeScript::endColor);
    d.Field("duration", &CameraFadeScript::duration);
    d.Method("FadeOutBlack", &CameraFadeScript::FadeOutBlack);
    d.Method("FadeInBlack", &CameraFadeScript::FadeInBlack);
}

CameraFadeScript::~CameraFadeScript() = default;

CameraFadeScript* CameraFadeScript::GetInstance() {
    engine::GameObject* go = engine::GameObject::Find("CameraFade");
    return go ? go->GetComponent<CameraFadeScript>() : nullptr;
}

void CameraFadeScript::Awake() {
    m_FadeTexture = std::make_shared<engine::Texture>(1, 1);
    m_BackgroundStyle = std::make_unique<engine::GUIStyle>();
    m_BackgroundStyle->background = m_FadeTexture;
    m_FadeTexture->SetPixel(0, 0, m_CurrentScreenOverlayColor);
    m_FadeTexture->Apply();
}

void CameraFadeScript::Start() {
    SetScreenOverlayColor(startColor);
    StartFade(endColor, duration);
}

void CameraFadeScript::SetScreenOverlayColor(engine::Color c) {
    m_CurrentScreenOverlayColor = c;
    if (!m_FadeTexture) return;  // not awake yet: Awake paints the current colour
    m_FadeTexture->SetPixel(0, 0, c);
    m_FadeTexture->Apply();
}

void CameraFadeScript::StartFade(engine::Color target, float fadeDuration) {
    if (fadeDuration <= 0.f) {
        SetScreenOverlayColor(target);
        // Nothing left to fade: without this the next pass would step toward a stale target.
        m_TargetScreenOverlayColor = target;
        m_DeltaColor = {0, 0, 0, 0};
        return;
    }
    m_TargetScreenOverlayColor = target;
    const engine::Color& c = m_CurrentScreenOverlayColor;
    // The rate is the distance left divided by the time. From opaque black to clear over 3 s,
    // alpha changes by (0 - 1) / 3, about -0.33 per second.
    m_DeltaColor = {(target.r - c.r) / fadeDuration, (target.g - c.g) / fadeDuration,
                    (target.b - c.b) / fadeDuration, (target.a - c.a) / fadeDuration};
}

void CameraFadeScript::StartFade(engine::Color start, engine::Color end, float fadeDuration) {
    // The start colour goes in first because the other overload measures its rate from the current
    // colour.
    SetScreenOverlayColor(start);
    StartFade(end, fadeDuration);
}

void CameraFadeScript::FadeOutBlack() {
    StartFade({0, 0, 0, 1}, {0, 0, 0, 0}, 1.f);
}

void CameraFadeScript::FadeInBlack() {
    StartFade({0, 0, 0, 0}, {0, 0, 0, 1}, 1.f);
}

void CameraFadeScript::OnGUI() {
    if (!(m_CurrentScreenOverlayColor == m_TargetScreenOverlayColor)) {
        const float dt = engine::Time::deltaTime();
        // Alpha decides when the fade ends. With 0.01 left, a rate of -0.33 and a frame of 0.05 s,
        // the step of about 0.017 would overshoot, so the colour lands exactly on the target and
        // the comparison above stops further steps.
        if (std::abs(m_DeltaColor.a) * dt >
            std::abs(m_TargetScreenOverlayColor.a - m_CurrentScreenOverlayColor.a)) {
            SetScreenOverlayColor(m_TargetScreenOverlayColor);
            m_DeltaColor = {0, 0, 0, 0};
        } else {
            SetScreenOverlayColor(Add(m_CurrentScreenOverlayColor, m_DeltaColor, dt));
        }
    }
    // At zero alpha the box would be invisible, so drawing is skipped.
    if (m_CurrentScreenOverlayColor.a > 0.f && m_BackgroundStyle) {
        engine::GUI::SetDepth(m_FadeGUIDepth);
        engine::GUI::Box(
            {-10.f, -10.f, float(engine::Screen::width() + 10), float(engine::Screen::height() + 10)},
            *m_BackgroundStyle);
    }
}

}  // namespace Rotmarch
