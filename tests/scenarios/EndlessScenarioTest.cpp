// An endless run played headless: the wave banner, the 3-2-1-START count, wave 1 fought down by
// aiming (the gun fires by itself), the wave result with its payment, Next into wave 2 with
// tougher zombies, a wave lost on its timer through the revive offer, and the records in the save.
// Lucky boxes give each buff for its 30 seconds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "battle/BuffType.h"
#include "battle/GameScene.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameMode.h"
#include "core/GameState.h"
#include "core/RecordTables.h"
#include "enemies/EndlessModeCtrl.h"
#include "enemies/Enemy.h"
#include "enemies/LevelTarget.h"
#include "enemies/LuckyBox.h"
#include "enemies/WaveEnemySpawnScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/UIEndlessAccount.h"
#include "screens/UIEndlessMode.h"
#include "screens/UIMgr.h"
#include "screens/UIPage.h"
#include "screens/UIRevive.h"
#include "tests/support/LevelSupport.h"
#include "tests/support/UiSupport.h"

namespace {

using namespace Rotmarch;

class EndlessScenarioTest : public testsupport::StoryLevelTest {
protected:
    // The endless arena as the level select leaves it for a player past the tutorial.
    void EnterEndless(int id) {
        ASSERT_TRUE(GameApp::GetInstance().InitConfigDataAndGameRecorder());
        DynamicData* data = DynamicData::Instance();
        ASSERT_NE(data, nullptr);
        data->isInit = true;
        data->teachFinished = true;
        data->SelectLevel = id;
        data->SetGameMode(GameMode::ENDLESS);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_" + std::to_string(id)));
        RunFrames(2);
        TakeTheBattle();
        endless = scene->GetEndlessCtrl();
        ASSERT_NE(endless, nullptr);
        overlay = scene->GetUIEndless();
        ASSERT_NE(overlay, nullptr) << "an endless level opens the endless overlay";
    }

    // Frames until done() or the time is up; false when it never came.
    bool RunUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& each = {}) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            if (each) each();
            RunFrames(1);
        }
        return done();
    }

    // The count's texts in order, from now until the wave runs.
    std::vector<std::string> WatchTheCount() {
        std::vector<std::string> seen;
        RunUntil([&] { return endless->startSpawn; }, 15.f,
                 [&] {
                     engine::Text* label = overlay->countLabel.get();
                     if (label && label->gameObject()->activeInHierarchy() && !label->text.empty() &&
                         (seen.empty() || seen.back() != label->text))
                         seen.push_back(label->text);
                 });
        engine::Text* label = overlay->countLabel.get();
        if (label && (seen.empty() || seen.back() != label->text)) seen.push_back(label->text);
        return seen;
    }

    // Frames for the given seconds with the player healed each frame (the zombies keep coming).
    void RunKeptAlive(float seconds) {
        RunUntil([] { return false; }, seconds, [&] { player->GetFullyHealed(); });
    }

    WaveEnemySpawnScript* RunningSpawner() const { return endless->allWaves[endless->spawnIndex].get(); }

    UIEndlessAccount* Account() const {
        return dynamic_cast<UIEndlessAccount*>(UIMgr::Instance()->GetUI(UIPage::UIEndlessAccount));
    }

    // Aims at the nearest zombie up and about; the player is kept alive so the wave is decided by
    // the fighting, not by luck.
    void FightStep() {
        player->GetFullyHealed();
        if (auto target = NearestLiving(40.f)) AimAt(AimPoint(*target), kNewPlayerTurn);
    }

    EndlessModeCtrl* endless = nullptr;
    UIEndlessMode* overlay = nullptr;
};

