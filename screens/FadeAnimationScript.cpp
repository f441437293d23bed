/*
 * Moves the overlay's alpha from one end to the other in real time and runs a callback at the end.
 * The fade calls only set colours, speed and the running flag; LateUpdate does the moving, reading
 * the alpha back from the overlay at each step. Start makes this fader the one GetInstance
 * returns, so callers look it up when needed and handle null.
 */
#include "screens/FadeAnimationScript.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(FadeAnimationScript)

namespace {
// A function-local static is built on first use, so it does not depend on the order in which files
// initialise their globals.
engine::Ref<FadeAnimationScript>& Current() {
    static engine::Ref<FadeAnimationScript> current;
    return current;
}
// Shortest step in seconds that LateUpdate acts on.
constexpr float kMinStep = 0.01f;
const engine::Color kClearBlack{0, 0, 0, 0};
const engine::Color kBlack{0, 0, 0, 1};
}  // namespace

void FadeAnimationScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("startColor", &FadeAnimationScript::startColor);
    d.Field("endColor", &FadeAnimationScript::endColor);
    d.Field("animationSpeed", &FadeAnimationScript::animationSpeed);
    d.Field("initColor", &FadeAnimationScript::initColor);
    d.Field("colorPropertyName", &FadeAnimationScript::colorPropertyName);
}

FadeAnimationScript* FadeAnimationScript::GetInstance() {
    return Current().get();
}

engine::Material* FadeAnimationScript::OverlayMaterial() const {
    auto* renderer = GetComponent<engine::Renderer>();
    return renderer ? renderer->material().get() : nullptr;
}

engine::Color FadeAnimationScript::overlayColor() const {
    engine::Material* m = OverlayMaterial();
    return m ? m->GetColor(colorPropertyName) : shownColor_;
}

void FadeAnimationScript::SetOverlayColor(engine::Color c) {
    // Kept here as well: without an overlay to show it, fades still run their time and call back.
    shownColor_ = c;
    if (engine::Material* m = OverlayMaterial()) m->SetColor(colorPropertyName, c);
}

void FadeAnimationScript::Start() {
    Current() = this;
    if (!GetComponent<engine::Renderer>())
        engine::Debug::LogError(engine::Str("FadeAnimationScript on '", gameObject()->Path(),
                                            "': no renderer to fade; fades still time out and call back"));
    SetOverlayColor(initColor);
    startTime = engine::Time::realtimeSinceStartup();
}

void FadeAnimationScript::SetSpeedFromTime(float time) {
    // A fade of duration 0 keeps the speed it had.
    if (time != 0.f) animationSpeed = 1.f / time;
}

// Without a time the fade runs at the speed already set; the default 0.5 takes 2 s.
void FadeAnimationScript::FadeInBlack(NoneParamDelegate callback) {
    fadeBlackCallBack = std::move(callback);
    StartFade(kClearBlack, kBlack);
}

void FadeAnimationScript::FadeInBlack(float time, NoneParamDelegate callback) {
    fadeBlackCallBack = std::move(callback);
    StartFade(kClearBlack, kBlack);
    SetSpeedFromTime(time);
}

void FadeAnimationScript::FadeInBlack(float time) {
    StartFade(kClearBlack, kBlack);
    SetSpeedFromTime(time);
}

void FadeAnimationScript::FadeOutBlack(float time, NoneParamDelegate callback) {
    fadeBlackCallBack = std::move(callback);
    StartFade(kBlack, kClearBlack);
    SetSpeedFromTime(time);
}

void FadeAnimationScript::FadeOutBlack() {
    StartFade(kBlack, kClearBlack);
}

// Replaces a fade in progress: the overlay jumps to the start colour and timing begins anew.
void FadeAnimationScript::StartFade(engine::Color start, engine::Color end) {
    startColor = start;
    endColor = end;
    SetOverlayColor(start);
    enableAlphaAnimation = true;
    startTime = engine::Time::realtimeSinceStartup();
}

void FadeAnimationScript::StartFade(engine::Color start, engine::Color end, float time) {
    StartFade(start, end);
    SetSpeedFromTime(time);
}

// The exact comparisons here and in FadeInComplete hold because LateUpdate finishes on the end
// alpha itself, not on a sum near it.
bool FadeAnimationScript::FadeOutComplete() const {
    return overlayColor().a == 0.f;
}
bool FadeAnimationScript::FadeInComplete() const {
    return overlayColor().a == 1.f;
}

void FadeAnimationScript::LateUpdate() {
    const float now = engine::Time::realtimeSinceStartup();
    deltaTime = now - startTime;
    // startTime is left alone here, so short frames add up: two of 6 ms make one step of 12 ms.
    if (deltaTime < kMinStep) return;
    if (enableAlphaAnimation) {
        const float sign = endColor.a >= startColor.a ? 1.f : -1.f;
        const engine::Color current = overlayColor();
        float alpha = current.a + sign * animationSpeed * deltaTime;
        const float remaining = endColor.a - alpha;
        const float remainingSign = remaining >= 0.f ? 1.f : -1.f;
        // The end is passed when the remaining distance points against the direction. Fading in at
        // 3.33 per second from 0.95, a step of 0.03 s gives 1.05; the remainder of -0.05 ends the
        // fade, and alpha becomes exactly 1.
        if (remainingSign != sign) {
            // Marked over before the callback runs, so the callback may start the next fade.
            enableAlphaAnimation = false;
            // Read before the callback, which may start another fade and overwrite endColor.
            const float endAlpha = endColor.a;
            if (fadeBlackCallBack) {
                // Runs a copy, because the callback may assign fadeBlackCallBack while it is still
                // executing, as a fade back out with its own callback does.
                NoneParamDelegate cb = fadeBlackCallBack;
                cb();
            }
            alpha = endAlpha;
        }
        SetOverlayColor({current.r, current.g, current.b, alpha});
    }
    // The next step counts from this frame, also while no fade is running.
    startTime = now;
    deltaTime = 0.f;
}

}  // namespace Rotmarch
