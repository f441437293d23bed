// The battle controller in the test level: what Init collects and builds, the enemy registry and
// its per-frame pass, the radar hand-over, stopping and resuming enemies, the result and revive
// operations (a revive brings back what died), and the player's control switch.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/BuffType.h"
#include "battle/EnemyTarget.h"
#include "battle/GameScene.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "battle/TPSSimpleCameraScript.h"
#include "battle/TopWatchingCameraScript.h"
#include "core/GameApp.h"
#include "enemies/Enemy.h"
#include "enemies/LevelCtrl.h"
#include "enemies/LevelTarget.h"
#include "enemies/WaveEnemySpawnScript.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIInGame.h"
#include "screens/UIMgr.h"
#include "tests/support/GameTest.h"

using namespace Rotmarch;

namespace {

// An enemy without a body: counts its steps and runs an optional action in them. Moving does
// nothing and it never attacks, so the shared states can be entered safely.
class ProbeEnemy : public Enemy {
public:
    // Counts the step before running the action, so the step is on record even when the action
    // takes this enemy out of the registry.
    void DoLogic(float) override {
        ++steps;
        if (onStep) onStep();
    }
    bool CouldEnterAttackState() override { return false; }
    void DoMove(float) override {}
    int steps = 0;
    std::function<void()> onStep;
};

// Stands in for the defended person: counts its revives.
class DefendedProbe : public engine::Component, public EnemyTarget {
    ENGINE_COMPONENT(DefendedProbe)
public:
    static void Describe(engine::Describer& d) { engine::Component::Describe(d); }
    void OnHit(float) override {}
    engine::Collider* GetCollider() override { return nullptr; }
    engine::Transform* GetTransform() override { return transform(); }
    void DoRevive() override { ++revives; }
    int revives = 0;
};
ENGINE_REGISTER_COMPONENT(DefendedProbe)

std::string Errors() {
    // Joins the text of captured log entries at level Error or above, one per line. It is streamed
    // into the ErrorCount() check, so a failure shows the messages and not just a number.
    std::string out;
    for (const auto& e : engine::Debug::Captured())
        if (e.level >= engine::LogLevel::Error) out += e.text + "\n";
    return out;
}

class GameSceneTest : public testsupport::GameTest {
protected:
    // The frame has to run between loading and fetching, because the battle does not exist until
    // the entry's Start has run. A failed ASSERT here makes gtest skip the test body, so the tests
    // can use `scene` and its player without checking them again.
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("BattleTest"));
        RunFrames(1);  // the entry's Start creates the battle
        scene = GameApp::GetInstance().GetGameScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->GetPlayer(), nullptr);
    }

    // The level loaded again: a new battle, as every level load makes one. Objects of the level
    // can be adjusted in `before`, ahead of the first frame that starts the battle.
    void Reload(const std::function<void()>& before = {}) {
        // The old `scene` pointer belongs to the previous battle and is replaced here, so pointers
        // a test took from that battle must be fetched again after this call. A failed ASSERT
        // returns from this helper only; the calling test runs on.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("BattleTest"));
        if (before) before();
        RunFrames(1);
        scene = GameApp::GetInstance().GetGameScene();
        ASSERT_NE(scene, nullptr);
        ASSERT_NE(scene->GetPlayer(), nullptr);
    }

    // A bodiless enemy registered the way the spawners do: under "E_" and the next id.
    std::shared_ptr<ProbeEnemy> Register(EnemyState* state) {
        auto e = std::make_shared<ProbeEnemy>();
        e->hp = e->MaxHp = 100.f;
        // GetNextEnemyID advances the counter, so each call uses up one id: the first enemy of a
        // level becomes "E_1", the next "E_2". The same name is the registry key, which is what
        // GetEnemyByID looks up.
        e->name = "E_" + std::to_string(scene->GetNextEnemyID());
        // Assigned directly, so the enemy starts in the given state without passing through any
        // other state first.
        e->state = state;
        scene->GetEnemies()[e->name] = e;
        return e;
    }

    // Kills the player through a hit, as an enemy would.
    void KillPlayer() {
        // Ten times the maximum is far beyond the health there is to lose, so one hit must kill.
        // The two checks confirm what the callers build on: the player is in the dead state and
        // the battle itself has moved to GameLose, without the test setting it.
        Player* p = scene->GetPlayer();
        p->OnHit(p->GetMaxHp() * 10.f);
        ASSERT_EQ(p->GetState(), Player::DEAD_STATE);
        ASSERT_EQ(scene->PlayingState(), PlayingState::GameLose);
    }

    // The object's name matters: in a defend level GetDefendModeEnemyTarget is expected to find
    // this component on it. The game object owns the component, so the returned pointer is good
    // only while the level's objects live.
    DefendedProbe* AddDefendedPerson() {
        engine::GameObject* obj = engine::GameObject::Create("DefendModeTarget");
        return obj->AddComponent<DefendedProbe>();
    }

    GameScene* scene = nullptr;
};

