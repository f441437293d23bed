// The endless wave result on its own: the diamonds drawn from a record's cumulative list, what a
// wave past the reward table pays, the count of the wave score into the run's total, the free
// double, and the looping count sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/RecordTables.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/UIEndlessAccount.h"
#include "screens/UIPage.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/LevelSupport.h"

namespace {

using namespace Rotmarch;

TEST(UIEndlessAccountDraw, TheDrawPaysTheAmountAtTheFirstPercentageThatReachesIt) {
    struct Case {
        const char* dia;
        const char* probability;
        int draw;
        int expected;
    };
    const Case cases[] = {
        {"0;1;3", "30;80;100", 0, 0},
        {"0;1;3", "30;80;100", 30, 0},
        {"0;1;3", "30;80;100", 31, 1},
        {"0;1;3", "30;80;100", 80, 1},
        {"0;1;3", "30;80;100", 81, 3},
        {"0;1;3", "30;80;100", 99, 3},
        // Percentages that never reach the draw pay nothing.
        {"1;2", "10;20", 50, 0},
        // Lists of unequal length are read to the shorter one's end.
        {"0;1;3", "30;80", 90, 0},
        {"0;1", "30;80;100", 90, 0},
        {"0;1", "30;80;100", 50, 1},
        // An entry that is not a number ends its list; an empty list pays nothing.
        {"5;x;7", "30;80;100", 20, 5},
        {"5;x;7", "30;80;100", 50, 0},
        {"", "100", 10, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UIEndlessAccount::DrawDiamonds(c.dia, c.probability, c.draw), c.expected)
            << c.dia << " / " << c.probability << " draw " << c.draw;
}

class UIEndlessAccountTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_TRUE(GameApp::GetInstance().InitConfigDataAndGameRecorder());
        scene = testsupport::MakeBareBattle();
        data = DynamicData::Instance();
        ASSERT_NE(data, nullptr);
    }

    GameState& State() { return GameApp::GetInstance().GetGameState(); }

    UIEndlessAccount* Open(bool won, int score, int wave, int kills = 0, int headShots = 0) {
        for (int i = 0; i < kills; ++i) data->DoKillEnemy();
        for (int i = 0; i < headShots; ++i) data->DoHeadShot();
        return dynamic_cast<UIEndlessAccount*>(
            mgr->ShowUI(UIPage::UIEndlessAccount, {won ? 1 : 0, score, wave}));
    }

    GameScene* scene = nullptr;
    DynamicData* data = nullptr;
};