TEST_F(EndlessScenarioTest, ARunOfTwoWavesPaysEachWaveAndKeepsTheRecords) {
    EnterEndless(2000);
    GameState& state = GameApp::GetInstance().GetGameState();
    DynamicData* data = DynamicData::Instance();
    ASSERT_GE(endless->UsableWaves().size(), 2u) << "waves to choose from";

    // The banner of wave 1, then the count that starts it.
    ASSERT_TRUE(RunUntil([&] { return overlay->desc && !overlay->desc->text.empty(); }, 5.f));
    EXPECT_EQ(overlay->desc->text, "尸潮 1 开始");
    EXPECT_FALSE(endless->startSpawn) << "the wave waits for its count";
    EXPECT_EQ(WatchTheCount(), (std::vector<std::string>{"3", "2", "1", "START"}));
    ASSERT_TRUE(endless->startSpawn);
    EXPECT_EQ(RunningSpawner()->endlessModeWaveCount, 1);
    EXPECT_EQ(endless->waveEnemyNum, static_cast<int>(RunningSpawner()->infos.size()));
    EXPECT_FLOAT_EQ(endless->countTime, endless->waveTime);

    // Wave 1 fought down.
    const int cashBefore = state.Cash(), diaBefore = state.Diamond();
    int kills = 0, headShots = 0;
    ASSERT_TRUE(RunUntil([&] { return Account() != nullptr; }, 150.f,
                         [&] {
                             FightStep();
                             kills = data->KillNum();
                             headShots = data->HeadShotNum();
                         }))
        << Errors();
    EXPECT_EQ(endless->waveEnemyNum, 0);
    EXPECT_GE(kills, static_cast<int>(RunningSpawner()->infos.size()));
    UIEndlessAccount* account = Account();
    EXPECT_TRUE(account->isWin);
    EXPECT_EQ(account->waveIndex, 1);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePause);
    EXPECT_TRUE(UIMgr::Instance()->PlayStopped()) << "the result frees the mouse";
    EXPECT_GT(account->score, 0);
    EXPECT_EQ(account->score, scene->GetWaveScore());
    EXPECT_EQ(scene->EndLessTotalScore(), account->score);
    EXPECT_TRUE(account->btnNext->activeSelf());
    EXPECT_FALSE(account->btnRetry->activeSelf());

    // Paid: the record's cash, a cash a kill and a headshot, the diamonds drawn from its list.
    const ArenaRewardInGame* row = state.GetArenaRewardInGame(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(account->missionCash, row->cash);
    EXPECT_EQ(account->killNum, kills);
    EXPECT_EQ(account->headShotNum, headShots);
    EXPECT_EQ(state.Cash() - cashBefore, row->cash + kills + headShots);
    EXPECT_EQ(state.Diamond() - diaBefore, account->missionDia);
    EXPECT_NE(std::string("0;1;2;3;5;10;").find(std::to_string(account->missionDia) + ";"),
              std::string::npos);
    EXPECT_EQ(account->totalCash->text, std::to_string(row->cash + kills + headShots));
    EXPECT_EQ(state.endlessModeCompleteWave, 1);
    EXPECT_EQ(state.endlessModeScore, account->score);

    // The score counts into the total, then Next (clicked) starts wave 2's banner and count.
    const int total = account->score;
    ASSERT_TRUE(RunUntil([&] { return !account->startText && account->counter == 0.f; }, 10.f));
    EXPECT_EQ(account->scoreLabel->text, std::to_string(total));
    ASSERT_TRUE(testsupport::ClickAt(account->transform(), "Panel/NextButton"));
    EXPECT_EQ(Account(), nullptr);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
    EXPECT_EQ(scene->GetWaveScore(), 0);
    EXPECT_EQ(data->KillNum(), 0);
    EXPECT_EQ(endless->spawnedWaves, 1);
    ASSERT_TRUE(RunUntil([&] { return overlay->desc->text == "尸潮 2 开始"; }, 2.f));
    EXPECT_EQ(WatchTheCount(), (std::vector<std::string>{"3", "2", "1", "START"}));
    ASSERT_TRUE(endless->startSpawn);
    EXPECT_EQ(RunningSpawner()->endlessModeWaveCount, 2);

    // Wave 2's zombies are 1.07 x 1.07 as tough as the table's.
    ASSERT_TRUE(RunUntil([&] { return !RunningSpawner()->enemys.empty(); }, 5.f));
    const auto& [name, zombie] = *RunningSpawner()->enemys.begin();
    EnemyType column = zombie->enemyType;
    if (column >= EnemyType::E_NORMAL_1 && column <= EnemyType::E_NORMAL_5) column = EnemyType::E_NORMAL;
    const float base = GameApp::GetInstance().GetGameConfig().GetLevelEnemyHp(column, 1);
    EXPECT_NEAR(zombie->MaxHp, base * 1.07f * 1.07f, 1e-3f) << name;

    // Wave 2 is not fought: its 180 seconds run out (the player cannot be hurt meanwhile).
    NeverFire();
    player->playerBuff = BuffType::INVINCIBLE;
    ASSERT_TRUE(RunUntil([&] { return scene->PlayingState() != PlayingState::GamePlaying; }, 185.f));
    EXPECT_EQ(scene->PlayingState(), PlayingState::GameLose);
    EXPECT_FLOAT_EQ(endless->countTime, 0.f);
    ASSERT_NE(UIMgr::Instance()->GetUI(UIPage::UIRevive), nullptr) << "the revive offer";
    EXPECT_EQ(Account(), nullptr);
    // Nobody revives: the offer runs out and the run's result opens, lost, with the waves won.
    const int cashAtLoss = state.Cash();
    ASSERT_TRUE(RunUntil([&] { return Account() != nullptr; }, 10.f));
    account = Account();
    EXPECT_EQ(UIMgr::Instance()->GetUI(UIPage::UIRevive), nullptr);
    EXPECT_EQ(testsupport::CountScreens(UIPage::UIFail), 0) << "an endless run is lost on its own result";
    EXPECT_FALSE(account->isWin);
    EXPECT_EQ(account->waveIndex, 1);
    EXPECT_TRUE(account->btnRetry->activeSelf());
    EXPECT_FALSE(account->btnNext->activeSelf());
    EXPECT_EQ(state.Cash() - cashAtLoss, account->missionCash + account->killNum + account->headShotNum);
    EXPECT_EQ(scene->EndLessTotalScore(), total) << "a lost wave's score is not added";
    RunSeconds(3.f);
    EXPECT_EQ(account->scoreLabel->text, std::to_string(total));

    // The records are in the save file: a new process reads them back.
    RestartProcess();
    ASSERT_TRUE(GameApp::GetInstance().InitConfigDataAndGameRecorder());
    EXPECT_EQ(GameApp::GetInstance().GetGameState().endlessModeScore, total);
    EXPECT_EQ(GameApp::GetInstance().GetGameState().endlessModeCompleteWave, 1);
}

