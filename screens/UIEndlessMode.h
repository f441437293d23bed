#pragma once
// The endless overlay beside the in-game screen: the wave banner and the 3-2-1-START count that
// starts each wave, the wave's time left, its score, the enemies left, the active buff with its
// time, and a notice when a lucky box is placed. The endless loop and the battle drive it; the
// template's tweens call DoTipOutAnimation and DoCount.
#include <memory>
#include <vector>

#include "battle/BuffType.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "screens/BaseUI.h"

namespace engine {
class AudioClip;
class GameObject;
class Image;
class Slider;
class Sprite;
class Text;
class TweenAnimation;
}  // namespace engine

namespace Rotmarch {

class EndlessModeCtrl;

class UIEndlessMode : public BaseUI {
    ENGINE_COMPONENT(UIEndlessMode)
public:
    static void Describe(engine::Describer& d);

    static constexpr float kBuffSeconds = 30.f;  // a lucky-box buff's length, the slider's full scale
    static constexpr float kLuckyBoxTipSeconds = 2.f;

    engine::Ref<engine::Text> timeLabel;
    engine::Ref<engine::Text> countLabel;
    engine::Ref<engine::Text> scoreLabel;
    engine::Ref<engine::Text> desc;
    engine::Ref<engine::Text> enemyNum;
    engine::Ref<engine::TweenAnimation> timeAni;
    engine::Ref<engine::TweenAnimation> scoreAni;
    engine::Ref<engine::TweenAnimation> enemyNumAnimation;
    engine::Ref<engine::GameObject> buffRoot;
    engine::Ref<engine::Image> buffIcon;
    engine::Ref<engine::Image> buffName;
    engine::Ref<engine::Slider> buffSlider;
    std::vector<std::shared_ptr<engine::Sprite>> icons;  // by BuffType value
    std::vector<std::shared_ptr<engine::Sprite>> names;
    std::vector<std::shared_ptr<engine::AudioClip>> buffAudio;
    std::vector<std::shared_ptr<engine::AudioClip>> countAudio;  // [0] a number, [1] START
    std::vector<engine::Ref<engine::TweenAnimation>> tipIn;
    std::vector<engine::Ref<engine::TweenAnimation>> tipOut;
    std::vector<engine::Ref<engine::TweenAnimation>> tipCount;
    std::vector<engine::Ref<engine::TweenAnimation>> tipBox;
    std::vector<engine::Ref<engine::TweenAnimation>> buffCome;

    int countStartNum = 3;
    int countNum = 0;
    int waveAddScore = 0;

    void SetSceneCtrl(EndlessModeCtrl* ctrl);
    EndlessModeCtrl* sceneCtrl() const { return sceneCtrl_.get(); }
    // The banner "尸潮 <n> 开始" comes in; its tweens then lead to the count.
    void DoTipInAnimation(int waveIndex);
    void DoTipOutAnimation();
    // One step of the count: 3, 2, 1, then START, which starts the wave.
    void DoCount();
    void SetCountTime(int seconds);
    void SetEnemyNum(int num);
    void SetWaveScore(int score);
    void SetBuffEnable(bool enabled, BuffType type);
    void SetBuffLastTime(float seconds);
    void DoTipLuckyBox();
    // The time, score and enemy panels go out at the end of a wave.
    void HideCountTime();
    void DoTipInRewind();
    void ResetWaveAddScore();
    void AddWaveScore(int score);

    void RefreshPage(const std::vector<int>& param) override;
    void OnKeyBackPressed() override;

private:
    engine::Routine LuckyBoxTipRoutine(int serial);

    engine::Ref<EndlessModeCtrl> sceneCtrl_;
    int luckyTipSerial_ = 0;  // a newer notice takes over the pending fold-away
};

}  // namespace Rotmarch
