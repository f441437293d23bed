// The in-game screen on a real battle of the test level: set-up from the level and the progress,
// ammunition and reload, the weapon switch, hit points and the hurt overlay, radar arrows, the
// objective banner, the headshot flash, the tutorial, pause, the joystick and the trial gun.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/GameScene.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/ResourceConfigScript.h"
#include "enemies/LevelCtrl.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UIInGame.h"
#include "screens/UIMgr.h"
#include "screens/UITryGun.h"
#include "tests/support/PlayerSupport.h"

namespace {

using namespace Rotmarch;

// Fixture for every TEST_F here. Open starts the battle and caches its in-game screen in ui, which
// stays null until then, so a test calls Open before touching ui. The other helpers only read:
// Ctrl finds the level controller, GunSprite gives the expected weapon picture, and Alpha, ZAngle
// and Errors supply the values that the tests compare.
class UIInGameTest : public testsupport::PlayerBattleTest {
protected:
    // A battle after the tutorial (the usual case) unless the test asks for the first play.
    void Open(Setup s = {}, bool teachFinished = true, int level = 1) {
        GameApp::GetInstance().Init();  // a fresh progress clears the tutorial flag: set it after
        if (auto* run = DynamicData::Instance()) {
            run->isInit = true;  // as the menus leave it: the level and tutorial flag are chosen
            run->teachFinished = teachFinished;
            run->SelectLevel = level;
        }
        StartBattle(s);
        // A failed ASSERT inside StartBattle returns only from StartBattle, so the failure has to
        // be looked for here before scene is used. The ASSERT on ui below likewise ends only Open,
        // not the test that called it.
        if (HasFatalFailure()) return;
        ui = scene->GetUIInGame();
        ASSERT_NE(ui, nullptr) << "the level opened no in-game screen";
    }

    // Searches by object name on each call, so the result belongs to the battle running now. It is
    // null when no object has that name.
    LevelCtrl* Ctrl() const {
        engine::GameObject* obj = engine::GameObject::Find("LevelCtrl");
        return obj ? obj->GetComponent<LevelCtrl>() : nullptr;
    }

    // The registry's picture of a gun (never the fallback of a missing sprite).
    static std::shared_ptr<engine::Sprite> GunSprite(const Weapon& w) {
        // at() throws on an index the registry does not hold. A missing or fallback picture only
        // records a failure through EXPECT, and the sprite is still returned so that the caller's
        // comparison runs as well.
        auto s = ResourceConfigScript::Instance()->gunSprite.at(w.GetSpriteIndex());
        EXPECT_TRUE(s && !s->isFallback()) << w.Name;
        return s;
    }

    // Reads the alpha of the object's own Image, so it suits arrows and pictures. Text labels have
    // no use for it, and their color is read directly.
    static float Alpha(engine::GameObject* obj) { return obj->GetComponent<engine::Image>()->color.a; }
    // Degrees about z. The same direction can be written as 270 or -90, which is why the tests
    // compare this through SameAngle and not with a plain equality.
    static float ZAngle(engine::RectTransform* r) { return r->transform()->localEulerAngles().z; }

    // The error lines about this screen, its template and its pictures (the battle content around
    // it is other code's business).
    static std::string Errors() {
        // Collects the matching lines instead of counting them, so a failed comparison prints the
        // errors themselves. A line counts if it contains at least one of the fragments below.
        std::string out;
        for (const engine::LogEntry& e : engine::Debug::Captured())
            if (e.level == engine::LogLevel::Error && (e.text.find("UIInGame") != std::string::npos ||
                                                       e.text.find("UITryGun") != std::string::npos ||
                                                       e.text.find("ingame_") != std::string::npos ||
                                                       e.text.find("TweenAnimation") != std::string::npos ||
                                                       e.text.find("UI binding") != std::string::npos ||
                                                       e.text.find("reference") != std::string::npos))
                out += e.text + "\n";
        return out;
    }

