#pragma once
// The hurt overlay in front of the camera: a splash appears at the given opacity and fades out
// at half an opacity unit per second, then the overlay switches itself off.
#include <string>

#include "engine/core/Component.h"

namespace Rotmarch {

class ScreenBloodScript : public engine::Component {
    ENGINE_COMPONENT(ScreenBloodScript)
public:
    static void Describe(engine::Describer& d);

    void NewBlood(float alpha);
    float Alpha() const { return alpha; }

    void Start() override;
    void Update() override;

    float scrollSpeed = 1.f;
    std::string alphaPropertyName = "_Alpha";

private:
    float alpha = 0.f;
    float deltaTime = 0.f;
};

}  // namespace Rotmarch