// Every wave ends in one result, paid once: a clear that comes while the revive offer is open, or a
// death in the moments between a clear and its result, waits for the offer's answer.
TEST_F(EndlessScenarioTest, AWaveEndsInOneResultWhateverCrossesItsEnd) {
    struct Case {
        const char* what;
        bool diesFirst;  // the player dies, then the wave is cleared; else cleared, then he dies
        bool revives;
        bool won;  // the one result
    };
    const Case cases[] = {
        {"cleared during the revive offer, which runs out", true, false, false},
        {"cleared during the revive offer, then revived", true, true, true},
        {"died before the cleared wave's result, the offer runs out", false, false, false},
        {"died before the cleared wave's result, then revived", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EnterEndless(2000);
        GameState& state = GameApp::GetInstance().GetGameState();
        state.Alert_diamond(10);
        ASSERT_TRUE(RunUntil([&] { return endless->startSpawn; }, 15.f));
        NeverFire();
        RunSeconds(1.f);
        const int cash = state.Cash();
        auto die = [&] {
            player->OnHit(1e6f);
            RunFrames(2);
            ASSERT_NE(UIMgr::Instance()->GetUI(UIPage::UIRevive), nullptr);
        };
        auto clear = [&] { endless->OnWaveComplete(RunningSpawner()->gameObject()); };
        if (c.diesFirst) {
            die();
            clear();
        } else {
            clear();
            RunSeconds(0.5f);
            die();
        }
        RunSeconds(2.5f);
        EXPECT_EQ(Account(), nullptr) << "the offer answers first";
        if (c.revives) {
            auto* offer = dynamic_cast<UIRevive*>(UIMgr::Instance()->GetUI(UIPage::UIRevive));
            ASSERT_NE(offer, nullptr);
            offer->OnDiamondRevivePressed();
        }
        RunSeconds(8.f);
        EXPECT_EQ(testsupport::CountScreens(UIPage::UIEndlessAccount), 1);
        EXPECT_EQ(testsupport::CountScreens(UIPage::UIFail), 0);
        UIEndlessAccount* account = Account();
        ASSERT_NE(account, nullptr);
        EXPECT_EQ(account->isWin, c.won);
        EXPECT_EQ(account->waveIndex, c.won ? 1 : 0);
        EXPECT_EQ(state.Cash() - cash, account->missionCash + account->killNum + account->headShotNum)
            << "paid once";
        // A late report of the same wave changes nothing.
        clear();
        endless->Fail();
        RunSeconds(3.f);
        EXPECT_EQ(testsupport::CountScreens(UIPage::UIEndlessAccount), 1);
        EXPECT_EQ(state.Cash() - cash, account->missionCash + account->killNum + account->headShotNum);
    }
}

// A lucky box belongs to its wave: a draw still waiting when the wave ends, or when the box is
// cleared, places nothing.
TEST_F(EndlessScenarioTest, NoLuckyBoxOutlivesItsWave) {
    enum class End { None, Cleared, BoxCleared };
    const End ends[] = {End::None, End::Cleared, End::BoxCleared};
    for (End end : ends) {
        SCOPED_TRACE(static_cast<int>(end));
        EnterEndless(2000);
        endless->spawnedWaves = 1;  // the second wave: its draw is sure
        ASSERT_TRUE(RunUntil([&] { return endless->startSpawn; }, 15.f));
        NeverFire();
        player->playerBuff = BuffType::INVINCIBLE;
        RunSeconds(1.f);
        if (end == End::Cleared) endless->OnWaveComplete(RunningSpawner()->gameObject());
        if (end == End::BoxCleared) endless->ClearLuckyBox();
        RunSeconds(endless->luckyBoxDelay + 0.5f);
        const bool boxed = !engine::FindObjectsOfType<LuckyBox>().empty();
        EXPECT_EQ(boxed, end == End::None);
        EXPECT_EQ(static_cast<bool>(endless->luckyBox), end == End::None);
        if (end == End::Cleared) {
            EXPECT_NE(Account(), nullptr);
        }
    }
}

// Next gives control back, but not the move input that the in-game screen holds locked.
TEST_F(EndlessScenarioTest, NextKeepsTheMoveLockOfTheScreenBelow) {
    for (bool locked : {false, true}) {
        SCOPED_TRACE(locked);
        EnterEndless(2000);
        ASSERT_TRUE(RunUntil([&] { return endless->startSpawn; }, 15.f));
        InputController* input = player->InputController();
        // The in-game screen locks walking as the tutorial and the defend levels do.
        GameApp::GetInstance().GetGameScene()->SetMoveLock(locked);
        endless->OnWaveComplete(RunningSpawner()->gameObject());
        ASSERT_TRUE(RunUntil([&] { return Account() != nullptr; }, 3.f));
        EXPECT_FALSE(input->EnableShootingInput());
        RunSeconds(0.5f);
        ASSERT_TRUE(testsupport::ClickAt(Account()->transform(), "Panel/NextButton"));
        EXPECT_EQ(Account(), nullptr);
        EXPECT_EQ(input->EnableMoveInput(), !locked);
        EXPECT_TRUE(input->EnableShootingInput());
        EXPECT_TRUE(input->EnableTurningAround());
    }
}

// An arena started directly (--scene) plays as itself: its four-digit id is the selected level, so
// the in-game mission and the result's retry are the arena's.
TEST_F(EndlessScenarioTest, AnArenaStartedDirectlyKeepsItsOwnId) {
    DynamicData* data = DynamicData::Instance();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_2001"));
    RunFrames(2);
    EXPECT_EQ(data->SelectLevel, 2001);
    TakeTheBattle();
    EXPECT_EQ(ctrl->target, LevelTarget::ENDLESS);
    EXPECT_NE(scene->GetUIEndless(), nullptr);
}

// The overlay lies over the in-game screen but lets the back key through to its pause.
TEST_F(EndlessScenarioTest, TheBackKeyPausesAnEndlessWave) {
    EnterEndless(2000);
    ASSERT_TRUE(RunUntil([&] { return endless->startSpawn; }, 15.f));
    RunSeconds(1.f);
    engine::Input::TapKey(engine::Key::Escape);
    RunFrames(2);
    EXPECT_NE(UIMgr::Instance()->GetUI(UIPage::UIPause), nullptr);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePause);
    const float left = endless->countTime;
    RunSeconds(2.f);
    EXPECT_FLOAT_EQ(endless->countTime, left) << "the wave's time stands while paused";
}