    UIInGame* ui = nullptr;
};

// Angles are compared on the circle: 180 and -180 are the same arrow.
::testing::AssertionResult SameAngle(float a, float b) {
    // The difference is folded into 0..360 and then measured the shorter way round. For 180 and
    // -180 it is 360, which fmod turns into 0. For 359.995 and 0 it stays 359.995, but 360 minus
    // that is 0.005, still inside the tolerance of 0.01.
    const float d = std::fmod(std::fabs(a - b), 360.f);
    if (std::min(d, 360.f - d) < 0.01f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

// The table holds the four axes, the four diagonals and the zero vector. Right is +90 and left is
// -90, so the angle grows clockwise with zero at (0, 1).
TEST(UIInGameRadarAngle, ClockwiseFromStraightAhead) {
    struct Case {
        engine::vec2 dir;
        float angle;
    } cases[] = {
        {{0, 1}, 0},  {{1, 0}, 90},   {{-1, 0}, -90}, {{0, -1}, 180},   {{0, 0}, -90},
        {{1, 1}, 45}, {{-1, 1}, -45}, {{1, -1}, 135}, {{-1, -1}, -135},
    };
    for (const Case& c : cases) {
        const float len = glm::length(c.dir);
        // RadarAngle is given unit vectors. The zero vector has no length to divide by and goes in
        // unchanged, and the table expects -90 for it.
        const engine::vec2 unit = len > 0 ? c.dir / len : c.dir;
        EXPECT_TRUE(SameAngle(UIInGame::RadarAngle(unit), c.angle)) << c.dir.x << "," << c.dir.y;
    }
}

TEST_F(UIInGameTest, OpensWithTheLevelFromTheProgressAndThePlayer) {
    Open();
    EXPECT_EQ(Errors(), "");
    EXPECT_EQ(ui->page, UIPage::UIInGame);
    EXPECT_EQ(UIMgr::Instance()->GetUI(UIPage::UIInGame), ui);

    Weapon* w = player->GetWeapon();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ui->curWeapon(), w);
    EXPECT_EQ(ui->curWeaponID(), 0);
    // The labels are compared with the live weapon and player, not with fixed numbers, so a change
    // to the weapon data does not break this test. The hit points are cut to a whole number by the
    // cast, not rounded.
    EXPECT_EQ(ui->curBullet->text, std::to_string(w->BulletCount()));
    EXPECT_EQ(ui->maxBullet->text, std::to_string(w->Charger()));
    EXPECT_EQ(ui->gunSprite->sprite, GunSprite(*w));
    EXPECT_EQ(ui->playerHp->text, std::to_string(static_cast<int>(player->GetHp())));
    const LevelCfg* cfg = GameApp::GetInstance().GetGameConfig().GetLevelCfg(1);
    ASSERT_NE(cfg, nullptr);
    EXPECT_EQ(ui->missionDesc->text, cfg->mission);
    EXPECT_EQ(player->levelCtrl.get(), Ctrl());
    // These five callbacks are how the player reports shots, hits, charging and ammunition to the
    // screen. Other tests raise OnShootCallBack by hand, and the headshot test checks that it is
    // empty again once the screen is hidden.
    EXPECT_TRUE(player->OnShootCallBack && player->OnHitCallBack && player->SetIsInChargeCallBack &&
                player->SetChargeSliderPercentCallBack && player->RefreshWeaponBullet);
    EXPECT_FALSE(ui->reloadSlider->gameObject()->activeSelf());
    EXPECT_FALSE(ui->bloodImage->activeSelf());
    EXPECT_EQ(ui->TeachIndex, -1);
    EXPECT_TRUE(player->InputController()->EnableMoveInput());
}

TEST_F(UIInGameTest, TheLastBulletStartsTheReloadAndItsEndFillsTheMagazine) {
    Open();
    Weapon* w = player->GetWeapon();
    ASSERT_GT(w->Charger(), 1);
    // The test empties the magazine itself and then raises the callback, so the reload has to come
    // from the screen's reaction to a count of 0 and no real shot is needed.
    w->SetBulletCount(0);
    player->OnShootCallBack();  // what the gun raises after its last shot
    EXPECT_EQ(ui->curBullet->text, "0");
    EXPECT_TRUE(w->IsReload);
    // The reload animation runs by itself; the slider shows while it runs.
    ASSERT_TRUE(RunUntil([&] { return ui->reloadSlider->gameObject()->activeSelf(); }, 3.f));
    // The magazine shown again while the reload runs does not lead to a second reload.
    player->OnShootCallBack();
    // IsReload going false marks the end of the reload. The magazine, the label and the slider are
    // all checked right then, without another frame, so the three must be up to date by the time
    // the flag drops.
    ASSERT_TRUE(RunUntil([&] { return !w->IsReload; }, 10.f));
    EXPECT_EQ(w->BulletCount(), w->Charger());
    EXPECT_EQ(ui->curBullet->text, std::to_string(w->Charger()));
    EXPECT_FALSE(ui->reloadSlider->gameObject()->activeSelf());
    // An unwanted second reload might start a little late, so two more seconds pass before the
    // flag and the slider are looked at again.
    RunSeconds(2.f);
    EXPECT_FALSE(w->IsReload) << "a second reload followed the first";
    EXPECT_FALSE(ui->reloadSlider->gameObject()->activeSelf());
    EXPECT_EQ(Errors(), "");
}

TEST_F(UIInGameTest, ReloadButtonOnlyOnAPartMagazineThatIsNotReloading) {
    Open();
    Weapon* w = player->GetWeapon();
    w->SetBulletCount(w->Charger());
    ui->OnReloadPressed();
    EXPECT_FALSE(w->IsReload) << "a full magazine is not reloaded";
    // One bullet short is the smallest gap that must be accepted. With a magazine of 30, the press
    // at 30 is refused and the press at 29 starts the reload.
    w->SetBulletCount(w->Charger() - 1);
    ui->OnReloadPressed();
    EXPECT_TRUE(w->IsReload);
    ASSERT_TRUE(RunUntil([&] { return !w->IsReload; }, 10.f));
    EXPECT_EQ(w->BulletCount(), w->Charger());
}

TEST_F(UIInGameTest, SwitchTakesTheOtherSlotUnlessItIsEmptyOrTheGunReloads) {
    Open();
    Weapon* first = player->GetWeapon();
    // -1 marks a slot without a gun. The default setup has to fill slot 1, or the presses below
    // would have nothing to switch to.
    ASSERT_NE(ui->equipWeaponsID()[1], -1);

    // The flag is set by hand and no reload is started through the button or the callback, so the
    // test clears it by hand too. Left true, it would also block the next press.
    first->IsReload = true;
    ui->OnChangeGunPressed();
    EXPECT_EQ(ui->curWeaponID(), 0) << "no switch while reloading";
    first->IsReload = false;

    ui->OnChangeGunPressed();
    EXPECT_EQ(ui->curWeaponID(), 1);
    ASSERT_NE(ui->curWeapon(), nullptr);
    EXPECT_EQ(ui->curWeapon()->Name, "UMP45");
    EXPECT_EQ(player->GetWeapon(), ui->curWeapon());
    EXPECT_EQ(DynamicData::Instance()->playerEquiGunIndex, 1);
    EXPECT_EQ(ui->maxBullet->text, std::to_string(ui->curWeapon()->Charger()));
    EXPECT_EQ(ui->gunSprite->sprite, GunSprite(*ui->curWeapon()));
    // The two guns must have different pictures. If they shared one, the sprite checks before and
    // after the switch would pass even if the image never changed.
    EXPECT_NE(GunSprite(*ui->curWeapon()), GunSprite(*first));
    // From slot 1 the same button leads back to slot 0, and the very same Weapon object is
    // expected there, not a new one of the same kind.
    ui->OnChangeGunPressed();
    EXPECT_EQ(ui->curWeapon(), first);
    EXPECT_EQ(ui->gunSprite->sprite, GunSprite(*first));
}

TEST_F(UIInGameTest, SwitchWithAnEmptySecondSlotDoesNothing) {
    Setup s;
    s.secondGun = "";
    Open(s);
    Weapon* first = player->GetWeapon();
    // The handler is called directly, past the button, so this shows that the handler itself
    // refuses. The next test covers the button's disabled state with real taps.
    ui->OnChangeGunPressed();
    EXPECT_EQ(ui->curWeaponID(), 0);
    EXPECT_EQ(player->GetWeapon(), first);
    EXPECT_EQ(Errors(), "");
}

// With one battle gun the switch button is greyed out, label and all, and a tap on it does
// nothing; a second gun (the trial gun here) brings it back.
TEST_F(UIInGameTest, SwitchLooksDisabledAndIgnoresTapsUntilThereIsASecondGun) {
    Setup s;
    s.secondGun = "";
    Open(s);
    engine::Button* button = ui->changeGunButton.get();
    ASSERT_NE(button, nullptr) << "the switch button is not bound";
    auto* label = button->GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    engine::Canvas* canvas = engine::RootCanvasOf(button);
    ASSERT_NE(canvas, nullptr);
    engine::vec2 corners[4];
    // The tap needs a screen position. The button's corners are taken in canvas space, the mean of
    // two opposite corners gives the centre, and the canvas converts that point to screen
    // coordinates.
    button->GetComponent<engine::RectTransform>()->GetCornersIn(canvas->transform(), corners);
    const engine::vec2 centre = canvas->CanvasToScreen((corners[0] + corners[2]) * 0.5f);
    engine::Device::SetScreenSize(1280, 720);
    // The tap goes through the input system, not to the handler, so the button's interactable
    // state takes part. The frame between down and up lets the press be seen, and the two after it
    // let the click arrive.
    auto tap = [&] {
        engine::Input::FingerDown(0, centre);
        RunFrames(1);
        engine::Input::FingerUp(0);
        RunFrames(2);
    };
    Weapon* first = player->GetWeapon();

    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->currentState(), engine::SelectionState::Disabled);
    EXPECT_LT(label->color.a, 0.5f) << "the label still looks pressable";
    tap();
    EXPECT_EQ(ui->curWeaponID(), 0);
    EXPECT_EQ(player->GetWeapon(), first);

    ui->OnPlayerTryWeapon("UMP45");
    ASSERT_NE(ui->equipWeaponsID()[1], -1);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_EQ(label->color, engine::Color::White());
    // The slot is read here, not assumed, because taking a trial gun can itself change the current
    // one. The check after the tap then only asks that the slot is a different one.
    const int before = ui->curWeaponID();
    tap();
    EXPECT_NE(ui->curWeaponID(), before) << "the tap reached the switch";
    EXPECT_TRUE(button->IsInteractable()) << "the other slot still holds a gun";
    EXPECT_EQ(Errors(), "");
}

TEST_F(UIInGameTest, HitPointsAndTheHurtOverlayFollowThePlayer) {
    Open();
    RunFrames(2);
    EXPECT_FALSE(ui->bloodImage->activeSelf());
    // A hit of 70% of the maximum takes a full player with 100 points down to 30, which is under
    // the 40% limit. The label is expected to change within the call, while the overlay is given
    // two frames.
    player->OnHit(player->GetMaxHp() * 0.7f);
    EXPECT_EQ(ui->playerHp->text, std::to_string(static_cast<int>(player->GetHp())));
    RunFrames(2);
    EXPECT_TRUE(ui->bloodImage->activeSelf()) << "below 40% of the hit points the overlay shows";
}

TEST_F(UIInGameTest, EnemyArrowsArePlacedTurnedFadedAndReused) {
    Open();
    ui->radarRadius = 100.f;
    // Behind at 4: bottom of the radar, half a turn, half visible; right at 2; ahead at 10: invisible.
    ui->SetEnemyRadar({{0, -4}, {2, 0}, {0, 10}});
    // Position depends only on direction: (2, 0) lands at x = 100, the full radius, although the
    // enemy is 2 away. Distance sets the alpha, and the expected values fit 1 - distance / 8: 4
    // gives 0.5, 2 gives 0.75 and 10 gives -0.25. The z rotation is the clockwise radar angle with
    // its sign turned, so an enemy on the right has -90.
    const auto& arrows = ui->enemyRadars();
    ASSERT_EQ(arrows.size(), 3u);
    auto pos = [&](int i) { return arrows[i]->anchoredPosition(); };
    EXPECT_NEAR(pos(0).x, 0, 1e-3);
    EXPECT_NEAR(pos(0).y, -100, 1e-3);
    EXPECT_TRUE(SameAngle(ZAngle(arrows[0]), -180));
    EXPECT_NEAR(Alpha(arrows[0]->gameObject()), 0.5f, 1e-5);
    EXPECT_NEAR(pos(1).x, 100, 1e-3);
    EXPECT_TRUE(SameAngle(ZAngle(arrows[1]), -90));
    EXPECT_NEAR(Alpha(arrows[1]->gameObject()), 0.75f, 1e-5);
    EXPECT_LT(Alpha(arrows[2]->gameObject()), 0.f);
    // The third arrow is included: its alpha is below zero, yet its object stays active. Only a
    // shorter blip list switches an arrow off, not distance.
    for (const auto& a : arrows) EXPECT_TRUE(a->gameObject()->activeSelf());
    // The copies sit next to the template, which itself stays hidden.
    EXPECT_EQ(arrows[0]->transform()->parent(), ui->enemyRadarTemplete->transform()->parent());
    EXPECT_FALSE(ui->enemyRadarTemplete->activeSelf());

    // One blip after three uses arrow 0 again and hides arrows 1 and 2. The direction (1, 1) is 45
    // degrees clockwise, hence a z rotation of -45.
    ui->SetEnemyRadar({{1, 1}});
    ASSERT_EQ(arrows.size(), 3u) << "arrows are reused, not made again";
    EXPECT_TRUE(arrows[0]->gameObject()->activeSelf());
    EXPECT_TRUE(SameAngle(ZAngle(arrows[0]), -45));
    EXPECT_FALSE(arrows[1]->gameObject()->activeSelf());
    EXPECT_FALSE(arrows[2]->gameObject()->activeSelf());
    ui->SetEnemyRadar({});
    EXPECT_FALSE(arrows[0]->gameObject()->activeSelf());
    EXPECT_EQ(arrows.size(), 3u);
}

TEST_F(UIInGameTest, PersonAndBoxArrowsShowTheFirstBlipOnly) {
    Open();
    ui->radarRadius = 50.f;
    EXPECT_FALSE(ui->npcRadar->gameObject()->activeSelf());
    // Two blips go in, but there is one arrow. The first, (-3, 0), puts it at x = -50 for a radius
    // of 50 and turns it to +90, and (0, 5) leaves no trace.
    ui->SetNpcInRadar({{-3, 0}, {0, 5}});
    EXPECT_TRUE(ui->npcRadar->gameObject()->activeSelf());
    EXPECT_NEAR(ui->npcRadar->anchoredPosition().x, -50, 1e-3);
    EXPECT_TRUE(SameAngle(ZAngle(ui->npcRadar), 90));
    ui->SetNpcInRadar({});
    EXPECT_FALSE(ui->npcRadar->gameObject()->activeSelf());

    ui->SetBoxInRadar({{0, 2}});
    // Unlike the enemy template, which stays hidden beside its copies, the box template is itself
    // the arrow that is shown and hidden.
    EXPECT_TRUE(ui->boxRadarTemplete->activeSelf());
    EXPECT_NEAR(ui->boxRadarTemplete->GetComponent<engine::RectTransform>()->anchoredPosition().y, 50, 1e-3);
    ui->SetBoxInRadar({});
    EXPECT_FALSE(ui->boxRadarTemplete->activeSelf());
}

TEST_F(UIInGameTest, TheBattleHandsItTheEnemyBlipsEachFrame) {
    Open();
    // These blips go to the scene, not to the screen, and the next frame hands them over. They
    // last for that one frame, so whoever reports an enemy has to add its blip again each frame.
    scene->AddShowEnemyInRadar({0, -3});
    scene->AddShowEnemyInRadar({3, 0});
    RunFrames(1);
    ASSERT_EQ(ui->enemyRadars().size(), 2u);
    EXPECT_TRUE(ui->enemyRadars()[1]->gameObject()->activeSelf());
    RunFrames(1);  // no blips this frame: hidden
    EXPECT_FALSE(ui->enemyRadars()[0]->gameObject()->activeSelf());
}

// The arrows point at enemies only while the level is played: from the death on (the revive
// offer, then the level-lost screen) and in a won level none is drawn over the result.
TEST_F(UIInGameTest, NoArrowsOnceThePlayHasStopped) {
    Open();
    // Covers all three kinds of arrow. The enemy arrows are looped over because hidden ones stay
    // in the list, so its size says nothing about what can be seen.
    auto anyShown = [&] {
        bool shown = ui->npcRadar->gameObject()->activeSelf() || ui->boxRadarTemplete->activeSelf();
        for (const auto& a : ui->enemyRadars()) shown |= a->gameObject()->activeSelf();
        return shown;
    };
    // The person and box arrows are set on the screen directly, before the frame runs. In a
    // stopped state this checks that fresh blips do not bring arrows back, not just that old ones
    // were cleared.
    auto blips = [&] {
        scene->AddShowEnemyInRadar({0, -3});
        ui->SetNpcInRadar({{-3, 0}});
        ui->SetBoxInRadar({{0, 2}});
        RunFrames(1);
    };
    blips();
    // Arrows must first be seen while play runs. Without this, the later checks for no arrows
    // would also pass if blips never showed at all.
    ASSERT_TRUE(anyShown());

    // The damage is far above any hit points in the test, so the hit kills. The ASSERT then makes
    // sure that play really has stopped before the arrows are judged.
    player->OnHit(1e9f);
    ASSERT_NE(scene->PlayingState(), PlayingState::GamePlaying);
    blips();
    EXPECT_FALSE(anyShown()) << "arrows are drawn under the revive offer";
    for (PlayingState stopped : {PlayingState::GameWin, PlayingState::GameLose}) {
        scene->SetPlayingState(stopped);
        blips();
        EXPECT_FALSE(anyShown()) << static_cast<int>(stopped);
    }
    scene->SetPlayingState(PlayingState::GamePlaying);  // a revive
    blips();
    EXPECT_TRUE(anyShown());
}

TEST_F(UIInGameTest, ObjectiveBannerTextProgressIconAndTheStartAfterTwoAndAHalfSeconds) {
    Open();
    LevelCtrl* ctrl = Ctrl();
    ASSERT_NE(ctrl, nullptr);
    // The screen opened with the level's own objective. The target is replaced on the controller,
    // and RefreshPage has to run afterwards to build the banner text, the count and the icon from
    // the new values.
    ctrl->target = LevelTarget::KILL_ENEMY;
    ctrl->targetNum = 20;
    ui->RefreshPage({});
    EXPECT_EQ(ui->rewardMissionDesc->text, "Kill 20 zombies.");
    EXPECT_EQ(ui->rewardMissionNum->text, "0/20");
    ASSERT_GT(ui->rewardTypeIcons.size(), 1u);
    EXPECT_EQ(ui->rewardIcon->sprite, ui->rewardTypeIcons[1]);
    // Two entries of the icon list must differ, or the sprite check above could pass with the
    // wrong index.
    EXPECT_NE(ui->rewardTypeIcons[1], ui->rewardTypeIcons[4]);
    // The two waits bracket the start: after 2.2 seconds the mission has not begun, and after 2.7
    // it has, which leaves room for the 2.5 seconds without depending on an exact frame.
    RunSeconds(2.2f);
    EXPECT_FALSE(ctrl->startMission);
    RunSeconds(0.5f);
    EXPECT_TRUE(ctrl->startMission);
    ui->SetMissionNum("3/20", true);
    EXPECT_EQ(ui->rewardMissionNum->text, "3/20");
    EXPECT_EQ(Errors(), "");
}

TEST_F(UIInGameTest, HeadshotFlashShowsTheCountThenFadesAndOneSubscriptionSurvivesARefresh) {
    Open();
    DynamicData* run = DynamicData::Instance();
    // The number of subscribers is taken while the screen is open, so it includes the screen's
    // own. A refresh must leave it equal, and hiding the screen must lower it by exactly one.
    const size_t before = run->OnHeadShotNumChanged.size();
    ui->RefreshPage({});  // the trial gun refreshes the screen a second time
    EXPECT_EQ(run->OnHeadShotNumChanged.size(), before);

    run->DoHeadShot();
    run->DoHeadShot();
    EXPECT_EQ(ui->headShotNum->text, "2");
    // No frame runs between the headshots and these checks, so the event handler itself must make
    // all three parts opaque and must not leave that to the animation.
    EXPECT_FLOAT_EQ(ui->headShotNum->color.a, 1.f);
    EXPECT_FLOAT_EQ(Alpha(ui->headShotImg), 1.f);
    EXPECT_FLOAT_EQ(Alpha(ui->headShotIcon), 1.f);
    // The flash's animation ends in the fade-out of all three.
    RunSeconds(2.f);
    EXPECT_NEAR(Alpha(ui->headShotImg), 0.f, 1e-4);
    EXPECT_NEAR(Alpha(ui->headShotIcon), 0.f, 1e-4);
    EXPECT_NEAR(ui->headShotNum->color.a, 0.f, 1e-4);
    // A new headshot during the fade shows opaque again.
    run->DoHeadShot();
    EXPECT_FLOAT_EQ(Alpha(ui->headShotImg), 1.f);

    // Closing has to undo both links to the screen: its subscription on the run data, which lives
    // on, and the callbacks on the player.
    UIMgr::Instance()->HideUI(UIPage::UIInGame);
    EXPECT_EQ(run->OnHeadShotNumChanged.size(), before - 1);
    run->DoHeadShot();  // nothing of the closed screen is reached
    EXPECT_FALSE(player->OnShootCallBack) << "the player's callbacks must not outlive the screen";
    EXPECT_EQ(Errors(), "");
}

TEST_F(UIInGameTest, TutorialWaitsForATouchOnTheRightThenHandsOverTheObjective) {
    Open({}, /*teachFinished=*/false);
    LevelCtrl* ctrl = Ctrl();
    ASSERT_NE(ctrl, nullptr);
    // TeachIndex 0 is the shoot hint and 1 the move hint. -1 means that no hint is waiting, both
    // between the two and after a finished tutorial.
    EXPECT_EQ(ui->TeachIndex, 0);
    EXPECT_TRUE(ui->teachShoot->activeSelf());
    EXPECT_FALSE(player->InputController()->EnableMoveInput());
    EXPECT_FALSE(ctrl->uiCallBack) << "no objective before the tutorial ends";

    engine::PointerEventData left;
    left.position = {300, 400};
    ui->OnPointerDown(left);
    EXPECT_EQ(ui->TeachIndex, 0) << "touches on the left are ignored";

    // A real touch on the right half of the screen, through the event system.
    engine::Device::SetScreenSize(1280, 720);
    engine::Input::FingerDown(0, {900, 300});
    RunFrames(1);
    engine::Input::FingerUp(0);
    RunFrames(1);
    EXPECT_EQ(ui->TeachIndex, -1);
    // The move hint comes on a delay after the touch. At about 2.5 seconds the tutorial is still
    // unfinished, and by about 3.2 the flag, the hint, the move input and the objective callback
    // have all changed.
    RunSeconds(2.5f);
    EXPECT_FALSE(DynamicData::Instance()->teachFinished);
    RunSeconds(0.7f);
    EXPECT_EQ(ui->TeachIndex, 1);
    EXPECT_TRUE(DynamicData::Instance()->teachFinished);
    EXPECT_TRUE(ui->teachMove->activeSelf());
    EXPECT_TRUE(player->InputController()->EnableMoveInput());
    EXPECT_TRUE(static_cast<bool>(ctrl->uiCallBack));
}

// The shoot hint waits for a touch on the right half of the canvas at any window size; on a
// desktop the hint lets go of the mouse, so it is clicked with the pointer, quickly or held.
TEST_F(UIInGameTest, TutorialTakesAClickOnTheRightHalfAtEveryWindowSize) {
    struct Click {
        float x;  // fraction of the window width
        bool quick, held, counts;
    };
    // 0.45 is refused whether quick or slow, and exactly 0.5 counts, so the middle belongs to the
    // right half. The last row points at 0.2, but with the mouse held the click is taken at the
    // middle, and so it counts.
    const Click clicks[] = {
        {0.45f, false, false, false}, {0.45f, true, false, false}, {0.5f, false, false, true},
        {0.55f, true, false, true},   {0.55f, false, false, true}, {0.2f, false, true, true},
    };
    const struct { int w, h; } sizes[] = {{800, 600}, {1920, 1080}};
    for (const auto& size : sizes) {
        for (const Click& c : clicks) {
            SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << " at " << c.x
                                            << (c.quick ? " quick" : "") << (c.held ? " held" : ""));
            // The size is set before Open, so the battle and its screen start at this window size
            // and are not resized later.
            engine::Device::SetScreenSize(size.w, size.h);
            Open({}, /*teachFinished=*/false);
            RunFrames(1);
            ASSERT_EQ(ui->TeachIndex, 0);
            EXPECT_FALSE(player->InputController()->HoldsMouse()) << "the hint lets go of the mouse";
            EXPECT_EQ(engine::Input::lockState(), engine::CursorLockMode::None);
            // Away from the buttons and the hint panel, on the screen's own background.
            engine::Input::MoveMouse({c.x * size.w, 0.6f * size.h});
            RunFrames(1);
            // A click while the mouse is held is at the crosshair, the middle of the view.
            if (c.held) engine::Input::SetLockState(engine::CursorLockMode::Locked);
            engine::Input::PressMouseButton(0);
            // A quick click has its press and release with no frame between them, so both reach
            // the same frame and the hint must still notice it.
            if (!c.quick) RunFrames(2);
            engine::Input::ReleaseMouseButton(0);
            RunFrames(2);
            EXPECT_EQ(ui->TeachIndex, c.counts ? -1 : 0);
            EXPECT_EQ(player->InputController()->HoldsMouse(), c.counts)
                << "play goes on: the mouse is taken";
            // The fixture is taken down and set up by hand to give each click a new battle with
            // the tutorial at its start. Ending on SetUp matters: the framework calls TearDown
            // once more after the test. The old ui pointer must not be used until the next Open.
            TearDown();
            SetUp();
        }
    }
}

