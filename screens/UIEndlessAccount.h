#pragma once
// The result of an endless wave, won or lost: pays the wave's cash, kills, headshots and a drawn
// number of diamonds as soon as it opens, counts the wave score into the run's total, keeps the
// best score and best wave, offers a free double, and leads to the next wave (after a win), a
// retry of the level (after a loss) or back to the menu.
#include <memory>
#include <string>
#include <vector>

#include "core/Delegates.h"
#include "core/EffectHandle.h"
#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class AudioClip;
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class TweenAnimation;
}  // namespace engine

namespace Rotmarch {

struct ArenaRewardInGame;

class UIEndlessAccount : public BaseUI {
    ENGINE_COMPONENT(UIEndlessAccount)
public:
    static void Describe(engine::Describer& d);

    // The rewarded-video id of the double.
    static constexpr int kVideoEndlessAccount = -10;
    static constexpr float kMinCountSpeed = 10.f;  // points a second the count never goes below

    engine::Ref<engine::Text> scoreLabel;
    engine::Ref<engine::Text> addScoreLabel;
    engine::Ref<engine::Text> textMissionCash;
    engine::Ref<engine::Text> textMissionDia;
    engine::Ref<engine::Text> killCash;
    engine::Ref<engine::Text> headShotCash;
    engine::Ref<engine::Text> totalCash;
    engine::Ref<engine::Text> totalDia;
    engine::Ref<engine::Image> title;
    std::shared_ptr<engine::Sprite> spWin;
    std::shared_ptr<engine::Sprite> spFail;
    engine::Ref<engine::GameObject> btnRetry;
    engine::Ref<engine::GameObject> btnNext;
    engine::Ref<engine::Button> btnDouble;
    std::shared_ptr<engine::AudioClip> number_loop;
    std::vector<engine::Ref<engine::TweenAnimation>> comeout;
    float scoreChangeTime = 2.f;

    bool isWin = false;
    int score = 0;
    int waveIndex = 0;
    int totalScore = 0;
    float counter = 0.f;
    float deltaPerSec = 0.f;
    float endValue = 0.f;
    bool startText = false;
    int killNum = 0;
    int headShotNum = 0;
    int missionCash = 0;
    int missionDia = 0;
    NoneParamDelegate checkAccountResult;
    EffectHandle loopSources;

    // The diamonds of a draw 0..99: the amount at the first cumulative percentage that reaches it,
    // 0 when none does. Lists of unequal length are read to the shorter one's end.
    static int DrawDiamonds(const std::string& dia, const std::string& probability, int draw);

    // [0] 1 won / 0 lost, [1] the wave score, [2] the wave index.
    void RefreshPage(const std::vector<int>& param) override;
    // Same as Back.
    void OnKeyBackPressed() override;
    bool StopsPlay() const override { return true; }

    void SetAccountResultBtnCallback(NoneParamDelegate cb);
    // The end of the entry animation: the wave score starts counting into the total.
    void DoStartScoreChangeAnimation();
    void OnNextPressed();
    void OnRestartPressed();
    void OnDoublePressed();
    void OnBackPressed();
    // Editor helpers: fill comeout with the "comeout" tweens below the screen; replay them.
    void GatherDTAni();
    void Test();

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool paid() const { return paid_; }
    bool doubled() const { return doubled_; }

private:
    void InitShowData();
    void StopLoop();

    bool paid_ = false;
    bool doubled_ = false;
    bool leaving_ = false;
};

}  // namespace Rotmarch
