// The character's animation hooks driven by the real player controller: the model's event
// listener passes the clips' events to the player, and the reload and change-gun states report
// while they play.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/AvatarFactory.h"
#include "battle/ChangeGunListener.h"
#include "battle/ChargeListener.h"
#include "battle/ControllerHitScript.h"
#include "battle/PlayerAnimatorEventListener.h"
#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/PlayerSupport.h"

using namespace Rotmarch;

namespace {

constexpr float kRifleCycle = 0.167f;

// Stands in for the player: every call in order, and the fire times.
struct RecordingPlayer : PlayerAnimationEvents {
    std::vector<std::string> calls;
    std::vector<float> fireTimes, percents;
    void Fire(float deltaTime) override {
        calls.push_back("Fire");
        fireTimes.push_back(engine::Time::time());
        EXPECT_EQ(deltaTime, 0.f);
    }
    void PlayerChargeOver() override { calls.push_back("ChargeOver"); }
    void DoChangeGun() override { calls.push_back("DoChangeGun"); }
    void Clear() { calls.clear(), fireTimes.clear(), percents.clear(); }
};

class PlayerAnimationHooksTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::GameObject* avatar = AvatarFactory::GetInstance().CreateAvatar(AvatarType::Human);
        ASSERT_NE(avatar, nullptr);
        engine::GameObject* model = avatar->transform()->Find("主角2")->gameObject();
        animator = model->GetComponent<engine::Animator>();
        listener = model->GetComponent<PlayerAnimatorEventListener>();
        ASSERT_NE(animator, nullptr);
        ASSERT_NE(listener, nullptr);
    }

    // Binds the state behaviours as the player does.
    void BindBehaviours() {
        auto charges = animator->GetBehaviours<ChargeListener>();
        ASSERT_EQ(charges.size(), 1u);
        charges[0]->SetDelegate([this](bool in) { player.calls.push_back(in ? "InCharge" : "NotInCharge"); },
                                [this](float p) { player.percents.push_back(p); });
        ChangeGunListener* change = animator->GetBehaviour<ChangeGunListener>();
        ASSERT_NE(change, nullptr);
        change->SetDelegate([this](bool on) { player.calls.push_back(on ? "ChangeGunOn" : "ChangeGunOff"); });
    }

    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name(); }

    bool RunUntilIn(const std::string& state) {
        for (int i = 0; i < 240; ++i) {
            if (State() == state && !animator->IsInTransition(0)) return true;
            RunFrames(1);
        }
        return false;
    }

    engine::Animator* animator = nullptr;
    PlayerAnimatorEventListener* listener = nullptr;
    RecordingPlayer player;
};

TEST_F(PlayerAnimationHooksTest, RifleShootStateFiresOncePerCycleAndOnlyOnceAPlayerIsSet) {
    animator->SetInteger("WeaponType", 1);
    animator->SetBool("isShooting", true);
    ASSERT_TRUE(RunUntilIn("Shoot01"));
    // Fire events before the player is set are dropped quietly.
    RunSeconds(0.5f);
    EXPECT_EQ(ErrorCount(), 0);

    listener->player = &player;
    RunSeconds(10 * kRifleCycle);
    ASSERT_GE(player.fireTimes.size(), 9u);
    ASSERT_LE(player.fireTimes.size(), 11u);
    for (size_t i = 1; i < player.fireTimes.size(); ++i)
        EXPECT_NEAR(player.fireTimes[i] - player.fireTimes[i - 1], kRifleCycle, 0.02f) << i;
    for (const auto& c : player.calls) EXPECT_EQ(c, "Fire");

    // Twice the shoot speed, twice the shots.
    player.Clear();
    animator->SetFloat("ShootSpeed", 2);
    RunSeconds(10 * kRifleCycle);
    EXPECT_GE(player.fireTimes.size(), 19u);
    EXPECT_LE(player.fireTimes.size(), 21u);

    // Off the shoot state, no more shots.
    animator->SetBool("isShooting", false);
    ASSERT_TRUE(RunUntilIn("Idle01"));
    player.Clear();
    RunSeconds(1);
    EXPECT_TRUE(player.calls.empty());
}