TEST_F(GameSceneTest, InitCollectsTheLevelAndBuildsPlayerPoolsAndCamera) {
    // The boxes of the level, the player at the spawn point, the third-person camera started.
    ASSERT_EQ(scene->GetWoodBoxes().size(), 5u);
    for (const auto& box : scene->GetWoodBoxes()) EXPECT_EQ(box->tag(), "WoodBox");
    EXPECT_TRUE(scene->GetPath().empty());
    Player* player = scene->GetPlayer();
    ASSERT_NE(player->PlayerObject(), nullptr);
    EXPECT_EQ(player->PlayerObject()->name(), "Player");
    engine::GameObject* respawn = engine::GameObject::FindWithTag("Respawn");
    ASSERT_NE(respawn, nullptr);
    // Compared with a small tolerance rather than exactly, since a frame has already run and may
    // have moved the character slightly.
    EXPECT_LT(glm::distance(player->GetTransform()->position(), respawn->transform()->position()), 0.05f);
    auto* tps = dynamic_cast<TPSSimpleCameraScript*>(scene->GetCamera());
    ASSERT_NE(tps, nullptr);
    EXPECT_TRUE(tps->IsStarted());
    EXPECT_EQ(player->GetGameCamera(), tps);

    EXPECT_EQ(scene->GetHitBloodPool().count(), 10);
    EXPECT_FLOAT_EQ(scene->GetHitBloodPool().life(), 1.5f);
    for (int i = 0; i < GameScene::kEnemyPoolCount; ++i) {
        ObjectPool* pool = scene->GetEnemyPool(static_cast<EnemyType>(i));
        ASSERT_NE(pool, nullptr) << i;
        // The boss (12) and the can thrower (24) come one at a time.
        const int expected = i == 12 || i == 24 ? 1 : (i < 14 ? 0 : 3);
        // The expected sizes by index: 0 to 13 are empty except 12, which holds one; from 14 on
        // each holds three except 24, which holds one. So pool 5 gives 0, pool 12 gives 1, pool 14
        // gives 3 and pool 24 gives 1. Even an empty pool must exist, as the null check above
        // demands.
        EXPECT_EQ(pool->count(), expected) << "pool " << i;
        if (expected > 0) {
            EXPECT_FLOAT_EQ(pool->life(), 0.f) << "enemy pools never expire their objects";
        }
    }
    // Both values lie outside the pool range, and the lookup must answer null for them instead of
    // indexing past the pools.
    EXPECT_EQ(scene->GetEnemyPool(EnemyType::E_NONE), nullptr);
    EXPECT_EQ(scene->GetEnemyPool(EnemyType::ZOMBIE_NUM), nullptr);

    ASSERT_NE(scene->GetLevelCtrl(), nullptr);
    EXPECT_EQ(scene->GetLevelTarget(), LevelTarget::NONE);
    EXPECT_EQ(scene->GetDefendModeEnemyTarget(), nullptr);
    EXPECT_NE(scene->GetUIInGame(), nullptr) << "the in-game screen is open";
    EXPECT_EQ(scene->uiEndless.get(), nullptr) << "the endless overlay only opens in endless levels";
    EXPECT_EQ(scene->PlayingState(), PlayingState::GamePlaying);
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

TEST_F(GameSceneTest, CameraFallsBackToTopDownWhenTheThirdPersonOneIsOff) {
    TopWatchingCameraScript* top = nullptr;
    // The rig has to be changed before the first frame, because the battle picks its camera when
    // it starts. The third-person script stays on the rig but disabled, so the choice must depend
    // on the enabled flag and not on mere presence.
    Reload([&] {
        engine::GameObject* rig = engine::GameObject::Find("Main_Camera");
        // A failure here leaves only the lambda. `top` then stays null, and the check after Reload
        // stops the test.
        ASSERT_NE(rig, nullptr);
        rig->GetComponent<TPSSimpleCameraScript>()->SetEnabled(false);
        top = rig->AddComponent<TopWatchingCameraScript>();
    });
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(scene->GetCamera(), top);
    EXPECT_TRUE(top->IsStarted()) << "the camera is set up after the player";
}

TEST_F(GameSceneTest, EnemyIdsCountFromOneAndTheRegistryMapsNamesToEnemies) {
    // EnemyID reads the last id given out without advancing it, so it is 0 before the first
    // registration.
    EXPECT_EQ(scene->EnemyID(), 0);
    auto a = Register(Enemy::CATCHING_STATE);
    auto b = Register(Enemy::CATCHING_STATE);
    EXPECT_EQ(a->name, "E_1");
    EXPECT_EQ(b->name, "E_2");
    EXPECT_EQ(scene->GetEnemyByID("E_1"), a.get());
    EXPECT_EQ(scene->GetEnemyByID("E_2"), b.get());
    EXPECT_EQ(scene->GetEnemyByID("E_3"), nullptr);
    EXPECT_EQ(scene->GetEnemyByID("Player"), nullptr);
    // Ids are not reused when an enemy leaves.
    scene->GetEnemies().erase("E_1");
    // One enemy is left at this point, yet the next id is 3: it comes from the counter, not from
    // the registry's size. Reusing an id could give a new enemy the key of one still registered.
    EXPECT_EQ(scene->GetNextEnemyID(), 3);
    // A new level starts from 1 again.
    Reload();
    EXPECT_EQ(scene->GetNextEnemyID(), 1);
}

// Registration order fixes the names: dead is E_1, comingOut E_2, leaving E_3, spawner E_4, and
// the late one becomes E_5. The pass must survive both an erase and an insert made by the enemies
// it is stepping.
TEST_F(GameSceneTest, EachFrameTicksEveryRegisteredEnemyOnACopyOfTheKeys) {
    auto dead = Register(Enemy::DEAD_STATE);
    auto comingOut = Register(Enemy::COMEOUT_STATE);
    auto leaving = Register(Enemy::CATCHING_STATE);
    auto spawner = Register(Enemy::CATCHING_STATE);
    std::shared_ptr<ProbeEnemy> late;
    std::weak_ptr<ProbeEnemy> leavingWeak = leaving;
    // Leaves the registry during its own step; its step must still finish on a live object.
    leaving->onStep = [this, name = leaving->name] { scene->GetEnemies().erase(name); };
    // Adds an enemy during its step: that one waits for the next frame.
    spawner->onStep = [this, &late] {
        // The guard makes the spawner add one enemy in total; without it the second pass would
        // register another.
        if (!late) late = Register(Enemy::CATCHING_STATE);
    };
    leaving.reset();  // the registry holds the only reference now

    scene->DoLogic(0.02f);
    EXPECT_EQ(dead->steps, 1) << "dead bodies are ticked";
    EXPECT_EQ(comingOut->steps, 1) << "enemies coming out are ticked";
    EXPECT_EQ(spawner->steps, 1);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->steps, 0);
    EXPECT_TRUE(leavingWeak.expired()) << "released once its step returned";
    EXPECT_EQ(scene->GetEnemyByID("E_3"), nullptr);

    // The second pass takes a fresh copy of the keys, so the late enemy gets its first step while
    // the dead one gets its second.
    scene->DoLogic(0.02f);
    EXPECT_EQ(late->steps, 1);
    EXPECT_EQ(dead->steps, 2);
}

