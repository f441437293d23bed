#pragma once
// The settings screen over the title: camera turn speed, a second percentage slider, the music
// and effect switches, OK and Cancel. OK (and the back key) keeps the turn speed and applies the
// music switch; Cancel puts both switches back as they were. Closing saves the progress, which
// holds the turn speed (the switches are not saved).
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class Slider;
class Text;
class Toggle;
}  // namespace engine

namespace Rotmarch {

class UISetting : public BaseUI {
    ENGINE_COMPONENT(UISetting)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::Slider> slider1;  // camera turn speed, 0..1
    engine::Ref<engine::Text> text1;
    engine::Ref<engine::Slider> slider2;  // only shows its own percentage
    engine::Ref<engine::Text> text2;
    engine::Ref<engine::Toggle> music;
    engine::Ref<engine::Toggle> effect;
    float minCtrlValue = 5.f;   // turn speed at the slider's left end
    float maxCtrlValue = 45.f;  // and at its right end

    // The switches as they were when the screen opened.
    bool musicCurrent = true;
    bool effectCurrent = true;

    // "37%": value × 100 truncated, then "%"; "0%" for a value that is not a number.
    static std::string Percent(float value);
    // Where a turn speed sits between the ends, 0..1; 0 when the ends are equal.
    static float SliderValue(float speed, float minValue, float maxValue);

    void RefreshPage(const std::vector<int>& param) override;
    // Same as OK.
    void OnKeyBackPressed() override;

    void OnSlider1Changed(float value);
    void OnSlider2Changed(float value);
    void OnMusicChanged(bool on);
    void OnEffectChanged(bool on);
    void OnResumePressed();
    void OnQuitChanged();

    void OnDestroy() override;
};

}  // namespace Rotmarch
