/*
 * Fills the settings controls from the game state and the sound manager, and writes them back when
 * the player leaves. The two switches act on the sound manager as soon as they are flipped, so
 * opening the screen records their state for Cancel to restore. The first slider changes only its
 * label until OK turns it into a turn speed. Both exits close through the screen manager, and the
 * save happens on destruction.
 */
#include "screens/UISetting.h"

#include <cmath>

#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/SoundManager.h"
#include "engine/core/FieldTraits.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UISetting)

void UISetting::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("slider1", &UISetting::slider1);
    d.Field("text1", &UISetting::text1);
    d.Field("slider2", &UISetting::slider2);
    d.Field("text2", &UISetting::text2);
    d.Field("music", &UISetting::music);
    d.Field("effect", &UISetting::effect);
    d.Field("minCtrlValue", &UISetting::minCtrlValue);
    d.Field("maxCtrlValue", &UISetting::maxCtrlValue);
    d.Method("OnSlider1Changed", &UISetting::OnSlider1Changed);
    d.Method("OnSlider2Changed", &UISetting::OnSlider2Changed);
    d.Method("OnMusicChanged", &UISetting::OnMusicChanged);
    d.Method("OnEffectChanged", &UISetting::OnEffectChanged);
    d.Method("OnResumePressed", &UISetting::OnResumePressed);
    d.Method("OnQuitChanged", &UISetting::OnQuitChanged);
}

std::string UISetting::Percent(float value) {
    // Casting NaN or infinity to int is undefined, so both become 0 first. The cast drops the
    // fraction: 0.256 shows as "25%".
    if (!std::isfinite(value)) value = 0.f;
    return std::to_string(static_cast<int>(value * 100.f)) + "%";
}

float UISetting::SliderValue(float speed, float minValue, float maxValue) {
    const float range = maxValue - minValue;
    if (range == 0.f) return 0.f;
    // With ends 5 and 45, a speed of 15 gives 10 / 40 = 0.25; OnResumePressed does the reverse.
    const float v = (speed - minValue) / range;
    return std::isfinite(v) ? v : 0.f;
}

void UISetting::RefreshPage(const std::vector<int>& param) {
    (void)param;
    GameApp& app = GameApp::GetInstance();
    // Set without notifying, so OnSlider1Changed does not run and the label is written by hand
    // below.
    if (slider1 && app.gameState)
        slider1->SetValueWithoutNotify(
            SliderValue(app.GetGameState().cameraSwingSpeed, minCtrlValue, maxCtrlValue));
    if (text1 && slider1) text1->text = Percent(slider1->value());
    // This must be read before the player can flip a switch, because OnQuitChanged restores
    // exactly these two values.
    if (SoundManager* sound = SoundManager::Instance()) {
        musicCurrent = sound->MusicOn();
        effectCurrent = sound->EffectOn();
    }
    if (music) music->SetIsOnWithoutNotify(musicCurrent);
    if (effect) effect->SetIsOnWithoutNotify(effectCurrent);
}

void UISetting::OnKeyBackPressed() {
    OnResumePressed();
}

void UISetting::OnSlider1Changed(float value) {
    if (text1) text1->text = Percent(value);
}

void UISetting::OnSlider2Changed(float value) {
    if (text2) text2->text = Percent(value);
}

void UISetting::OnMusicChanged(bool on) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusicOn(on);
}

void UISetting::OnEffectChanged(bool on) {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetEffectOn(on);
}

void UISetting::OnResumePressed() {
    if (SoundManager* sound = SoundManager::Instance()) sound->SetMusic();
    GameApp& app = GameApp::GetInstance();
    // Has to come before the close, since OnDestroy saves the game state. A slider at 0.25 gives 5
    // + 40 × 0.25 = 15.
    if (slider1 && app.gameState)
        app.GetGameState().cameraSwingSpeed = minCtrlValue + (maxCtrlValue - minCtrlValue) * slider1->value();
    // Closing destroys this screen at once (and saves): nothing of it is touched after.
    if (UIMgr* mgr = UIMgr::Instance()) mgr->HideUI(UIPage::UISetting);
}

// The turn speed needs no undoing here: moving the slider never wrote it to the game state.
void UISetting::OnQuitChanged() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetMusicOn(musicCurrent);
        sound->SetEffectOn(effectCurrent);
    }
    if (UIMgr* mgr = UIMgr::Instance()) mgr->HideUI(UIPage::UISetting);
}

void UISetting::OnDestroy() {
    GameApp& app = GameApp::GetInstance();
    if (app.gameState) app.Save();
    BaseUI::OnDestroy();
}

}  // namespace Rotmarch