TEST_F(GameSceneTest, RadarBlipsAreHandedToTheScreenThenCleared) {
    UIInGame* ui = scene->GetUIInGame();
    ASSERT_NE(ui, nullptr);
    scene->AddShowEnemyInRadar({-3.f, 1.f});
    scene->AddShowEnemyInRadar({2.f, -4.f});
    scene->AddShowBoxInRadar({1.f, -1.f});
    scene->AddShowNpcInRadar({0.f, -5.f});
    // One logic step both hands the collected blips to the screen and empties the lists. If they
    // were not emptied, the blips would pile up from frame to frame.
    scene->DoLogic(0.02f);
    EXPECT_TRUE(scene->GetEnemyInRadar().empty());
    EXPECT_TRUE(scene->GetBoxInRadar().empty());
    EXPECT_TRUE(scene->GetNpcInRadar().empty());
    // Counts the arrows visible now. Arrow objects may stay in the list while inactive, so the
    // list's size would not tell how many blips are shown.
    auto shown = [&] {
        int n = 0;
        for (const auto& arrow : ui->enemyRadars())
            if (arrow && arrow->gameObject()->activeSelf()) ++n;
        return n;
    };
    EXPECT_EQ(shown(), 2);
    ASSERT_NE(ui->boxRadarTemplete.get(), nullptr);
    EXPECT_TRUE(ui->boxRadarTemplete->activeSelf());

    // A frame without blips (the registry is empty too) hides the arrows.
    scene->DoLogic(0.02f);
    EXPECT_EQ(shown(), 0);
    EXPECT_FALSE(ui->boxRadarTemplete->activeSelf());
}

