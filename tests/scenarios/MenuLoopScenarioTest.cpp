// The loop a new player lives in, clicked through the event system on a fresh data root: the
// title's start, the weapon screen (a gun bought with cash topped up by the free video, equipped
// in the second slot, one paid upgrade), the level select, story level 1 through the loading
// scene with its tutorial, a win by shooting what the objective needs, the result screen's
// continue, and the menu back on the level select. A new process then reads what reached the disk.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "enemies/Enemy.h"
#include "enemies/LevelCtrl.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "screens/AdEmpty.h"
#include "screens/UIComplete.h"
#include "screens/UIInGame.h"
#include "screens/UILevel.h"
#include "screens/UIMgr.h"
#include "screens/UINeedBuy.h"
#include "screens/UISelectGun.h"
#include "screens/UITryGun.h"
#include "tests/support/LevelSupport.h"
#include "tests/support/UiSupport.h"

namespace {

using namespace Rotmarch;

class MenuLoopScenarioTest : public testsupport::StoryLevelTest {
protected:
    static UIMgr* Mgr() { return UIMgr::Instance(); }
    static GameState& State() { return GameApp::GetInstance().GetGameState(); }
    static std::string Active() { return engine::SceneManager::activeSceneName(); }

    static bool InputOn() {
        engine::GameObject* obj = engine::GameObject::Find("EventSystem");
        auto* events = obj ? obj->GetComponent<engine::EventSystem>() : nullptr;
        return events && events->enabled();
    }

    template <class Pred>
    bool RunUntil(Pred pred, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (pred()) return true;
            RunFrames(1);
        }
        return pred();
    }
    // The screen of a page once it is open and input is on again (fades over).
    BaseUI* WaitFor(UIPage page, float seconds = 6.f) {
        RunUntil([page] { return Mgr() && Mgr()->GetUI(page) && InputOn(); }, seconds);
        return Mgr() ? Mgr()->GetUI(page) : nullptr;
    }

    void Click(engine::Transform* root, const std::string& path) {
        ASSERT_NE(root, nullptr) << path;
        ASSERT_TRUE(testsupport::ClickAt(root, path)) << path;
    }
    void Click(BaseUI* screen, const std::string& path) {
        ASSERT_NE(screen, nullptr) << path;
        Click(screen->transform(), path);
    }
    static std::string TextAt(BaseUI* screen, const std::string& path) {
        engine::Transform* t = screen ? screen->transform()->Find(path) : nullptr;
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no text)";
    }
    // A click on a point of the window (the battle's tutorial takes a touch on its right half).
    void ClickWindow(engine::vec2 at) {
        engine::Input::MoveMouse(at);
        RunFrames(1);
        engine::Input::PressMouseButton(0);
        RunFrames(1);
        engine::Input::ReleaseMouseButton(0);
        RunFrames(1);
    }

    // The shortfall prompt's free video, granted at once on a desktop: the prompt closes and the
    // top-up is paid.
    void TakeTheFreeTopUp() {
        auto* prompt = dynamic_cast<UINeedBuy*>(Mgr()->GetUI(UIPage::UINeedBuy));
        ASSERT_NE(prompt, nullptr) << "a payment short of cash opens the shortfall prompt";
        EXPECT_EQ(prompt->tipType, TipType::CASH);
        Click(prompt, "Panel/Button1");
        RunFrames(2);
        EXPECT_EQ(Mgr()->GetUI(UIPage::UINeedBuy), nullptr);
    }

    // Plays the level to its win as StoryLevel1Test does: the path, the gate, the far end, shooting
    // whatever is up.
    void PlayToTheWin() {
        const std::vector<engine::vec3> route = {{0, kFloor, -12}, {0, kFloor, 0},  {0, kFloor, 8},
                                                 {-6, kFloor, 18}, {6, kFloor, 20}, {0, kFloor, -8}};
        size_t leg = 0;
        for (int frames = 0; frames < 60 * 240 && scene->PlayingState() == PlayingState::GamePlaying;
             ++frames) {
            if (auto* offer = dynamic_cast<UITryGun*>(Mgr()->GetUI(UIPage::UITryGun))) offer->OnTryPressed();
            const engine::vec3 me = player->GetTransform()->position();
            if (auto target = NearestLiving(16.f)) {
                const engine::vec3 at = target->GetPosition();
                AimAt(at + engine::vec3(0, 1.2f, 0));
                Walk(glm::distance(at, me) < 3.5f ? -1.f : 0.f);
            } else {
                if (glm::distance(engine::vec2(me.x, me.z), engine::vec2(route[leg].x, route[leg].z)) < 1.5f)
                    leg = (leg + 1) % route.size();
                const float left = AimAt(route[leg] + engine::vec3(0, 1.6f, 0));
                Walk(left < 25.f ? 1.f : 0.f);
            }
            RunFrames(1);
            ASSERT_GT(player->GetHp(), 0.f);
        }
        Walk(0.f);
        engine::Input::ClearAxisOverride("Mouse X");
        engine::Input::ClearAxisOverride("Mouse Y");
    }

    // Today's local date as the daily tasks store it: year-month-day without leading zeros.
    static std::string Today() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
               std::to_string(local.tm_mday);
    }
    // The stored settings file on disk, as any reader of JSON sees it.
    nlohmann::json StoredValues() const {
        std::ifstream in(dataRoot() / "settings.json");
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        return doc.is_object() && doc.contains("values") ? doc["values"] : nlohmann::json::object();
    }
};

