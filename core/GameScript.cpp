#include "core/GameScript.h"

#include "core/GameApp.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Time.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(GameScript)

void GameScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void GameScript::Start() {
    engine::Debug::Log("start");
    GameApp& app = GameApp::GetInstance();
    app.Init();
    app.CreateScene();
    lastUpdateTime = engine::Time::time();
}

void GameScript::Update() {
    // Scaled game time: the battle stands still while time is stopped.
    deltaTime += engine::Time::deltaTime();
    GameApp::GetInstance().Loop(deltaTime);
    deltaTime = 0.f;
}

}  // namespace Rotmarch
