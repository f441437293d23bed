#pragma once
// Components that keep an effect turned towards the viewer, plus two time markers that effects
// carry without further effect.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace Rotmarch {

// Turns its object to look at the main camera (taken when it starts), at most every 0.02 s.
class LookAtCameraScript : public engine::Component {
    ENGINE_COMPONENT(LookAtCameraScript)
public:
    static void Describe(engine::Describer& d);

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> cameraTransform;
    float lastUpdateTime = 0.f;
};

// Notes the time at most every 0.02 s; `animationName` is kept for the data but not played.
class PlayAnimationScript : public engine::Component {
    ENGINE_COMPONENT(PlayAnimationScript)
public:
    static void Describe(engine::Describer& d);

    void Update() override;

    std::string animationName;

private:
    float lastUpdateTime = 0.f;
};

// Notes when it started; nothing else.
class ScreenDirection : public engine::Component {
    ENGINE_COMPONENT(ScreenDirection)
public:
    static void Describe(engine::Describer& d);

    void Start() override;

private:
    float startTime = 0.f;
};

}  // namespace Rotmarch
