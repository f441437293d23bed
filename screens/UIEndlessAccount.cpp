/*
 * Settles one endless wave and shows the result. RefreshPage pauses the battle, reads the outcome
 * from its parameters, pays through InitShowData, prepares the score count and saves, all in one
 * pass guarded by paid_. The count itself waits for DoStartScoreChangeAnimation, after which
 * Update moves the wave score into the run total. The page is left by next, restart or back, which
 * share leaving_ so that one of them takes effect, and a granted video pays the same amounts once
 * more.
 */
#include "screens/UIEndlessAccount.h"

#include <cmath>
#include <cstdlib>

#include "battle/GameScene.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/RecordTables.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Str.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UIComplete.h"
#include "screens/UILevel.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIEndlessAccount)

namespace {

void SetText(engine::Text* t, int value) {
    if (t) t->text = std::to_string(value);
}

void SetShown(engine::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

// The whole numbers of a list "a;b;c"; reading stops at the first entry that is not one.
std::vector<int> SplitInts(const std::string& list, bool& bad) {
    // Entries read before a bad one are kept: "3;x;5" gives 3 with bad set. An empty list gives no
    // entries and is not bad.
    std::vector<int> out;
    bad = false;
    if (list.empty()) return out;
    size_t start = 0;
    // The comparison includes the end of the list, so a trailing ';' leads to one more, empty item
    // that is handed to ParseInt as well.
    while (start <= list.size()) {
        const size_t end = list.find(';', start);
        const std::string_view item(list.data() + start,
                                    (end == std::string::npos ? list.size() : end) - start);
        int v = 0;
        if (!engine::ParseInt(item, v)) {
            bad = true;
            break;
        }
        out.push_back(v);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

}  // namespace

void UIEndlessAccount::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("scoreLabel", &UIEndlessAccount::scoreLabel);
    d.Field("addScoreLabel", &UIEndlessAccount::addScoreLabel);
    d.Field("textMissionCash", &UIEndlessAccount::textMissionCash);
    d.Field("textMissionDia", &UIEndlessAccount::textMissionDia);
    d.Field("killCash", &UIEndlessAccount::killCash);
    d.Field("headShotCash", &UIEndlessAccount::headShotCash);
    d.Field("totalCash", &UIEndlessAccount::totalCash);
    d.Field("totalDia", &UIEndlessAccount::totalDia);
    d.Field("title", &UIEndlessAccount::title);
    d.Field("spWin", &UIEndlessAccount::spWin);
    d.Field("spFail", &UIEndlessAccount::spFail);
    d.Field("btnRetry", &UIEndlessAccount::btnRetry);
    d.Field("btnNext", &UIEndlessAccount::btnNext);
    d.Field("btnDouble", &UIEndlessAccount::btnDouble);
    d.Field("number_loop", &UIEndlessAccount::number_loop);
    d.Field("comeout", &UIEndlessAccount::comeout);
    d.Field("scoreChangeTime", &UIEndlessAccount::scoreChangeTime);
    d.Method("DoStartScoreChangeAnimation", &UIEndlessAccount::DoStartScoreChangeAnimation);
    d.Method("OnNextPressed", &UIEndlessAccount::OnNextPressed);
    d.Method("OnRestartPressed", &UIEndlessAccount::OnRestartPressed);
    d.Method("OnDoublePressed", &UIEndlessAccount::OnDoublePressed);
    d.Method("OnBackPressed", &UIEndlessAccount::OnBackPressed);
    d.Method("GatherDTAni", &UIEndlessAccount::GatherDTAni);
    d.Method("Test", &UIEndlessAccount::Test);
}

// The percentages act as ascending cumulative limits, and the first one not below the draw picks
// the amount at the same position. With dia "1;2;5" and probability "50;80;100", a draw of 60
// skips 50, stops at 80 and gives 2. A draw above the last limit gives 0, and surplus entries of
// the longer list are ignored.
int UIEndlessAccount::DrawDiamonds(const std::string& dia, const std::string& probability, int draw) {
    bool badDia = false, badProbability = false;
    const std::vector<int> amounts = SplitInts(dia, badDia);
    const std::vector<int> percents = SplitInts(probability, badProbability);
    const size_t n = std::min(amounts.size(), percents.size());
    for (size_t i = 0; i < n; ++i)
        if (percents[i] >= draw) return amounts[i];
    return 0;
}

// Pausing comes before the paid_ check, so a repeated refresh still stops the player and the
// battle but changes no amounts.
void UIEndlessAccount::RefreshPage(const std::vector<int>& param) {
    GameApp& app = GameApp::GetInstance();
    GameScene* scene = app.GetGameScene();
    if (scene) {
        scene->ClearPlayerBuff();
        scene->EnablePlayer(false);
        scene->SetPlayingState(PlayingState::GamePause);
    }
    // One result pays once: not on a second refresh, and not as a second copy of the page.
    if (paid_) return;
    UIMgr* mgr = UIMgr::Instance();
    if (BaseUI* open = mgr ? mgr->GetUI(UIPage::UIEndlessAccount) : nullptr; open && open != this) {
        engine::Debug::LogError(
            "UIEndlessAccount: a wave result is already open; the second one closes unpaid");
        engine::DestroyImmediate(gameObject());
        return;
    }
    paid_ = true;

    // The parameters are the win flag, the wave's score and the wave number, so {1, 250, 7} is
    // wave 7 won with 250 points. Missing entries count as a loss, 0 points and wave 0.
    isWin = param.size() > 0 && param[0] == 1;
    score = param.size() > 1 ? param[1] : 0;
    waveIndex = param.size() > 2 ? param[2] : 0;

    SetShown(btnRetry.get(), !isWin);
    SetShown(btnNext.get(), isWin);
    if (title) title->sprite = isWin ? spWin : spFail;

    // totalScore keeps the run total from before this wave, because the label counts up from it.
    // With 1000 so far and 250 won, the label starts at 1000 while the scene already holds 1250. A
    // lost wave adds nothing to the scene's total.
    totalScore = scene ? scene->EndLessTotalScore() : 0;
    if (isWin && scene) scene->SetEndLessTotalScore(totalScore + score);
    SetText(scoreLabel.get(), totalScore);

    InitShowData();

    // The added score runs down to 0 over scoreChangeTime seconds: 300 points in 1.5 s give -200
    // per second. The speed has the opposite sign of the score, and kMinCountSpeed keeps a tiny
    // score from crawling. A score of 0 ends at the first counted frame.
    counter = static_cast<float>(score);
    endValue = 0.f;
    deltaPerSec = -static_cast<float>(score) / scoreChangeTime;
    if (std::abs(deltaPerSec) < kMinCountSpeed) deltaPerSec = score < 0 ? kMinCountSpeed : -kMinCountSpeed;
    if (score == 0) deltaPerSec = kMinCountSpeed;
    if (addScoreLabel) addScoreLabel->text = "+" + std::to_string(static_cast<int>(counter));

    for (const auto& t : comeout) {
        if (!t) continue;
        t->Rewind();
        t->Restart();
    }

    if (app.gameState) {
        GameState& state = app.GetGameState();
        // Both records are maxima and never go down. A lost wave leaves its score out of the run
        // total, but its number still counts for the wave record.
        const int runTotal = totalScore + (isWin ? score : 0);
        if (state.endlessModeScore < runTotal) state.endlessModeScore = runTotal;
        if (state.endlessModeCompleteWave < waveIndex) state.endlessModeCompleteWave = waveIndex;
    }
    // Saving comes last so that the payment made in InitShowData and the new records are stored
    // together.
    app.Save();
}

// Works out the wave's payment, shows it and credits it at once. The amounts stay in the fields
// because OnDoublePressed pays from them again, so they must not change while the page is open.
void UIEndlessAccount::InitShowData() {
    DynamicData* data = DynamicData::Instance();
    killNum = data ? data->KillNum() : 0;
    headShotNum = data ? data->HeadShotNum() : 0;
    GameApp& app = GameApp::GetInstance();
    // Waves past the end of the reward table pay no wave reward (kills and headshots still pay).
    const ArenaRewardInGame* row =
        app.gameState ? app.GetGameState().GetArenaRewardInGame(waveIndex) : nullptr;
    missionCash = row ? row->cash : 0;
    missionDia = 0;
    const int draw = engine::Random::Range(0, 100);
    if (row) {
        missionDia = DrawDiamonds(row->dia, row->probability, draw);
        // The lists are split again just to report a mismatch; the diamonds drawn above stand
        // either way.
        bool badDia = false, badProbability = false;
        const size_t nDia = SplitInts(row->dia, badDia).size();
        const size_t nProbability = SplitInts(row->probability, badProbability).size();
        if (badDia || badProbability || nDia != nProbability)
            engine::Debug::LogWarning(engine::Str("ArenaRewardInGame: wave ", waveIndex, ": dia \"", row->dia,
                                                  "\" and probability \"", row->probability,
                                                  "\" do not pair up; the shorter list is read"));
    } else {
        engine::Debug::Log(engine::Str("UIEndlessAccount: no in-game reward for wave ", waveIndex));
    }

    SetText(textMissionCash.get(), missionCash);
    SetText(textMissionDia.get(), missionDia);
    if (textMissionDia) SetShown(textMissionDia->gameObject(), missionDia != 0);
    SetText(killCash.get(), killNum);
    SetText(headShotCash.get(), headShotNum);
    SetText(totalCash.get(), missionCash + killNum + headShotNum);
    SetText(totalDia.get(), missionDia);

    if (app.gameState) {
        GameState& state = app.GetGameState();
        // A kill and a headshot are worth one cash each: a wave reward of 200 with 35 kills and 12
        // headshots pays 247.
        state.Alert_cash(missionCash + killNum + headShotNum);
        state.Alert_diamond(missionDia);
    }
}

void UIEndlessAccount::SetAccountResultBtnCallback(NoneParamDelegate cb) {
    checkAccountResult = std::move(cb);
}

// Update does nothing until this has run. The looping sound it starts is held in loopSources and
// has to be ended through StopLoop.
void UIEndlessAccount::DoStartScoreChangeAnimation() {
    startText = true;
    if (SoundManager* sound = SoundManager::Instance()) loopSources = sound->PlayEffect(number_loop, true);
}

void UIEndlessAccount::Update() {
    if (!startText) return;
    const float step = deltaPerSec * engine::Time::deltaTime();
    counter += step;
    // Once no more than one step remains, the counter snaps to exactly 0 instead of running past
    // it. At 5 points per frame, 10 drops to 5, which is within a step, and becomes 0 in the same
    // frame.
    if (std::abs(counter - endValue) <= std::abs(step)) {
        counter = endValue;
        if (addScoreLabel)
            engine::tween::Fade(addScoreLabel.get(), 0.f, 1.f).SetDelay(0.5f).SetEase(engine::Ease::OutExpo);
        startText = false;
        StopLoop();
    }
    // What has left the counter appears in the total: with 1000 before and 300 won, a counter of
    // 100 shows 1200. After a loss the total stays as it was.
    if (isWin && scoreLabel)
        scoreLabel->text =
            std::to_string(static_cast<int>(static_cast<float>(totalScore) + (score - counter)));
    if (addScoreLabel) addScoreLabel->text = "+" + std::to_string(static_cast<int>(counter));
}

void UIEndlessAccount::StopLoop() {
    // The handle lets go of the pooled source, so a later stop cannot silence whoever gets it next.
    loopSources.Stop();
}

void UIEndlessAccount::OnNextPressed() {
    if (!isWin || leaving_) return;
    leaving_ = true;
    StopLoop();
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    // The callback is copied before the page closes, and nothing below touches a member, so the
    // rest does not depend on the page still existing. It runs last, when the battle is playing
    // again and the level data has been cleared.
    NoneParamDelegate next = checkAccountResult;
    CloseScreen(this);
    if (scene) {
        scene->EnablePlayer(true);  // keeps a move lock the in-game screen holds
        scene->SetPlayingState(PlayingState::GamePlaying);
        scene->ResetWaveScore();
    }
    if (DynamicData* data = DynamicData::Instance()) data->ClearLevelData(false, true);
    InvokeCallback(next);
}

void UIEndlessAccount::OnRestartPressed() {
    if (isWin || leaving_) return;
    leaving_ = true;
    if (UIMgr* mgr = UIMgr::Instance()) mgr->SetUIEnable(false);
    PlayButtonClick();
    DynamicData* data = DynamicData::Instance();
    if (data) data->ClearLevelData(true, false);
    // The lambda captures nothing from the page, so it can run after the page is gone. The target
    // is set before the loading scene is requested; level 4 gives "Rotmarch_1_4".
    auto whenBlack = [] {
        DynamicData* d = DynamicData::Instance();
        if (!d) return;
        d->targetScene = "Rotmarch_1_" + std::to_string(d->SelectLevel);
        engine::SceneManager::LoadScene("loading");
        d->levelStartTime = engine::Time::time();
    };
    FadeAnimationScript* fader = FadeAnimationScript::GetInstance();
    if (!fader) {
        whenBlack();
        return;
    }
    fader->FadeInBlack(whenBlack);
}

void UIEndlessAccount::OnBackPressed() {
    if (leaving_) return;
    leaving_ = true;
    PlayButtonClick();
    if (GameScene* scene = GameApp::GetInstance().GetGameScene()) scene->StopAllEnemy();
    // The time scale is global, so it is set back to 1 before the fade to the menu begins.
    engine::Time::SetTimeScale(1.f);
    if (DynamicData* data = DynamicData::Instance()) data->ClearLevelData(true, false);
    // The callback is empty because the level data has already been cleared above.
    FadeOutToMenu({});
}

void UIEndlessAccount::OnKeyBackPressed() {
    OnBackPressed();
}

void UIEndlessAccount::OnDoublePressed() {
    if (doubled_ || leaving_) return;
    // The page may be gone when the video ends, so the callback holds a reference it can test
    // instead of a bare pointer.
    engine::Ref<UIEndlessAccount> self(this);
    GameApp::GetInstance().DoVideo(
        kVideoEndlessAccount,
        [self] {
            UIEndlessAccount* s = self.get();
            // doubled_ is set on the grant and not on the press, so a video that is not granted
            // leaves the offer open. Testing it again here keeps two pending requests from paying
            // twice.
            if (!s || s->doubled_) return;
            s->doubled_ = true;
            const int cash = s->missionCash + s->killNum + s->headShotNum;
            SetText(s->totalCash.get(), 2 * cash);
            SetText(s->totalDia.get(), 2 * s->missionDia);
            GameApp& app = GameApp::GetInstance();
            if (app.gameState) {
                // The first payment was made when the page opened, so the single amount is added
                // here while the labels show the double: 247 is paid again and 494 shown.
                app.GetGameState().Alert_cash(cash);
                app.GetGameState().Alert_diamond(s->missionDia);
            }
            app.Save();
            if (s->btnDouble) s->btnDouble->interactable = false;
        },
        nullptr);
}

// Rebuilds the list of entrance tweens from the page's children, dropping the old one. RefreshPage
// and Test replay this list, so a tween with another id is left out.
void UIEndlessAccount::GatherDTAni() {
    comeout.clear();
    for (engine::TweenAnimation* t : gameObject()->GetComponentsInChildren<engine::TweenAnimation>())
        if (t->id == "comeout") comeout.emplace_back(t);
}

void UIEndlessAccount::Test() {
    for (const auto& t : comeout) {
        if (!t) continue;
        t->Rewind();
        t->Restart();
    }
}

// Hiding the page in mid-count stops Update from reaching its own StopLoop, so the looping sound
// is ended here.
void UIEndlessAccount::OnDisable() {
    StopLoop();
}

void UIEndlessAccount::OnDestroy() {
    StopLoop();
    BaseUI::OnDestroy();
}

}  // namespace Rotmarch
