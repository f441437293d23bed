#pragma once
// The menu scene as a player comes back to it from a level, on a fresh data root: the first
// entry runs the start-up chain (and opens the title), the second opens the level select. The
// screen is then driven through the event system.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UILevel.h"
#include "screens/UIMgr.h"
#include "screens/UIPlaceholder.h"
#include "screens/UISelectGun.h"
#include "tests/support/GameTest.h"
#include "tests/support/UiSupport.h"

namespace levelselect {

using namespace Rotmarch;

class LevelSelectTest : public testsupport::GameTest {
protected:
    // The first entry of the menu: start-up on the fresh data root, the title on screen.
    void StartMenu() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
        RunFrames(2);  // the fader starts
        ASSERT_NE(Mgr()->GetUI(UIPage::UICover), nullptr);
    }

    // Back in the menu as after a level: the level select opens; `settle` lets the mode buttons
    // come in.
    UILevel* Reenter(bool settle = true) {
        EXPECT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
        if (settle) RunSeconds(1.f);
        UILevel* level = Level();
        EXPECT_NE(level, nullptr) << "the level select did not open";
        return level;
    }

    static UIMgr* Mgr() { return UIMgr::Instance(); }
    static GameState& State() { return GameApp::GetInstance().GetGameState(); }
    static DynamicData& Run() { return *DynamicData::Instance(); }
    static UILevel* Level() { return dynamic_cast<UILevel*>(Mgr()->GetUI(UIPage::UILevel)); }
    static std::string Active() { return engine::SceneManager::activeSceneName(); }

    // Story levels 1..maxOpen open, the others locked.
    static void OpenStoryLevels(int maxOpen) {
        for (int id = 1; id <= GameState::kStoryLevels; ++id)
            State().GetLevelData(id)->state = id <= maxOpen ? LevelState::Open : LevelState::Lock;
        ASSERT_EQ(State().GetMaxLevelID(), maxOpen);
    }

    // A gun whose rating comes out at exactly `power` (not a shotgun, which triples it).
    static Weapon& GunWithPower(const std::string& name, int power) {
        Weapon* w = State().GetWeaponByName(name).get();
        EXPECT_NE(w, nullptr) << name;
        w->Exist = WeaponExistState::Owned;
        w->SetDamage(static_cast<float>(power));
        w->SetAttackFrequency(1.5f);
        w->SetAccuracy(0.f);
        w->ReloadLevel = 0;
        w->ChargerLevel = 0;
        EXPECT_EQ(w->FirePower(), power);
        return *w;
    }
    // Puts the gun in a battle slot (nullptr empties it).
    static void SetSlot(int slot, Weapon* w) {
        State().rectToWeaponMap[static_cast<size_t>(slot)] = w ? State().GetWeaponIndex(w) : -1;
        if (w) w->IsSelectedForBattle = true;
    }

    // A person's click on an element of a screen.
    void Click(BaseUI* screen, const std::string& path) {
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(testsupport::ClickAt(screen->transform(), path)) << path;
    }
    void Click(const std::string& path) { Click(Level(), path); }

    static engine::Transform* Find(BaseUI* screen, const std::string& path) {
        engine::Transform* t = screen ? screen->transform()->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t;
    }
    static bool Shown(BaseUI* screen, const std::string& path) {
        engine::Transform* t = Find(screen, path);
        return t && t->gameObject()->activeInHierarchy();
    }
    static bool Shown(const std::string& path) { return Shown(Level(), path); }
    static std::string TextAt(BaseUI* screen, const std::string& path) {
        engine::Transform* t = Find(screen, path);
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no text)";
    }
    static std::string TextAt(const std::string& path) { return TextAt(Level(), path); }

    // The screen of a page that is still a labelled placeholder, with what it was opened with.
    static UIPlaceholder* Placeholder(UIPage page) {
        return dynamic_cast<UIPlaceholder*>(Mgr()->GetUI(page));
    }

    // The open weapon screen's edited slot and the page its back button returns to, as its
    // parameters would name them ({slot} alone returns to the title); empty when it is not open.
    static std::vector<int> WeaponScreenOpenedWith() {
        auto* guns = dynamic_cast<UISelectGun*>(Mgr()->GetUI(UIPage::UISelectGun));
        if (!guns) return {};
        if (guns->fromPage == UIPage::UICover) return {guns->selectEquipedWeaponIndex};
        return {guns->selectEquipedWeaponIndex, static_cast<int>(guns->fromPage)};
    }

    static bool InputOn() {
        engine::GameObject* obj = engine::GameObject::Find("EventSystem");
        auto* events = obj ? obj->GetComponent<engine::EventSystem>() : nullptr;
        return events && events->enabled();
    }
    static bool Fading() {
        FadeAnimationScript* fader = FadeAnimationScript::GetInstance();
        return fader && fader->enableAlphaAnimation;
    }

    template <class Pred>
    bool RunUntil(Pred pred, float seconds = 5.f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (pred()) return true;
            RunFrames(1);
        }
        return pred();
    }

    // Lines of the log at `level` that contain `part`.
    static std::vector<std::string> LogLines(engine::LogLevel level, const std::string& part) {
        std::vector<std::string> out;
        for (const engine::LogEntry& e : engine::Debug::Captured())
            if (e.level == level && e.text.find(part) != std::string::npos) out.push_back(e.text);
        return out;
    }

    // The error lines, but for what other parts of the menu have not delivered on this branch yet:
    // the menu sprites and the money panel's component.
    static std::string Errors() {
        std::string out;
        for (const engine::LogEntry& e : engine::Debug::Captured()) {
            if (e.level != engine::LogLevel::Error) continue;
            const bool pendingSprite = e.text.find("Sprite \"menu/") != std::string::npos &&
                                       e.text.find("not found") != std::string::npos;
            const bool pendingPanel =
                e.text.find("unknown component type \"UIMoneyPanel\"") != std::string::npos;
            if (!pendingSprite && !pendingPanel) out += e.text + "\n";
        }
        return out;
    }
};

}  // namespace levelselect
