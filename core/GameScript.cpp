#include "core/GameScript.h"

#include "core/DynamicData.h"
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
    // A level entered directly, without the menu before it, starts up as the menu would (the save
    // with the player's guns, settings and tutorial state), only without the title screen.
    DynamicData* data = DynamicData::Instance();
    const bool direct = data && !data->isInit;
    bool started = true;
    if (direct) {
        started = app.StartUp();
    } else {
        app.Init();
        started = app.isConfigLoaded();
    }
    // Without the configuration there is nothing to play (no guns, no enemy hit points): the
    // start-up has logged why and the program is closing.
    if (!started) return;
    app.CreateScene();
    if (direct && started) data->isInit = true;
    lastUpdateTime = engine::Time::time();
}

void GameScript::Update() {
    // Scaled game time: the battle stands still while time is stopped.
    deltaTime += engine::Time::deltaTime();
    GameApp::GetInstance().Loop(deltaTime);
    deltaTime = 0.f;
}

}  // namespace Rotmarch
