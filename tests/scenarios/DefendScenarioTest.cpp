// The defend levels played headless as the level select starts them: the zombies go for the
// person, its bar falls with its hit points and its cries follow the thresholds, its death opens
// the revive offer, a revive restores it without giving the player back his walking, and the next
// death lost to the countdown loses the level. Also: walking stays locked after a revive in level
// 1's tutorial, and taking the trial gun in level 2 refreshes only the guns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameMode.h"
#include "core/GameState.h"
#include "core/ResourceConfigScript.h"
#include "core/SoundManager.h"
#include "enemies/DefendModeNpc.h"
#include "enemies/Enemy.h"
#include "enemies/LevelCtrl.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UIInGame.h"
#include "screens/UIMgr.h"
#include "screens/UIRevive.h"
#include "tests/support/LevelSupport.h"
#include "tests/support/UiSupport.h"

namespace {

using namespace Rotmarch;
using testsupport::CountScreens;

class DefendScenarioTest : public testsupport::StoryLevelTest {
protected:
    // A defend level as the level select starts it.
    void EnterDefend(int id) {
        GameApp::GetInstance().Init();
        DynamicData* data = DynamicData::Instance();
        ASSERT_NE(data, nullptr);
        data->isInit = true;
        data->teachFinished = true;
        data->SetGameMode(GameMode::DEFEND);
        data->SelectLevel = id;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_" + std::to_string(id)));
        RunFrames(2);
        TakeTheBattle();
        ui = scene->GetUIInGame();
        ASSERT_NE(ui, nullptr);
        engine::GameObject* obj = engine::GameObject::Find("DefendModeTarget");
        ASSERT_NE(obj, nullptr);
        npc = obj->GetComponent<DefendModeNpc>();
        ASSERT_NE(npc, nullptr);
    }

    // The cries of the person started since the last call, in order; the pool is stopped so that
    // the next one shows as a new start. Other sounds (the wave's start) are left out.
    std::vector<std::string> Cries() {
        std::vector<std::string> out;
        SoundManager* sound = SoundManager::Existing();
        if (!sound) return out;
        for (const auto& ref : sound->allAudios())
            if (engine::AudioSource* s = ref.get(); s && s->isPlaying()) {
                if (s->clip && s->clip->name.rfind("sfx_npc_", 0) == 0) out.push_back(s->clip->name);
                s->Stop();
            }
        return out;
    }

    // Runs frames until pred holds, at most that many seconds of frames; true when it held.
    template <class Pred>
    bool RunUntil(Pred pred, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (pred()) return true;
            RunFrames(1);
        }
        return pred();
    }

    // A defender's choice: the zombie up and about that is nearest to the person.
    std::shared_ptr<Enemy> NearestToThePerson() const {
        std::shared_ptr<Enemy> best;
        float bestD = 1e9f;
        const engine::vec3 at = npc->transform()->position();
        for (const auto& [name, e] : scene->GetEnemies()) {
            if (!e || e->GetState() == Enemy::DEAD_STATE || e->GetState() == Enemy::WAIT_STATE ||
                e->HP() <= 0.f)
                continue;
            const float d = glm::distance(e->GetPosition(), at);
            if (d < bestD) {
                bestD = d;
                best = e;
            }
        }
        return best;
    }

    engine::Transform* Screens() const { return engine::GameObject::Find("Canvas")->transform(); }

    UIInGame* ui = nullptr;
    DefendModeNpc* npc = nullptr;
};

