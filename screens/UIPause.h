#pragma once
// The pause screen, opened with game time already stopped: camera turn speed, a second percentage
// slider, the music and effect switches, Resume and Quit. Saves the progress (the turn speed)
// when it closes.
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

class BaseCameraScript;
class GameScene;

class UIPause : public BaseUI {
    ENGINE_COMPONENT(UIPause)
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

    // "37%": value × 100 truncated, then "%".
    static std::string Percent(float value);

    void RefreshPage(const std::vector<int>& param) override;
    // Same as Resume.
    void OnKeyBackPressed() override;
    bool StopsPlay() const override { return true; }

    void OnResumePressed();
    void OnQuitChanged();
    void OnSlider1Changed(float value);
    void OnSlider2Changed(float value);
    void OnMusicChanged(bool on);
    void OnEffectChanged(bool on);

    void OnDestroy() override;

private:
    GameScene* Scene() const;
    BaseCameraScript* Camera() const;

    GameScene* gameScene_ = nullptr;
    bool resumed_ = false;
    bool quitting_ = false;
};

}  // namespace Rotmarch
