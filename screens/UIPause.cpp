/*
 * Holds a battle in its paused state while the player changes settings. RefreshPage remembers the
 * battle, pauses it and loads the controls; the change handlers write straight to the camera, the
 * progress model and the sound manager. Resume and Quit both set the battle playing and the time
 * scale back to 1, and each sets a flag. OnDestroy restores the time scale itself only when
 * neither flag is set, and saves the progress if there is a progress model.
 */
#include "screens/UIPause.h"

#include <cmath>

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/SoundManager.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/UIComplete.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIPause)

void UIPause::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("slider1", &UIPause::slider1);
    d.Field("text1", &UIPause::text1);
    d.Field("slider2", &UIPause::slider2);
    d.Field("text2", &UIPause::text2);
    d.Field("music", &UIPause::music);
    d.Field("effect", &UIPause::effect);
    d.Field("minCtrlValue", &UIPause::minCtrlValue);
    d.Field("maxCtrlValue", &UIPause::maxCtrlValue);
    d.Method("OnResumePressed", &UIPause::OnResumePressed);
    d.Method("OnQuitChanged", &UIPause::OnQuitChanged);
    d.Method("OnSlider1Changed", &UIPause::OnSlider1Changed);
    d.Method("OnSlider2Changed", &UIPause::OnSlider2Changed);
    d.Method("OnMusicChanged", &UIPause::OnMusicChanged);
    d.Method("OnEffectChanged", &UIPause::OnEffectChanged);
}

// 0.375 becomes 37.5 and is shown as "37%".
std::string UIPause::Percent(float value) {
    if (!std::isfinite(value)) value = 0.f;  // shown as 0%, never as a garbage integer
    return std::to_string(static_cast<int>(value * 100.f)) + "%";
}

// The remembered pointer is only compared, never followed, since its battle may already be
// destroyed.
GameScene* UIPause::Scene() const {
    // Only the battle this screen was opened for: after a scene change the old one is gone.
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    return scene && scene == gameScene_ ? scene : nullptr;
}

BaseCameraScript* UIPause::Camera() const {
    GameScene* scene = Scene();
    return scene ? scene->GetCamera() : nullptr;
}

void UIPause::RefreshPage(const std::vector<int>& param) {
    (void)param;
    // Has to come before the first Scene() call, which gives null until the battle is remembered.
    gameScene_ = GameApp::GetInstance().GetGameScene();
    if (GameScene* scene = Scene()) scene->SetPlayingState(PlayingState::GamePause);
    // The reverse of OnSlider1Changed: with ends 5 and 45, a turn speed of 25 gives (25 - 5) / 40
    // = 0.5.
    const float range = maxCtrlValue - minCtrlValue;
    if (BaseCameraScript* cam = Camera(); cam && slider1) {
        // Equal ends leave the slider nothing to show: it rests at its start, not at 0/0.
        const float v = range != 0.f ? (cam->cameraSwingSpeed - minCtrlValue) / range : 0.f;
        // Set without notifying, so that loading the control doesn't run its change handler and
        // write the speed back. The two switches below are set the same way.
        slider1->SetValueWithoutNotify(std::isfinite(v) ? v : 0.f);
    }
    // Read back from the slider, so the text matches what it shows even when there is no camera to
    // take a speed from.
    if (text1 && slider1) text1->text = Percent(slider1->value());
    if (SoundManager* sound = SoundManager::Instance()) {
        if (music) music->SetIsOnWithoutNotify(sound->MusicOn());
        if (effect) effect->SetIsOnWithoutNotify(sound->EffectOn());
    }
}

void UIPause::OnKeyBackPressed() {
    OnResumePressed();
}

void UIPause::OnSlider1Changed(float value) {
    if (text1) text1->text = Percent(value);
    BaseCameraScript* cam = Camera();
    if (!cam) return;
    // Slider 0.25 with ends 5 and 45 gives 5 + 40 × 0.25 = 15.
    cam->cameraSwingSpeed = minCtrlValue + (maxCtrlValue - minCtrlValue) * value;
    GameApp& app = GameApp::GetInstance();
    // The progress model needs its own copy, because that is what gets saved when the screen
    // closes.
    if (app.gameState) app.GetGameState().cameraSwingSpeed = cam->cameraSwingSpeed;
}

void UIPause::OnSlider2Changed(float value) {
    if (text2) text2->text = Percent(value);
}

void UIPause::OnMusicChanged(bool on) {
    // The camera is told only while the battle is still there; the sound manager gets the setting
    // either way.
    if (BaseCameraScript* cam = Camera()) cam->SetMusic(on);
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicOn(on);
}

void UIPause::OnEffectChanged(bool on) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetEffectOn(on);
}

void UIPause::OnResumePressed() {
    // Once Quit has begun, neither Resume nor the back key may close the screen and return to
    // play.
    if (quitting_) return;
    GameScene* scene = Scene();
    if (scene) scene->SetPlayingState(PlayingState::GamePlaying);
    engine::Time::SetTimeScale(1.f);
    // Set before closing, because OnDestroy reads it while HideUI is still running.
    resumed_ = true;
    if (Player* player = scene ? scene->GetPlayer() : nullptr)
        if (InputController* input = player->InputController()) input->SetEnableShootingInput(true);
    // Closing destroys this screen at once (and saves): nothing of it is touched after.
    if (UIMgr* mgr = UIMgr::Instance()) mgr->HideUI(UIPage::UIPause);
}

void UIPause::OnQuitChanged() {
    // Only the first press counts; a second one would clear the level data and start the fade
    // again.
    if (quitting_) return;
    quitting_ = true;
    // Everything on the battle is skipped if it is already gone, but the time scale is still
    // restored and the way to the menu still taken.
    if (GameScene* scene = Scene()) {
        scene->SetPlayingState(PlayingState::GamePlaying);
        scene->StopAllEnemy();
    }
    engine::Time::SetTimeScale(1.f);
    if (DynamicData* data = DynamicData::Instance()) data->ClearLevelData(true, false);
    FadeOutToMenu(nullptr);
}

void UIPause::OnDestroy() {
    // Closed some other way than Resume or Quit (its scene went away): game time must not stay
    // stopped in the next scene.
    if (!resumed_ && !quitting_) engine::Time::SetTimeScale(1.f);
    // The turn speed is part of the progress.
    GameApp& app = GameApp::GetInstance();
    // Runs however the screen was closed, so a changed turn speed is kept after Quit as well.
    if (app.gameState) app.Save();
    BaseUI::OnDestroy();
}

}  // namespace Rotmarch