TEST_F(UIEndlessAccountTest, EveryResultPaysItsWaveKillsAndHeadshotsAndAWavePastTheTableOnlyThose) {
    struct Case {
        const char* what;
        int wave;
        bool hasRow;
    };
    const Case cases[] = {{"wave 3", 3, true},
                          {"the last wave of the table", 30, true},
                          {"past the table's end", 31, false},
                          {"far past it", 500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data->ClearLevelData(true, false);
        const int cash = State().Cash(), dia = State().Diamond();
        UIEndlessAccount* account = Open(true, 10, c.wave, 4, 2);
        ASSERT_NE(account, nullptr);
        const ArenaRewardInGame* row = State().GetArenaRewardInGame(c.wave);
        ASSERT_EQ(row != nullptr, c.hasRow);
        EXPECT_EQ(account->missionCash, row ? row->cash : 0);
        if (!row) {
            EXPECT_EQ(account->missionDia, 0);
        }
        EXPECT_EQ(State().Cash() - cash, account->missionCash + 4 + 2);
        EXPECT_EQ(State().Diamond() - dia, account->missionDia);
        EXPECT_EQ(account->totalCash->text, std::to_string(account->missionCash + 6));
        EXPECT_EQ(account->textMissionDia->gameObject()->activeSelf(), account->missionDia != 0);
        EXPECT_GE(State().endlessModeCompleteWave, c.wave);
        mgr->HideUI(UIPage::UIEndlessAccount);
    }
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(UIEndlessAccountTest, AResultPaysOnceAndASecondCopyClosesUnpaid) {
    const int cash = State().Cash();
    UIEndlessAccount* first = Open(true, 10, 1, 3);
    ASSERT_NE(first, nullptr);
    const int paid = State().Cash() - cash;
    first->RefreshPage({1, 10, 1});
    EXPECT_EQ(mgr->ShowUI(UIPage::UIEndlessAccount, {1, 10, 1}), nullptr);
    RunFrames(1);
    EXPECT_EQ(State().Cash() - cash, paid);
    EXPECT_EQ(testsupport::CountScreens(UIPage::UIEndlessAccount), 1);
}

// The wave score moves from the "+" label into the total in the count time, never slower than 10
// points a second; a lost wave's score is not added.
TEST_F(UIEndlessAccountTest, TheWaveScoreCountsIntoTheTotal) {
    struct Case {
        bool won;
        int score;
        int total;
        float seconds;  // how long the count runs
        int shownAfter;
    };
    const Case cases[] = {{true, 35, 120, 2.f, 155}, {true, 12, 0, 1.2f, 12}, {false, 40, 70, 2.f, 70}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        scene->SetEndLessTotalScore(c.total);
        UIEndlessAccount* account = Open(c.won, c.score, 2);
        ASSERT_NE(account, nullptr);
        EXPECT_EQ(account->scoreLabel->text, std::to_string(c.total));
        EXPECT_EQ(account->addScoreLabel->text, "+" + std::to_string(c.score));
        EXPECT_EQ(scene->EndLessTotalScore(), c.won ? c.total + c.score : c.total);
        account->DoStartScoreChangeAnimation();
        RunSeconds(c.seconds - 0.15f);
        EXPECT_TRUE(account->startText) << "still counting";
        EXPECT_GT(account->counter, 0.f);
        RunSeconds(0.3f);
        EXPECT_FALSE(account->startText);
        EXPECT_EQ(account->counter, 0.f);
        EXPECT_EQ(account->addScoreLabel->text, "+0");
        EXPECT_EQ(account->scoreLabel->text, std::to_string(c.shownAfter));
        mgr->HideUI(UIPage::UIEndlessAccount);
    }
}

TEST_F(UIEndlessAccountTest, TheDoubleIsFreeAndPaysOnceMore) {
    State().recordTables.SetArenaRewardInGame({{0, 40, "1", "100"}, {1, 40, "1", "100"}});
    const int cash = State().Cash(), dia = State().Diamond();
    UIEndlessAccount* account = Open(true, 5, 1);
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(State().Cash() - cash, 40);
    EXPECT_EQ(State().Diamond() - dia, 1);
    RunSeconds(0.5f);  // the result has come in
    ASSERT_TRUE(testsupport::ClickAt(account->transform(), "Panel/DoubleButton"));
    EXPECT_EQ(State().Cash() - cash, 80);
    EXPECT_EQ(State().Diamond() - dia, 2);
    EXPECT_EQ(account->totalCash->text, "80");
    EXPECT_EQ(account->totalDia->text, "2");
    EXPECT_FALSE(account->btnDouble->interactable);
    account->OnDoublePressed();
    EXPECT_EQ(State().Cash() - cash, 80) << "once per result";
}

// The count's looping sound: none when effects are off, and once let go its pooled source is
// someone else's, which the closing screen leaves alone.
TEST_F(UIEndlessAccountTest, TheLoopingCountSoundIsLetGoOfWhenItStops) {
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    sound->SetEffectOn(false);
    UIEndlessAccount* account = Open(true, 30, 1);
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(account->number_loop);
    account->DoStartScoreChangeAnimation();
    EXPECT_FALSE(account->loopSources);
    RunSeconds(2.2f);
    EXPECT_FALSE(account->startText);
    mgr->HideUI(UIPage::UIEndlessAccount);

    sound->SetEffectOn(true);
    account = Open(true, 30, 1);
    account->DoStartScoreChangeAnimation();
    ASSERT_TRUE(account->loopSources);
    engine::AudioSource* pooled = account->loopSources.source();
    EXPECT_TRUE(pooled->isPlaying());
    RunSeconds(2.2f);
    EXPECT_FALSE(account->loopSources) << "let go at the end of the count";
    EXPECT_FALSE(pooled->isPlaying());
    // The pool hands the source to the next sound; closing the result must not stop it.
    EffectHandle other = sound->PlayEffect(account->number_loop, true);
    ASSERT_EQ(other.source(), pooled);
    mgr->HideUI(UIPage::UIEndlessAccount);
    RunFrames(1);
    EXPECT_TRUE(pooled->isPlaying());
}

}  // namespace