TEST_F(PlayerAnimationHooksTest, ReloadReportsItsProgressAndEndsOnceAtTheClipEnd) {
    listener->player = &player;
    BindBehaviours();
    ASSERT_TRUE(RunUntilIn("Idle01"));
    player.Clear();

    animator->SetTrigger("Charge");
    ASSERT_TRUE(RunUntilIn("Reload"));
    ASSERT_EQ(player.calls, std::vector<std::string>{"InCharge"});
    ASSERT_TRUE(RunUntilIn("Idle01"));
    RunSeconds(0.5f);
    // The end event comes before the state is left, and each only once.
    EXPECT_EQ(player.calls, (std::vector<std::string>{"InCharge", "ChargeOver", "NotInCharge"}));
    // The bar climbs to exactly full and stays there while the state lingers past its end.
    ASSERT_GT(player.percents.size(), 10u);
    for (size_t i = 0; i < player.percents.size(); ++i) {
        EXPECT_GE(player.percents[i], 0.f);
        EXPECT_LE(player.percents[i], 1.f);
        if (i > 0) {
            EXPECT_GE(player.percents[i], player.percents[i - 1]) << i;
        }
    }
    EXPECT_LT(player.percents.front(), 0.1f);
    EXPECT_EQ(player.percents.back(), 1.f);

    // A reload cut short reports its end without the clip's end event.
    player.Clear();
    animator->SetTrigger("Charge");
    ASSERT_TRUE(RunUntilIn("Reload"));
    RunSeconds(0.5f);
    animator->Play("Idle01");
    RunSeconds(2);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"InCharge", "NotInCharge"}));
    EXPECT_LT(player.percents.back(), 1.f);
}

TEST_F(PlayerAnimationHooksTest, ChangeStateSwapsTheGunOnceWhileItReportsTheChange) {
    listener->player = &player;
    BindBehaviours();
    ASSERT_TRUE(RunUntilIn("Idle01"));
    player.Clear();

    animator->SetInteger("WeaponType", 10);
    animator->SetTrigger("ChangeGun");
    ASSERT_TRUE(RunUntilIn("ChangeGun"));
    ASSERT_TRUE(RunUntilIn("Idle01_HandGun"));
    RunSeconds(0.5f);
    EXPECT_EQ(player.calls, (std::vector<std::string>{"ChangeGunOn", "DoChangeGun", "ChangeGunOff"}));
    EXPECT_EQ(ErrorCount(), 0);
}

using ControllerHitScriptTest = testsupport::PlayerBattleTest;

// The pusher acts only on a registered older zombie or nurse with a dynamic body, with the
// horizontal components of the move exchanged.
TEST_F(ControllerHitScriptTest, PushesOnlyRegisteredZombiesAndNursesWithADynamicBody) {
    StartBattle({});
    auto* pusher = player->PlayerObject()->AddComponent<ControllerHitScript>();
    struct Case {
        const char* name;
        EnemyType type;
        bool registered, kinematic;
        glm::vec3 velocity;
    };
    const glm::vec3 none{0.f};
    const Case cases[] = {
        {"E_901", EnemyType::E_ZOMBIE, true, false, {6.f, 0.f, 2.f}},
        {"E_902", EnemyType::E_NURSE, true, false, {6.f, 0.f, 2.f}},
        {"E_903", EnemyType::E_NORMAL_1, true, false, none},
        {"E_904", EnemyType::E_ZOMBIE, false, false, none},
        {"E_905", EnemyType::E_ZOMBIE, true, true, none},
        {"Crate", EnemyType::E_ZOMBIE, true, false, none},
    };
    for (const Case& c : cases) {
        engine::GameObject* obj = engine::GameObject::Create(c.name);
        auto* box = obj->AddComponent<engine::BoxCollider>();
        auto* body = obj->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(c.kinematic);
        auto enemy = std::make_shared<Enemy>();
        enemy->SetEnemyType(c.type);
        if (c.registered) scene->GetEnemies()[c.name] = enemy;
        pusher->OnControllerColliderHit(box, glm::vec3(1.f, 0.f, 3.f));
        EXPECT_NEAR(glm::distance(body->velocity(), c.velocity), 0.f, 1e-4f) << c.name;
        scene->GetEnemies().erase(c.name);
    }
}

}  // namespace