TEST_F(UIInGameTest, JoystickFollowsTheTouchInCanvasUnitsAndHidesWithoutMoveInput) {
    engine::Device::SetScreenSize(1600, 900);
    Open();
    ui->RefreshPage({});  // takes the screen's proportions
    InputController* input = player->InputController();
    // Touches are in screen pixels and the stick is placed in canvas units, 1280 wide. On
    // 1600x900, x = 400 becomes 400 / 1600 * 1280 = 320, and y = 300 becomes 0.5625 * 300 / 900 *
    // 1280 = 240, where 0.5625 is 900 / 1600. The thumb offset (30, -40) is used unscaled.
    input->moveTouchStartPosition = {400, 300};
    input->moveThumbPos = {30, -40};
    ui->Update();
    EXPECT_NEAR(ui->moveJoyStick->anchoredPosition().x, 400.f / 1600.f * 1280.f, 1e-3);
    EXPECT_NEAR(ui->moveJoyStick->anchoredPosition().y, 0.5625f * 300.f / 900.f * 1280.f, 1e-3);
    EXPECT_EQ(ui->moveJoySticThumb->anchoredPosition(), engine::vec2(30, -40));

    scene->SetPlayingState(PlayingState::GamePause);
    // If the pause were ignored, this touch would move the stick to x = 640, so staying at 320
    // proves that Update left it alone.
    input->moveTouchStartPosition = {800, 100};
    ui->Update();
    EXPECT_NEAR(ui->moveJoyStick->anchoredPosition().x, 320.f, 1e-3) << "frozen while paused";
    scene->SetPlayingState(PlayingState::GamePlaying);

    input->SetEnableMoveInput(false);
    ui->Update();
    // The stick is hidden by parking it far off the canvas, not by switching its object off, and
    // the thumb goes back to the centre.
    EXPECT_EQ(ui->moveJoyStick->anchoredPosition(), engine::vec2(-9999, -9999));
    EXPECT_EQ(ui->moveJoySticThumb->anchoredPosition(), engine::vec2(0, 0));
}