TEST_F(DefendScenarioTest, ThePersonIsAttackedCriesAtItsThresholdsDiesAndIsRevived) {
    EnterDefend(3000);
    EXPECT_EQ(ctrl->target, LevelTarget::DEFEND);
    EXPECT_FALSE(player->InputController()->EnableMoveInput()) << "the player stands and turns";
    RunSeconds(0.6f);
    EXPECT_TRUE(npc->isSetUp());
    EXPECT_TRUE(ui->npcHp->activeSelf()) << "the person's bar is shown on its first full value";
    EXPECT_FLOAT_EQ(ui->imageHp->fillAmount, 1.f);
    EXPECT_TRUE(ui->npcRadar->gameObject()->activeSelf()) << "the person's radar arrow";
    RunSeconds(2.5f);
    EXPECT_EQ(ui->rewardMissionDesc->text, "Protect People 60 sec.") << "level 3000 holds for 60 s";
    ASSERT_TRUE(ctrl->startMission);

    // The player never fires: the zombies reach the person.
    NeverFire();
    std::vector<std::string> cries;
    Cries();
    float lastHp = npc->hp;
    int hitFrames = 0, frames = 0;
    for (; frames < 60 * 55 && scene->PlayingState() == PlayingState::GamePlaying; ++frames) {
        RunFrames(1);
        for (const std::string& c : Cries()) cries.push_back(c);
        if (npc->hp != lastHp) {
            ++hitFrames;
            EXPECT_LT(npc->hp, lastHp);
            EXPECT_FLOAT_EQ(ui->imageHp->fillAmount, npc->hp / npc->maxHp) << "the bar follows";
            lastHp = npc->hp;
        }
    }
    std::printf("[ measure  ] level 3000 undefended: the person died after %.1f s, %d hits\n", frames / 60.f,
                hitFrames);
    ASSERT_EQ(scene->PlayingState(), PlayingState::GameLose)
        << "the person died before the countdown ran out";
    EXPECT_FLOAT_EQ(npc->hp, 0.f);
    EXPECT_FLOAT_EQ(ui->imageHp->fillAmount, 0.f);
    ASSERT_FALSE(scene->GetEnemies().empty());
    for (const auto& [name, e] : scene->GetEnemies())
        EXPECT_EQ(e->GetTarget(), scene->GetDefendModeEnemyTarget()) << name << " goes for the person";

    // One cry per hit; each screech once, in falling order, the rest groans.
    std::map<std::string, int> count;
    std::vector<std::string> screeches;
    for (const std::string& c : cries) {
        ++count[c];
        if (c.find("screech") != std::string::npos) screeches.push_back(c);
    }
    EXPECT_EQ(screeches,
              (std::vector<std::string>{"sfx_npc_screech1", "sfx_npc_screech2", "sfx_npc_screech3"}));
    EXPECT_EQ(count["sfx_npc_hurt1"] + count["sfx_npc_hurt2"] + 3, static_cast<int>(cries.size()));
    EXPECT_GE(static_cast<int>(cries.size()), hitFrames) << "every hit cries";

    // The loss: the revive offer, the countdown held, the enemies stopped.
    ASSERT_EQ(CountScreens(UIPage::UIRevive), 1);
    EXPECT_FALSE(ctrl->canCountTime);
    const float secondsLeft = ctrl->curNum;
    RunSeconds(1.f);
    EXPECT_FLOAT_EQ(ctrl->curNum, secondsLeft);
    for (const auto& [name, e] : scene->GetEnemies()) EXPECT_NE(e->GetState(), Enemy::ATTACK_STATE) << name;

    // Revived for three diamonds, clicked as a person does.
    GameApp::GetInstance().GetGameState().Alert_diamond(3);
    ASSERT_TRUE(testsupport::ClickAt(Screens(), "UIRevive/Panel/DiamondButton"));
    EXPECT_EQ(CountScreens(UIPage::UIRevive), 0);
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
    EXPECT_FLOAT_EQ(npc->hp, npc->maxHp);
    EXPECT_FLOAT_EQ(ui->imageHp->fillAmount, 1.f);
    EXPECT_TRUE(ctrl->canCountTime);
    InputController* input = player->InputController();
    EXPECT_TRUE(input->EnableShootingInput() && input->EnableTurningAround()) << "control is back";
    EXPECT_FALSE(input->EnableMoveInput()) << "but the player still only stands and turns";
    RunSeconds(1.f);
    EXPECT_LT(ctrl->curNum, secondsLeft) << "the countdown goes on from where it stood";
    EXPECT_GT(ctrl->curNum, secondsLeft - 2.f);
    ui->Update();
    EXPECT_EQ(ui->moveJoyStick->anchoredPosition(),
              engine::vec2(InputController::kNowhere, InputController::kNowhere))
        << "no joystick comes back";

    // The next death, with no revive taken, loses the level.
    Cries();
    for (int i = 0; i < 60 * 55 && scene->PlayingState() == PlayingState::GamePlaying; ++i) RunFrames(1);
    ASSERT_EQ(scene->PlayingState(), PlayingState::GameLose);
    ASSERT_TRUE(RunUntil([] { return CountScreens(UIPage::UIFail) == 1; }, 10.f));
    EXPECT_EQ(CountScreens(UIPage::UIRevive), 0);
    EXPECT_EQ(CountScreens(UIPage::UIComplete), 0);
}