TEST_F(GameSceneTest, StopHaltsOnlyChasersAndAttackersAndResumeWakesAllButDeadAndWaiting) {
    struct Case {
        EnemyState* start;
        EnemyState* afterStop;
        EnemyState* afterResume;
        const char* what;
    };
    const Case cases[] = {
        {Enemy::CATCHING_STATE, Enemy::STOP_STATE, Enemy::CATCHING_STATE, "chasing"},
        {Enemy::ATTACK_STATE, Enemy::STOP_STATE, Enemy::CATCHING_STATE, "attacking"},
        {Enemy::COMEOUT_STATE, Enemy::COMEOUT_STATE, Enemy::CATCHING_STATE, "coming out"},
        {Enemy::WAKEUP_STATE, Enemy::WAKEUP_STATE, Enemy::CATCHING_STATE, "waking"},
        {Enemy::DEAD_STATE, Enemy::DEAD_STATE, Enemy::DEAD_STATE, "dead"},
        {Enemy::WAIT_STATE, Enemy::WAIT_STATE, Enemy::WAIT_STATE, "waiting"},
    };
    // Filled in table order, so index i refers to the same case in both containers. The vector
    // also keeps the enemies alive for the checks.
    std::vector<std::shared_ptr<ProbeEnemy>> enemies;
    for (const Case& c : cases) enemies.push_back(Register(c.start));
    scene->StopAllEnemy();
    for (size_t i = 0; i < enemies.size(); ++i)
        EXPECT_EQ(enemies[i]->GetState(), cases[i].afterStop) << cases[i].what;
    // Resuming does not merely undo the stop: enemies coming out or waking were left alone by
    // StopAllEnemy, yet they too end up chasing.
    scene->ResumeAllEnemy();
    for (size_t i = 0; i < enemies.size(); ++i)
        EXPECT_EQ(enemies[i]->GetState(), cases[i].afterResume) << cases[i].what;
}

TEST_F(GameSceneTest, ALossOffersTheReviveStopsEnemiesAndPausesSpawnersAWinOpensTheResult) {
    auto chaser = Register(Enemy::CATCHING_STATE);
    engine::GameObject* waveObj = engine::GameObject::Create("Wave");
    auto* wave = waveObj->AddComponent<WaveEnemySpawnScript>();
    scene->RegisterWaveSpawnedScript(wave);
    scene->RegisterWaveSpawnedScript(wave);
    EXPECT_EQ(scene->GetSpawnedWaves().size(), 1u) << "a spawner is listed once";

    // A win opens the completion screen (which stops the enemies itself); spawners go on.
    scene->DoGameResule(true);
    EXPECT_NE(UIMgr::Instance()->GetUI(UIPage::UIComplete), nullptr);
    EXPECT_FALSE(wave->isPause);
    // The win has already stopped the chaser. Putting it back to chasing lets the later STOP_STATE
    // check prove that the loss stopped it.
    chaser->state = Enemy::CATCHING_STATE;

    KillPlayer();  // the player's death calls DoGameResule(false)
    EXPECT_NE(UIMgr::Instance()->GetUI(UIPage::UIRevive), nullptr);
    EXPECT_EQ(chaser->GetState(), Enemy::STOP_STATE);
    EXPECT_TRUE(wave->isPause);

    scene->DoRevive();
    EXPECT_EQ(chaser->GetState(), Enemy::CATCHING_STATE);
    EXPECT_FALSE(wave->isPause);
    scene->RemoveWaveSpawnedScript(wave);
    EXPECT_TRUE(scene->GetSpawnedWaves().empty());
}