TEST_F(UIInGameTest, DefendLevelKeepsMoveInputOffAndShowsThePersonsBarOnItsFullValue) {
    Open();
    LevelCtrl* ctrl = Ctrl();
    ctrl->target = LevelTarget::DEFEND;
    ui->RefreshPage({});
    EXPECT_FALSE(player->InputController()->EnableMoveInput());
    EXPECT_FALSE(ui->npcHp->activeSelf());
    // The order of values matters. 0.8 comes first and must not show the bar, 1 switches it on,
    // and only then does 0.25 check that a lower value changes the fill.
    ui->SetNpcHp(0.8f);
    EXPECT_FALSE(ui->npcHp->activeSelf()) << "only a full value switches the bar on";
    ui->SetNpcHp(1.f);
    EXPECT_TRUE(ui->npcHp->activeSelf());
    ui->SetNpcHp(0.25f);
    EXPECT_FLOAT_EQ(ui->imageHp->fillAmount, 0.25f);
    EXPECT_EQ(ui->imageHp->type, engine::ImageType::Filled);
}

TEST_F(UIInGameTest, PauseStopsTimeAndOpensThePauseScreenExceptDuringAFade) {
    Open();
    RunFrames(2);
    FadeAnimationScript* fader = FadeAnimationScript::GetInstance();
    ASSERT_NE(fader, nullptr);
    fader->FadeInBlack(nullptr);
    ui->OnPausePressed();
    EXPECT_EQ(UIMgr::Instance()->GetUI(UIPage::UIPause), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    // The fade has to finish first. While it runs, the back key would be refused just as the pause
    // button was, and the checks below would fail.
    ASSERT_TRUE(RunUntil([&] { return !fader->enableAlphaAnimation; }, 5.f));

    ui->OnKeyBackPressed();  // the back key does the same
    EXPECT_NE(UIMgr::Instance()->GetUI(UIPage::UIPause), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(player->InputController()->EnableShootingInput());
    // The time scale is global, not part of the screen. It is set back so that stopped time does
    // not carry over into whatever runs next.
    engine::Time::SetTimeScale(1.f);
}

TEST_F(UIInGameTest, TrialGunLevelOffersTheGunAfterASecondAndTheOfferEquipsIt) {
    Setup s;
    s.secondGun = "";
    Open(s, true, /*level=*/2);
    ASSERT_EQ(ui->tryGunLevelID, 2);
    // 0.8 seconds is too early for the offer and 1.2 is late enough, which brackets the one-second
    // delay.
    RunSeconds(0.8f);
    EXPECT_EQ(UIMgr::Instance()->GetUI(UIPage::UITryGun), nullptr);
    RunSeconds(0.4f);
    auto* offer = dynamic_cast<UITryGun*>(UIMgr::Instance()->GetUI(UIPage::UITryGun));
    ASSERT_NE(offer, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    RunFrames(1);
    EXPECT_FALSE(player->InputController()->HoldsMouse()) << "the offer's button must be clickable";
    offer->OnKeyBackPressed();  // cannot be declined
    EXPECT_NE(UIMgr::Instance()->GetUI(UIPage::UITryGun), nullptr);

    // Accepting closes the offer, lets time run again, and puts the gun into the empty slot 1 and
    // into the player's hands. The mouse is taken back only on the following frame, hence the
    // RunFrames before that check.
    offer->OnTryPressed();
    EXPECT_EQ(UIMgr::Instance()->GetUI(UIPage::UITryGun), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    ASSERT_NE(ui->curWeapon(), nullptr);
    EXPECT_EQ(ui->curWeapon()->Name, "UMP45");
    EXPECT_EQ(ui->curWeapon()->Exist, WeaponExistState::Owned);
    EXPECT_EQ(ui->curWeaponID(), 1);
    EXPECT_EQ(player->GetWeapon()->Name, "UMP45");
    RunFrames(1);
    EXPECT_TRUE(player->InputController()->HoldsMouse()) << "play goes on";
    // 1.5 seconds is longer than the delay before the first offer, so a second one would have
    // appeared by now.
    RunSeconds(1.5f);
    EXPECT_EQ(UIMgr::Instance()->GetUI(UIPage::UITryGun), nullptr) << "offered once";
}

TEST_F(UIInGameTest, TrialGunLevelWithTheGunInASlotOffersNothing) {
    Open({}, true, 2);  // UMP45 already in battle slot 1
    // Again longer than the offer's delay. The time scale is checked as well, because an offer
    // would have stopped time.
    RunSeconds(1.5f);
    EXPECT_EQ(UIMgr::Instance()->GetUI(UIPage::UITryGun), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

}  // namespace