// Every buff a lucky box gives shows on the overlay with its name and lasts its 30 seconds.
TEST_F(EndlessScenarioTest, EachLuckyBoxBuffLastsItsThirtySecondsAndEnds) {
    EnterEndless(2001);
    RunSeconds(0.5f);  // the loop takes its overlay
    NeverFire();
    const BuffType buffs[] = {BuffType::DOUBLE_DAMAGE, BuffType::INVINCIBLE, BuffType::SCORE,
                              BuffType::ONE_SHOT_KILL, BuffType::INFINITE_BULLET};
    for (BuffType type : buffs) {
        SCOPED_TRACE(static_cast<int>(type));
        endless->CreateLuckyBox();
        engine::GameObject* box = endless->luckyBox.get();
        ASSERT_NE(box, nullptr);
        EXPECT_FLOAT_EQ(endless->luckyBoxProbability, -0.1f);
        box->GetComponent<LuckyBox>()->bType = type;
        RunFrames(2);
        // The player walks into it.
        box->transform()->SetPosition(player->GetTransform()->position());
        ASSERT_TRUE(RunUntil([&] { return !endless->luckyBox; }, 2.f)) << "taken";
        EXPECT_EQ(player->playerBuff, type);
        EXPECT_TRUE(overlay->buffRoot->activeSelf());
        EXPECT_EQ(overlay->buffName->sprite, overlay->names[static_cast<int>(type)]);
        EXPECT_EQ(overlay->buffIcon->sprite, overlay->icons[static_cast<int>(type)]);
        RunKeptAlive(15.f);
        EXPECT_EQ(player->playerBuff, type);
        EXPECT_NEAR(overlay->buffSlider->value(), 0.5f, 0.02f);
        RunKeptAlive(15.1f);
        EXPECT_EQ(player->playerBuff, BuffType::NONE);
        EXPECT_FALSE(overlay->buffRoot->activeSelf());
    }
}

}  // namespace
