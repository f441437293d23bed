// The navigation test monster in its field: it chases a character within 15 m and wanders beyond,
// strikes within 1.5 m at most once every 3 s, dies in the crosshair and is gone 2 s later, and
// without any character controller in the scene it only wanders.
#include <gtest/gtest.h>

#include "battle/AimState.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/GameApp.h"
#include "enemies/VexMonster.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "tests/support/GameTest.h"

namespace vexmonster {
namespace {

using namespace Rotmarch;
using engine::vec3;

class VexMonsterTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameApp::GetInstance().StartUp();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("VexMonsterField"));
        RunFrames(1);
        player = GameApp::GetInstance().GetGameScene()->GetPlayer();
        ASSERT_NE(player, nullptr);
        ai = engine::FindObjectOfType<AIMoveUseNavigationAgent>();
        ASSERT_NE(ai, nullptr);
        monster = ai->gameObject();
        ASSERT_NE(ai->agent.get(), nullptr);
    }

    // A character controller standing `metres` east of the monster.
    engine::GameObject* Character(float metres) {
        engine::GameObject* o = engine::GameObject::Create("TestCharacter");
        // The monster looks for a CharacterController, not for the Player. This stand-alone
        // character therefore draws it, while the health that a strike takes is the player's.
        o->AddComponent<engine::CharacterController>();
        o->transform()->SetPosition(monster->transform()->position() + vec3(metres, 0.f, 0.f));
        return o;
    }

    Player* player = nullptr;
    AIMoveUseNavigationAgent* ai = nullptr;
    engine::GameObject* monster = nullptr;
};

// The limit belongs to the range: 15.0 m is seen and 15.1 m is not. The character is placed anew
// before the second check, because the monster has moved in the frame between.
TEST_F(VexMonsterTest, ChasesWithinFifteenMetresAndWandersBeyond) {
    engine::GameObject* c = Character(15.f);
    EXPECT_TRUE(ai->CheckSeePlayer());
    RunFrames(1);
    EXPECT_LT(glm::length(ai->agent->destination() - c->transform()->position()), 0.5f);
    c->transform()->SetPosition(monster->transform()->position() + vec3(15.1f, 0.f, 0.f));
    EXPECT_FALSE(ai->CheckSeePlayer());
}

// The first strike falls within the first 0.5 s and costs 10 health. At 2.5 s the wait of 3 s is
// still running, and at 3.5 s the second strike has fallen, for 20 in all.
TEST_F(VexMonsterTest, StrikesAtMostOnceEveryThreeSeconds) {
    RunSeconds(1.f);
    const float hp = player->HP();
    engine::GameObject* c = Character(1.f);
    // A halted agent keeps the distance near 1 m, inside the strike range of 1.5 m, so that time
    // alone decides when it strikes.
    ai->agent->SetIsStopped(true);
    RunSeconds(0.5f);
    c->transform()->SetPosition(monster->transform()->position() + vec3(1.f, 0.f, 0.f));
    EXPECT_FLOAT_EQ(player->HP(), hp - 10.f);
    RunSeconds(2.f);
    c->transform()->SetPosition(monster->transform()->position() + vec3(1.f, 0.f, 0.f));
    EXPECT_FLOAT_EQ(player->HP(), hp - 10.f);
    RunSeconds(1.f);
    EXPECT_FLOAT_EQ(player->HP(), hp - 20.f);
    EXPECT_TRUE(LogContains("怪物释放攻击动画"));
}

TEST_F(VexMonsterTest, DiesInTheCrosshairAndIsGoneTwoSecondsLater) {
    Weapon* gun = player->GetWeapon();
    ASSERT_NE(gun, nullptr);
    const vec3 body = monster->transform()->position() + vec3(0.f, 1.f, 0.f);
    // Starts 6 m in front of the monster, 1 m above its origin, and points straight at it along
    // +z.
    const engine::Ray ray(body + vec3(0.f, 0.f, -6.f), vec3(0.f, 0.f, 1.f));
    // No shot is needed: the check that finds the monster under the crosshair also starts its
    // death.
    EXPECT_EQ(gun->CheckRaycast(ray), AimState::Aimed);
    EXPECT_FALSE(ai->CanMove());
    // A Ref turns false once its object is destroyed; the plain monster pointer would dangle and
    // could not be tested.
    engine::Ref<engine::GameObject> ref = monster;
    const vec3 at = monster->transform()->position();
    RunSeconds(1.9f);
    ASSERT_TRUE(ref);
    EXPECT_LT(glm::length(monster->transform()->position() - at), 0.05f) << "it stopped at once";
    EXPECT_EQ(gun->CheckRaycast(ray), AimState::Aimed);  // aimed again: still one death
    // 2.1 s after the first aim. Had the second aim at 1.9 s restarted the two seconds, the
    // monster would still be here.
    RunSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(VexMonsterTest, WithoutACharacterControllerItOnlyWanders) {
    const float hp = player->HP();
    // The player exists in this scene but does not count as a target.
    EXPECT_EQ(ai->Character(), nullptr);
    RunSeconds(6.f);
    EXPECT_TRUE(LogContains("ai到达目的地,更换新的目的地"));
    EXPECT_FLOAT_EQ(player->HP(), hp);
}

}  // namespace
}  // namespace vexmonster
