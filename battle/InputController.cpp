#include "battle/InputController.h"

#include "battle/GameScene.h"
#include "core/GameApp.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/detail/InputState.h"
#include "engine/render/Window.h"
#include "screens/AdEmpty.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

using engine::CursorLockMode;
using engine::Input;

InputController::InputController() = default;

bool InputController::PlayRuns() const {
    if (!gameScene || gameScene->PlayingState() != PlayingState::GamePlaying) return false;
    if (engine::Time::timeScale() == 0.f) return false;
    // The advert manager's dialogs are not screens of the scene, but they stop play too.
    if (AdEmpty::PlayStopped()) return false;
    const UIMgr* screens = UIMgr::Existing();
    return !screens || !screens->PlayStopped();
}

bool InputController::UsesTouches() const {
    return Input::mouseAsTouch();
}

void InputController::UpdateMouseHold() {
    if (UsesTouches()) {
        // Fingers (or the mouse as one) need the pointer free.
        LetGoOfMouse();
        return;
    }
    const bool focused = engine::detail::InputFocused();
    const bool runs = PlayRuns();
    if (hadFocus && !focused) mouseLetGo = true;
    hadFocus = focused;
    if (runs && !playRan) {
        // Play goes on (or begins): the battle takes the mouse, even when the key or click that
        // resumed it is one that would let go.
        mouseLetGo = false;
    } else if (runs && focused) {
        if (Input::GetKeyDown(engine::Key::Escape))
            mouseLetGo = true;
        else if (Input::GetMouseButtonDown(1))
            mouseLetGo = !mouseLetGo;
    }
    playRan = runs;
    holdsMouse = runs && focused && !mouseLetGo;
    const CursorLockMode want = holdsMouse ? CursorLockMode::Locked : CursorLockMode::None;
    if (Input::lockState() != want) Input::SetLockState(want);
}

void InputController::LetGoOfMouse() {
    if (!holdsMouse) return;
    holdsMouse = false;
    Input::SetLockState(CursorLockMode::None);
}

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