TEST_F(MenuLoopScenarioTest, ANewPlayerBuysAGunUpgradesItWinsLevelOneAndItIsAllOnDisk) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    RunFrames(2);
    BaseUI* cover = Mgr()->GetUI(UIPage::UICover);
    ASSERT_NE(cover, nullptr) << "a fresh start opens the title";
    const int startCash = State().GetCash();
    const auto starter = State().GetWeaponByName("M1911");
    ASSERT_TRUE(starter && starter->Exist == WeaponExistState::Owned);

    // Title → weapon screen.
    Click(cover, "StartButton");
    auto* guns = dynamic_cast<UISelectGun*>(WaitFor(UIPage::UISelectGun));
    ASSERT_NE(guns, nullptr);
    EXPECT_EQ(guns->selectEquipedWeaponIndex, 0);
    // The day's sign-in comes up by itself half a second later; it ignores the back key and keeps
    // its close button hidden until the day is claimed. The advert's loading image that the
    // title's start put up for four seconds takes the clicks until it has gone.
    BaseUI* sign = WaitFor(UIPage::UISign, 2.f);
    ASSERT_NE(sign, nullptr) << "today's sign-in is not claimed yet";
    engine::Input::TapKey(engine::Key::Escape);
    ASSERT_TRUE(RunUntil([] { return !AdEmpty::Instance()->Loading1->activeInHierarchy(); }, 4.f));
    ASSERT_EQ(Mgr()->GetUI(UIPage::UISign), sign);
    EXPECT_FALSE(sign->transform()->Find("Panel/CloseButton")->gameObject()->activeInHierarchy());
    Click(sign, "Panel/Days/Day1/Button");
    BaseUI* signReward = WaitFor(UIPage::UIGetReward, 1.f);
    ASSERT_NE(signReward, nullptr) << "the first day pays through the reward popup";
    Click(signReward, "Panel/GetButton");
    Click(sign, "Panel/CloseButton");
    RunFrames(2);
    ASSERT_EQ(Mgr()->GetUI(UIPage::UISign), nullptr);
    const int signIn = State().GetCash() - startCash;
    EXPECT_GE(signIn, 0);
    ASSERT_EQ(guns->CurrentWeapon()->Name, "M1911");

    // The next pistol costs more than a new player holds: the prompt's free video tops up, then
    // the gun is bought and goes into the empty second slot.
    Click(guns, "NextButton");
    const auto bought = guns->CurrentWeapon();
    ASSERT_EQ(bought->Name, "M9");
    const int price = bought->WConf->price;
    ASSERT_GT(price, startCash + signIn);
    Click(guns, "BuyButton");
    EXPECT_EQ(State().GetCash(), startCash + signIn) << "a failed payment changes nothing";
    TakeTheFreeTopUp();
    const int firstTopUp = State().GetCash() - startCash - signIn;
    EXPECT_EQ(firstTopUp, 1000) << "no level completed yet";
    ASSERT_GE(State().GetCash(), price);
    Click(guns, "BuyButton");
    EXPECT_EQ(bought->Exist, WeaponExistState::Owned);
    const int gunIndex = State().GetWeaponIndex(bought.get());
    EXPECT_EQ(State().rectToWeaponMap[1], gunIndex);
    EXPECT_EQ(State().rectToWeaponMap[0], State().GetWeaponIndex(starter.get()));
    EXPECT_TRUE(guns->transform()->Find("Equipped")->gameObject()->activeInHierarchy());

    // One paid damage step, topped up once more when the purchase took everything.
    const int damageLevel = bought->DamageLevel;
    const int upgradePrice = bought->GetDamageUpgradePrice();
    int secondTopUp = 0;
    if (State().GetCash() < upgradePrice) {
        const int before = State().GetCash();
        Click(guns, "Upgrades/Damage/UpgradeButton");
        TakeTheFreeTopUp();
        secondTopUp = State().GetCash() - before;
    }
    Click(guns, "Upgrades/Damage/UpgradeButton");
    ASSERT_EQ(bought->DamageLevel, damageLevel + 1);
    const int cashBeforeLevel = State().GetCash();
    EXPECT_EQ(cashBeforeLevel, startCash + signIn + firstTopUp + secondTopUp - price - upgradePrice);

    // Weapon screen → level select → story level 1.
    Click(guns, "StartButton");
    auto* level = dynamic_cast<UILevel*>(WaitFor(UIPage::UILevel));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(Mgr()->GetUI(UIPage::UISelectGun), nullptr);
    EXPECT_EQ(TextAt(level, "Main/LevelNum"), "1/30");
    Click(level, "StartButton");
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIForceTip), nullptr) << "the starting guns are strong enough";
    bool sawLoading = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            sawLoading |= Active() == "loading";
            return Active() == "Rotmarch_1_1";
        },
        8.f));
    EXPECT_TRUE(sawLoading) << "the level is entered through the loading scene";
    RunFrames(2);
    TakeTheBattle();

    // The first play starts with the tutorial: a click on the right half goes on.
    auto* hud = dynamic_cast<UIInGame*>(Mgr()->GetUI(UIPage::UIInGame));
    ASSERT_NE(hud, nullptr);
    ASSERT_EQ(hud->TeachIndex, 0) << "a new player meets the tutorial";
    ClickWindow({engine::Screen::width() * 0.75f, engine::Screen::height() * 0.5f});
    ASSERT_TRUE(RunUntil([hud] { return hud->TeachIndex == 1; }, 4.f));

    PlayToTheWin();
    ASSERT_EQ(scene->PlayingState(), PlayingState::GameWin) << DynamicData::Instance()->KillNum() << " kills";
    auto* won = dynamic_cast<UIComplete*>(WaitFor(UIPage::UIComplete, 2.f));
    ASSERT_NE(won, nullptr);
    const int reward = won->totalNum;
    EXPECT_GT(reward, 0);
    EXPECT_EQ(State().GetCash(), cashBeforeLevel + reward);

    // Continue → loading → the menu, which opens on the level select.
    Click(won, "Panel/ContinueButton");
    ASSERT_TRUE(RunUntil([] { return Active() == "Main"; }, 8.f));
    level = dynamic_cast<UILevel*>(WaitFor(UIPage::UILevel));
    ASSERT_NE(level, nullptr) << "back from a level the menu opens on the level select";
    EXPECT_EQ(Mgr()->GetUI(UIPage::UICover), nullptr);
    EXPECT_EQ(TextAt(level, "Main/LevelNum"), "2/30");
    EXPECT_EQ(Errors(), "");

    // A new process reads the save file and the settings from disk.
    const nlohmann::json stored = StoredValues();
    RestartProcess();
    GameApp& app = GameApp::GetInstance();
    app.Init();
    ASSERT_TRUE(app.Load());
    GameState& saved = app.GetGameState();
    EXPECT_EQ(saved.GetCash(), startCash + signIn + firstTopUp + secondTopUp - price - upgradePrice + reward);
    const auto gun = saved.GetWeaponByName("M9");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->Exist, WeaponExistState::Owned);
    EXPECT_EQ(saved.rectToWeaponMap[1], saved.GetWeaponIndex(gun.get()));
    EXPECT_EQ(gun->DamageLevel, damageLevel + 1);
    EXPECT_EQ(saved.GetLevelData(1)->state, LevelState::Complete);
    EXPECT_EQ(saved.GetLevelData(2)->state, LevelState::Open);
    EXPECT_EQ(saved.GetLevelData(3)->state, LevelState::Lock);

    for (const char* key : {"BUY_GUNTimes", "UPGRADE_GUNTimes", "NORMAL_LEVELTimes"}) {
        ASSERT_TRUE(stored.contains(key)) << key;
        EXPECT_EQ(stored[key].value("int", -1), 1) << key;
    }
    ASSERT_TRUE(stored.contains("dailyDateRecorderKey"));
    EXPECT_EQ(stored["dailyDateRecorderKey"].value("string", std::string()), Today());
}

}  // namespace