TEST_F(DefendScenarioTest, EveryDefendSceneHasItsPersonObjectiveAndWavesAndStartsDirectly) {
    for (int id : {3000, 3001, 3002, 3003}) {
        SCOPED_TRACE(id);
        // Started directly (--scene), as a defend level of its id.
        DynamicData* data = DynamicData::Instance();
        ASSERT_NE(data, nullptr);
        data->isInit = false;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_" + std::to_string(id)));
        RunFrames(2);
        EXPECT_EQ(data->SelectLevel, id);
        EXPECT_EQ(data->gameMode(), GameMode::DEFEND);
        TakeTheBattle();
        auto* person = engine::GameObject::Find("DefendModeTarget")->GetComponent<DefendModeNpc>();
        ASSERT_NE(person, nullptr);
        EXPECT_GT(person->maxHp, 0.f);
        EXPECT_NE(person->GetCollider(), nullptr);
        EXPECT_EQ(ctrl->target, LevelTarget::DEFEND);
        EXPECT_GT(ctrl->targetNum, 0);
        EXPECT_FALSE(player->InputController()->EnableMoveInput());
        EXPECT_EQ(scene->GetUIInGame()->TeachIndex, -1) << "level 1's tutorial is not played here";
        // Zombies come within a few seconds, every one for the person.
        ASSERT_TRUE(RunUntil([&] { return !scene->GetEnemies().empty(); }, 15.f));
        RunSeconds(1.f);
        for (const auto& [name, e] : scene->GetEnemies()) EXPECT_EQ(e->GetTarget(), person) << name;
        EXPECT_EQ(Errors(), "");
        engine::Debug::ClearCapture();
    }
}

TEST_F(DefendScenarioTest, TheTutorialsMoveLockHoldsThroughARevive) {
    GameApp::GetInstance().Init();
    DynamicData* data = DynamicData::Instance();
    data->isInit = true;
    data->teachFinished = false;
    data->SelectLevel = 1;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Rotmarch_1_1"));
    RunFrames(2);
    TakeTheBattle();
    UIInGame* ui = scene->GetUIInGame();
    ASSERT_NE(ui, nullptr);
    ASSERT_EQ(ui->TeachIndex, 0);
    InputController* input = player->InputController();
    ASSERT_FALSE(input->EnableMoveInput());

    player->OnHit(player->GetMaxHp() * 2.f);
    ASSERT_EQ(scene->PlayingState(), PlayingState::GameLose);
    GameApp::GetInstance().GetGameState().Alert_diamond(3);
    ASSERT_TRUE(testsupport::ClickAt(engine::GameObject::Find("Canvas")->transform(),
                                     "UIRevive/Panel/DiamondButton"));
    ASSERT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
    EXPECT_TRUE(input->EnableShootingInput());
    EXPECT_FALSE(input->EnableMoveInput()) << "the tutorial still holds the player in its pen";

    // The tutorial's end lets him walk.
    engine::PointerEventData right;
    right.position = {1000, 300};
    ui->OnPointerDown(right);
    RunSeconds(3.2f);
    EXPECT_EQ(ui->TeachIndex, 1);
    EXPECT_TRUE(input->EnableMoveInput());
}

