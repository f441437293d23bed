#include "battle/InputController.h"

#include "battle/GameScene.h"
#include "core/GameApp.h"
#include "engine/render/Window.h"

namespace Rotmarch {

InputController::InputController() = default;

void InputController::Init() {
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    Init(scene, scene ? scene->GetPlayer() : nullptr);
}

void InputController::Init(GameScene* scene, Player* p) {
    thumbCenter = {kNowhere, kNowhere};
    // 100 pixels on a 1280-wide screen, in whole-pixel arithmetic.
    thumbRadius = static_cast<float>((engine::Screen::width() * 100) / 1280);
    shootThumbCenter = {kNowhere, kNowhere};
    thumbCenterToScreen = thumbCenter;
    shootThumbCenterToScreen = shootThumbCenter;
    lastShootTouch = shootThumbCenter;
    lastTouch = {};
    gameScene = scene;
    player = p;
    enableMoveInput = enableTurningAround = enableShootingInput = true;
}

}  // namespace Rotmarch
