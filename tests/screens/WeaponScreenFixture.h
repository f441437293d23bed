#pragma once
// The weapon screen in the menu scene on a fresh data root, as a player meets it after the title:
// helpers to reach its parts, to drag the pointer, and to read back what reached the disk (the
// save file and the stored settings).
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/Weapon.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/SaveFile.h"
#include "core/SignManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/GunUpgradeItem.h"
#include "screens/UIMgr.h"
#include "screens/UINeedBuy.h"
#include "screens/UIPlaceholder.h"
#include "screens/UISelectGun.h"
#include "tests/support/GameTest.h"
#include "tests/support/UiSupport.h"

namespace weaponscreen {

// The error lines of the log, one a line.
inline std::string ErrorLines() {
    std::string out;
    for (const engine::LogEntry& e : engine::Debug::Captured())
        if (e.level >= engine::LogLevel::Error) out += e.text + "\n";
    return out;
}

class WeaponScreenTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
        RunFrames(2);
        Mgr()->HideUI(Rotmarch::UIPage::UICover);
        // Today's sign-in is claimed unless a test says otherwise: its screen would cover this one.
        Rotmarch::SignManager::Instance().SetbIsLoginRewardGotten(true);
    }

    static Rotmarch::UIMgr* Mgr() { return Rotmarch::UIMgr::Instance(); }
    static Rotmarch::GameState& State() { return Rotmarch::GameApp::GetInstance().GetGameState(); }
    static std::shared_ptr<Rotmarch::Weapon> Gun(const std::string& name) {
        auto wp = State().GetWeaponByName(name);
        EXPECT_NE(wp, nullptr) << name;
        return wp;
    }
    static int IndexOf(const std::string& name) { return State().GetWeaponIndex(Gun(name).get()); }

    Rotmarch::UISelectGun* Open(const std::vector<int>& param = {0, 0}) {
        screen = dynamic_cast<Rotmarch::UISelectGun*>(Mgr()->ShowUI(Rotmarch::UIPage::UISelectGun, param));
        EXPECT_NE(screen, nullptr);
        RunFrames(1);
        return screen;
    }

    engine::GameObject* At(const std::string& path) const {
        engine::Transform* t = screen ? screen->transform()->Find(path) : nullptr;
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }
    bool Shown(const std::string& path) const {
        engine::GameObject* o = At(path);
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) const {
        engine::GameObject* o = At(path);
        auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "(no text)";
    }
    Rotmarch::GunUpgradeItem* Row(const std::string& track) const {
        engine::GameObject* o = At("Upgrades/" + track);
        return o ? o->GetComponent<Rotmarch::GunUpgradeItem>() : nullptr;
    }
    void Click(const std::string& path) {
        ASSERT_TRUE(testsupport::ClickAt(screen->transform(), path)) << path;
    }
    // The shown gun's name.
    std::string ShownGun() const {
        auto wp = screen->CurrentWeapon();
        return wp ? wp->Name : "(none)";
    }
    // Clicks the next-gun arrow until the named gun shows (at most once round the list).
    void SwitchTo(const std::string& name) {
        for (int i = 0; i < 16 && ShownGun() != name; ++i) Click("NextButton");
        ASSERT_EQ(ShownGun(), name);
    }

    // A pointer drag through the event system: down at `from`, moved to `to` over `frames`
    // frames, released (window pixels).
    void Drag(engine::vec2 from, engine::vec2 to, int frames) {
        engine::Input::MoveMouse(from);
        RunFrames(1);
        engine::Input::PressMouseButton(0);
        RunFrames(1);
        for (int i = 1; i <= frames; ++i) {
            engine::Input::MoveMouse(from + (to - from) * (static_cast<float>(i) / frames));
            RunFrames(1);
        }
        engine::Input::ReleaseMouseButton(0);
        RunFrames(1);
    }

    // What the screen of a page was opened with, or null when it is not open: a placeholder's
    // parameters, the shortfall prompt's tip.
    static const std::vector<int>* OpenedWith(Rotmarch::UIPage page) {
        static std::vector<int> read;
        Rotmarch::BaseUI* ui = Mgr()->GetUI(page);
        if (auto* p = dynamic_cast<Rotmarch::UIPlaceholder*>(ui)) return &p->params;
        if (auto* prompt = dynamic_cast<Rotmarch::UINeedBuy*>(ui)) {
            read = {static_cast<int>(prompt->tipType)};
            return &read;
        }
        return nullptr;
    }

    // The progress as the save file on disk holds it, read into a progress of its own.
    struct Saved {
        std::unique_ptr<Rotmarch::GameConfig> config;
        std::unique_ptr<Rotmarch::GameState> state;
        Rotmarch::GameState* operator->() const { return state.get(); }
        const Rotmarch::Weapon& Gun(const std::string& name) const { return *state->GetWeaponByName(name); }
    };
    static Saved ReadSave() {
        Saved s;
        s.config = std::make_unique<Rotmarch::GameConfig>();
        EXPECT_TRUE(s.config->LoadFromXML());
        s.state = std::make_unique<Rotmarch::GameState>(*s.config);
        s.state->Init();
        s.state->InitLevelData();
        Rotmarch::RunTotals run;
        Rotmarch::SaveFile file;
        EXPECT_EQ(file.Load(*s.state, run), Rotmarch::SaveFile::LoadResult::Loaded);
        return s;
    }
    // An int the settings file on disk holds (0 when absent).
    int StoredInt(const std::string& key) const {
        std::ifstream in(dataRoot() / "settings.json");
        if (!in) return 0;
        const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object() || !doc.contains("values") || !doc["values"].contains(key)) return 0;
        return doc["values"][key].value("int", 0);
    }

    Rotmarch::UISelectGun* screen = nullptr;
};

}  // namespace weaponscreen
