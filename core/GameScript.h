#pragma once
// The level scene's entry, on the object "GameApp": sets up the application object and the
// level's battle scene, then drives the battle once per frame with that frame's game time.
#include "engine/core/Component.h"

namespace Rotmarch {

class GameScript : public engine::Component {
    ENGINE_COMPONENT(GameScript)
public:
    static void Describe(engine::Describer& d);

    float lastUpdateTime = 0.f;
    float deltaTime = 0.f;

    void Start() override;
    void Update() override;
};

}  // namespace Rotmarch
