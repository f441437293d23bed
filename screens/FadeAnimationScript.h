#pragma once
// The full-screen fade to black and back, on an overlay in each scene. It runs on real time, so
// fades also run while game time is stopped, and calls one callback when a fade ends. A fade in
// progress also keeps the back key and the pause button away.
//
// The overlay's colour is its material's colour property colorPropertyName; only alpha moves.
#include <string>

#include "core/Delegates.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
}

namespace Rotmarch {

class FadeAnimationScript : public engine::Component {
    ENGINE_COMPONENT(FadeAnimationScript)
public:
    static void Describe(engine::Describer& d);

    // The fader of the current scene; null before any fader has started or once its scene is gone.
    static FadeAnimationScript* GetInstance();

    engine::Color startColor{0, 0, 0, 1};
    engine::Color endColor{0, 0, 0, 0};
    float animationSpeed = 0.5f;  // alpha per second of real time
    bool enableAlphaAnimation = false;
    engine::Color initColor{0, 0, 0, 1};  // the overlay when the fader starts
    std::string colorPropertyName = "_TintColor";
    float deltaTime = 0.f;
    float startTime = 0.f;
    NoneParamDelegate fadeBlackCallBack;

    // Transparent to black (the picture goes dark).
    void FadeInBlack(NoneParamDelegate callback);
    void FadeInBlack(float time, NoneParamDelegate callback);
    void FadeInBlack(float time);
    // Black to transparent (the picture comes back).
    void FadeOutBlack(float time, NoneParamDelegate callback);
    void FadeOutBlack();
    void StartFade(engine::Color start, engine::Color end);
    void StartFade(engine::Color start, engine::Color end, float time);
    bool FadeOutComplete() const;
    bool FadeInComplete() const;

    // The overlay's colour now (the colour last set when there is no overlay material).
    engine::Color overlayColor() const;

    void Start() override;
    void LateUpdate() override;

private:
    void SetSpeedFromTime(float time);
    engine::Material* OverlayMaterial() const;
    void SetOverlayColor(engine::Color c);

    engine::Color shownColor_{0, 0, 0, 1};  // what the overlay shows; initColor from the start on
};

}  // namespace Rotmarch