// Which target a revive brings back, by level kind and by what died.
TEST_F(GameSceneTest, AReviveBringsBackWhateverDied) {
    enum class Level { Story, DefendUnseen, Defend, Endless, EndlessNoDelegate };
    struct Case {
        Level level;
        bool playerDies;
        bool playerRevived;
        int defendedRevives;
        int endlessRevives;
        const char* what;
    };
    // Columns after the level: whether the player dies, whether he must be revived, then the
    // expected revive counts of the defended person and of the endless callback.
    const Case cases[] = {
        {Level::Story, true, true, 0, 0, "story level: the player"},
        {Level::DefendUnseen, true, true, 0, 0, "defended person never looked up: the player"},
        {Level::Defend, false, false, 1, 0, "defended person died: only it"},
        {Level::Defend, true, true, 0, 0, "player died in a defend level: the player"},
        {Level::Endless, true, false, 0, 1, "endless level: the endless loop's revive"},
        {Level::EndlessNoDelegate, true, true, 0, 0, "endless level without its revive: the dead player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reload();
        Player* player = scene->GetPlayer();
        ASSERT_NE(player, nullptr);
        LevelCtrl* ctrl = scene->GetLevelCtrl();
        ASSERT_NE(ctrl, nullptr);
        ctrl->target = LevelTarget::NONE;
        DefendedProbe* defended = nullptr;
        int endlessRevives = 0;
        if (c.level == Level::Defend || c.level == Level::DefendUnseen) {
            ctrl->target = LevelTarget::DEFEND;
            defended = AddDefendedPerson();
            // The lookup itself is the difference between the two defend cases: this call makes
            // the battle find the person. DefendUnseen skips it, so the revive there falls to the
            // player although the person exists.
            if (c.level == Level::Defend) {
                ASSERT_EQ(scene->GetDefendModeEnemyTarget(), defended);
            }
        }
        if (c.level == Level::Endless || c.level == Level::EndlessNoDelegate)
            ctrl->target = LevelTarget::ENDLESS;
        // Captures this round's counter by reference. That holds because DoRevive runs before the
        // round ends and the next Reload makes a new battle.
        if (c.level == Level::Endless) scene->EndlessModeRevive = [&] { ++endlessRevives; };

        if (c.playerDies) {
            KillPlayer();
        } else {
            // The probe has no health to lose, so its death is staged: the state is set to
            // GameLose and the loss reported by hand, while the player stays alive.
            scene->SetPlayingState(PlayingState::GameLose);
            scene->DoGameResule(false);
        }
        scene->DoRevive();
        // The player must be alive if he was revived or never died. In the endless case he died
        // and only the callback ran, so he is expected to be still dead.
        EXPECT_EQ(player->GetState() != Player::DEAD_STATE, c.playerRevived || !c.playerDies);
        if (c.playerRevived) {
            EXPECT_EQ(player->GetHp(), player->GetMaxHp());
        }
        EXPECT_EQ(defended ? defended->revives : 0, c.defendedRevives);
        EXPECT_EQ(endlessRevives, c.endlessRevives);
    }
}

TEST_F(GameSceneTest, EnablePlayerSwitchesTheInputAndStopsTheMoveAndShootAnimations) {
    Player* player = scene->GetPlayer();
    InputController* input = player->InputController();
    ASSERT_NE(input, nullptr);
    engine::Animator* animator = player->GetAnimator();
    ASSERT_NE(animator, nullptr);
    // Both animation flags are raised first; otherwise finding them false after
    // EnablePlayer(false) would prove nothing.
    player->SetPlayerAnimatorParamrter(true, true);
    scene->EnablePlayer(false);
    EXPECT_FALSE(input->EnableMoveInput());
    EXPECT_FALSE(input->EnableShootingInput());
    EXPECT_FALSE(input->EnableTurningAround());
    EXPECT_FALSE(animator->GetBool("isMoving"));
    EXPECT_FALSE(animator->GetBool("isShooting"));
    scene->EnablePlayer(true);
    EXPECT_TRUE(input->EnableMoveInput());
    EXPECT_TRUE(input->EnableShootingInput());
    EXPECT_TRUE(input->EnableTurningAround());
}

TEST_F(GameSceneTest, AnEndlessLevelAlsoOpensTheEndlessOverlay) {
    scene->GetLevelCtrl()->target = LevelTarget::ENDLESS;
    // The battle was started with another target, so the screens are opened again by hand once the
    // level counts as endless.
    scene->InitGameUI();
    ASSERT_NE(scene->uiEndless.get(), nullptr);
    EXPECT_EQ(UIMgr::Instance()->GetUI(UIPage::UIEndlessMode), scene->uiEndless.get());
    EXPECT_NE(scene->GetUIInGame(), nullptr);
}

TEST_F(GameSceneTest, ScoreKillsAndBuffClearing) {
    scene->AddScore(30);
    scene->AddScore(12);
    EXPECT_EQ(scene->GetWaveScore(), 42);
    scene->ResetWaveScore();
    EXPECT_EQ(scene->GetWaveScore(), 0);
    // Returns the count after the increase, so the first kill gives 1.
    EXPECT_EQ(scene->IncreaseKills(), 1);
    EXPECT_EQ(scene->Killed(), 1);

    Player* player = scene->GetPlayer();
    player->SetBuff(BuffType::DOUBLE_DAMAGE);
    scene->ClearPlayerBuff();
    EXPECT_EQ(player->playerBuff, BuffType::NONE);
    EXPECT_EQ(player->BuffLastTime(), 0.f);
}

}  // namespace