TEST_F(DefendScenarioTest, TakingTheTrialGunRefreshesOnlyTheGuns) {
    EnterLevel(2);
    DynamicData* data = DynamicData::Instance();
    UIInGame* ui = scene->GetUIInGame();
    ASSERT_NE(ui, nullptr);
    const size_t subscriptions = data->OnHeadShotNumChanged.size();
    ASSERT_TRUE(RunUntil([] { return CountScreens(UIPage::UITryGun) == 1; }, 3.f)) << "the offer of level 2";
    const std::string before = ui->rewardMissionDesc->text;
    ASSERT_FALSE(before.empty());
    ui->rewardMissionDesc->text.clear();  // a second banner would write it again

    ASSERT_TRUE(
        testsupport::ClickAt(engine::GameObject::Find("Canvas")->transform(), "UITryGun/Panel/TryButton"));
    EXPECT_EQ(CountScreens(UIPage::UITryGun), 0);
    EXPECT_EQ(player->GetWeapon()->Name, "UMP45");
    EXPECT_EQ(ui->curWeapon()->Name, "UMP45");
    EXPECT_EQ(ui->gunSprite->sprite,
              ResourceConfigScript::Instance()->gunSprite.at(ui->curWeapon()->GetSpriteIndex()))
        << "the picture of the gun in hand";
    EXPECT_EQ(data->OnHeadShotNumChanged.size(), subscriptions) << "one headshot subscription";

    // Past the first banner's end (the objective's start), one kill, then past where a second
    // banner would have ended and started the objective over.
    ASSERT_TRUE(RunUntil([&] { return ctrl->startMission; }, 3.f));
    data->DoKillEnemy();
    EXPECT_FLOAT_EQ(ctrl->curNum, 1.f);
    RunSeconds(3.f);
    EXPECT_FLOAT_EQ(ctrl->curNum, 1.f) << "the objective's count was not started over";
    EXPECT_EQ(ui->rewardMissionNum->text, "1/" + std::to_string(ctrl->targetNum));
    EXPECT_EQ(ui->rewardMissionDesc->text, "") << "no second objective banner";
    EXPECT_EQ(CountScreens(UIPage::UITryGun), 0) << "offered once";
    EXPECT_TRUE(player->InputController()->EnableMoveInput());
}

TEST_F(DefendScenarioTest, EveryDefendLevelIsHeldByAPlayerWhoFightsBack) {
    for (int id : {3000, 3001, 3002, 3003}) {
        SCOPED_TRACE(id);
        EnterDefend(id);
        int frames = 0;
        float lowest = npc->hp;
        for (; frames < 60 * 150 && scene->PlayingState() == PlayingState::GamePlaying; ++frames) {
            if (auto target = NearestToThePerson()) AimAt(AimPoint(*target), kNewPlayerTurn);
            RunFrames(1);
            lowest = std::min(lowest, npc->hp);
        }
        std::printf(
            "[ measure  ] level %d defended: %s after %d s, %d kills, the person's lowest %.0f of %.0f\n", id,
            scene->PlayingState() == PlayingState::GameWin ? "held" : "lost", frames / 60,
            DynamicData::Instance()->KillNum(), lowest, npc->maxHp);
        ASSERT_EQ(scene->PlayingState(), PlayingState::GameWin) << Errors();
        EXPECT_GT(npc->hp, 0.f);
        EXPECT_GE(frames / 60, ctrl->targetNum) << "held for the level's seconds";
        EXPECT_GE(DynamicData::Instance()->KillNum(), 5) << "held by fighting";
        for (const char* axis : {"Mouse X", "Mouse Y"}) engine::Input::ClearAxisOverride(axis);
        DynamicData::Instance()->ClearLevelData(true, false);
    }
}

}  // namespace
