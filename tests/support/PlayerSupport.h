#pragma once
// A battle in the test level with the real player, for the player's tests. Before the level
// loads, the progress can be given a second battle gun (the starting progress has only the
// pistol) and an avatar.
#include <gtest/gtest.h>

#include <string>

#include "battle/GameScene.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "tests/support/GameTest.h"

namespace testsupport {

// Hands the player states a scripted input, and writes the animation bools as the real
// controller does.
class ScriptedInput : public Rotmarch::InputController {
public:
    bool fire = false;
    glm::vec3 move{0.f};
    int calls = 0;
    void ProcessInput(float, Rotmarch::InputInfo& info) override {
        ++calls;
        info.fire = fire;
        info.stopFire = !fire;
        info.moveDirection = move;
        if (player) player->SetPlayerAnimatorParamrter(move.x != 0.f || move.z != 0.f, fire);
    }
};

class PlayerBattleTest : public GameTest {
protected:
    // Progress and run data as the menus leave them, before the level loads.
    struct Setup {
        Rotmarch::AvatarType avatar = Rotmarch::AvatarType::Human;
        std::string firstGun;             // battle slot 0; empty: the starting pistol
        std::string secondGun = "UMP45";  // battle slot 1; empty: none
        int equippedSlot = 0;
        bool noBattleGuns = false;  // both slots empty

        static Setup Equipped(int slot) {
            Setup s;
            s.equippedSlot = slot;
            return s;
        }
    };

    void SetUp() override { GameTest::SetUp(); }

    // Loads the test level with that progress; the player is built at the level's first frame.
    void StartBattle(const Setup& s) {
        Rotmarch::GameApp& app = Rotmarch::GameApp::GetInstance();
        app.StartUp();  // the save of an earlier process, as the menu reads it
        Rotmarch::GameState& state = app.GetGameState();
        state.InitWeapons();
        state.Avatar = s.avatar;
        const std::string guns[2] = {s.firstGun, s.secondGun};
        for (int slot = 0; slot < 2; ++slot) {
            if (guns[slot].empty()) continue;
            auto w = state.GetWeaponByName(guns[slot]);
            ASSERT_NE(w, nullptr) << guns[slot];
            w->Exist = Rotmarch::WeaponExistState::Owned;
            w->IsSelectedForBattle = true;
            state.GetRectToWeaponMap()[static_cast<size_t>(slot)] = state.GetWeaponIndex(w.get());
        }
        if (s.noBattleGuns) {
            for (const auto& w : state.GetWeapons()) w->IsSelectedForBattle = false;
            state.GetRectToWeaponMap().fill(-1);
        }
        if (auto* run = Rotmarch::DynamicData::Instance()) run->playerEquiGunIndex = s.equippedSlot;
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("BattleTest"));
        RunFrames(1);
        scene = app.GetGameScene();
        ASSERT_NE(scene, nullptr);
        player = scene->GetPlayer();
        ASSERT_NE(player, nullptr);
        ASSERT_NE(player->PlayerObject(), nullptr);
    }

    // Replaces the touch controls with a scripted input.
    ScriptedInput* Script() {
        auto input = std::make_unique<ScriptedInput>();
        ScriptedInput* raw = input.get();
        raw->Init(scene, player);
        player->SetInputController(std::move(input));
        return raw;
    }

    engine::Animator* animator() const { return player->GetAnimator(); }
    std::string AnimState() const { return animator()->GetCurrentAnimatorStateInfo(0).name(); }

    // Runs frames until pred holds; false after `seconds` of frames.
    template <class Pred>
    bool RunUntil(Pred pred, float seconds = 5.f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (pred()) return true;
            RunFrames(1);
        }
        return pred();
    }

    // The error lines about the player and its guns (the level's other content is checked by
    // its own tests).
    static std::string PlayerErrors() {
        std::string out;
        for (const auto& e : engine::Debug::Captured())
            if (e.level >= engine::LogLevel::Error &&
                (e.text.find("Player") != std::string::npos || e.text.find("Weapon") != std::string::npos))
                out += e.text + "\n";
        return out;
    }

    Rotmarch::GameScene* scene = nullptr;
    Rotmarch::Player* player = nullptr;
};

}  // namespace testsupport
