// Boxes and cans: hit points, the blast's reach over the enemies (radius edge, the half-hit kinds),
// one blast per box, the registry changing under the blast, and the thrown can's arc, its contact
// rule, its hurt to the player and its end when it touches nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/GameApp.h"
#include "core/ResourceConfigScript.h"
#include "enemies/Enemy.h"
#include "enemies/LevelCtrl.h"
#include "enemies/ThreePointBezier.h"
#include "enemies/WoodBoxScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "tests/support/EnemySupport.h"
#include "tests/support/LevelSupport.h"

namespace {

using namespace Rotmarch;

constexpr float kFloor = 10000.1f;

// An enemy whose death changes the registry under whoever walks it: it leaves at once and a
// newcomer takes a place.
class RegistryShuffler : public testsupport::TestEnemy {
public:
    void OnDead() override {
        TestEnemy::OnDead();
        auto& reg = gameScene->GetEnemies();
        reg.erase(Name());
        reg["E_newcomer"] = std::make_shared<testsupport::TestEnemy>();
    }
};

class WoodBoxTest : public testsupport::EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        testsupport::MakeFloor(kFloor);
        testsupport::AddConfigured<LevelCtrl>("LevelCtrl", nullptr);
        battle = MakeScene();
        ASSERT_NE(battle->GetPlayer(), nullptr);
        playerPos = battle->GetPlayer()->GetTransform()->position();
    }

    WoodBoxScript* Box(engine::vec3 at, float radius) {
        return testsupport::AddConfigured<WoodBoxScript>("WoodBox", [&](WoodBoxScript& b) {
            b.explodeRadius = radius;
            b.transform()->SetPosition(at);
        });
    }
    std::shared_ptr<testsupport::TestEnemy> EnemyAt(const std::string& name, engine::vec3 at,
                                                    EnemyType type = EnemyType::E_NORMAL_1) {
        engine::GameObject* obj = MakeEnemyObject(name);
        obj->transform()->SetPosition(at);
        return Spawn(obj, Enemy::CATCHING_STATE, type);
    }
    // A can from the game's template, thrown from `from` at the player (or at another target).
    WoodBoxScript* ThrowCan(engine::vec3 from, float damage, engine::Transform* at = nullptr) {
        ResourceConfigScript* res = ResourceConfigScript::Instance();
        EXPECT_TRUE(res && res->enemyJerrican);
        engine::GameObject* can = engine::Instantiate(res->enemyJerrican, from, engine::quat(1, 0, 0, 0));
        auto* w = can->GetComponent<WoodBoxScript>();
        RunFrames(8);  // its start step takes the player after 0.1 s
        w->InitBezier(at ? at : battle->GetPlayer()->GetTransform(), damage);
        return w;
    }

    GameScene* battle = nullptr;
    engine::vec3 playerPos{0.f};
};

TEST_F(WoodBoxTest, HitPointsThenOneBlastOverTheRadius) {
    const engine::vec3 at{20, kFloor, 20};
    WoodBoxScript* box = Box(at, 5.f);
    auto inside = EnemyAt("E_1", at + engine::vec3(4.9f, 0, 0));
    auto outside = EnemyAt("E_2", at + engine::vec3(0, 0, 5.1f));
    auto tough = EnemyAt("E_3", at + engine::vec3(-2, 0, 0), EnemyType::ZOMBIE_3);
    auto boomer = EnemyAt("E_4", at + engine::vec3(0, 0, -3), EnemyType::ZOMBIE_BOOMER);
    const float toughMax = tough->MaxHp, outsideHp = outside->HP();

    box->OnHit(9.f);
    EXPECT_FALSE(box->exploded());
    EXPECT_FLOAT_EQ(inside->HP(), inside->MaxHp);
    box->OnHit(9.f);
    ASSERT_TRUE(box->exploded());
    EXPECT_EQ(inside->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(inside->deaths, 1);
    EXPECT_FLOAT_EQ(outside->HP(), outsideHp);
    EXPECT_FLOAT_EQ(tough->HP(), toughMax * 0.5f);
    EXPECT_FLOAT_EQ(boomer->HP(), boomer->MaxHp * 0.5f);

    // Hit again before the object goes at the end of the frame: no second blast.
    box->OnHit(100.f);
    box->OnHit(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(tough->HP(), toughMax * 0.5f);
    engine::Ref<engine::GameObject> obj(box->gameObject());
    RunFrames(1);
    EXPECT_FALSE(obj);
    EXPECT_EQ(inside->deaths, 1);
}

TEST_F(WoodBoxTest, BlastWalksACopyOfTheRegistry) {
    const engine::vec3 at{-20, kFloor, 20};
    WoodBoxScript* box = Box(at, 3.f);
    std::vector<std::shared_ptr<RegistryShuffler>> shufflers;
    for (int i = 0; i < 6; ++i) {
        engine::GameObject* obj = MakeEnemyObject("E_" + std::to_string(10 + i));
        obj->transform()->SetPosition(at + engine::vec3(0.3f * i, 0, 0));
        auto e = std::make_shared<RegistryShuffler>();
        e->SetEnemyType(EnemyType::E_NORMAL_1);
        e->SetTarget(target.get());
        e->Init(obj, Enemy::CATCHING_STATE, 1, 0, 0);
        e->SetName(obj->name());
        battle->GetEnemies()[obj->name()] = e;
        shufflers.push_back(e);
    }
    box->OnHit(1000.f);
    for (const auto& e : shufflers) EXPECT_EQ(e->deaths, 1);
    EXPECT_EQ(battle->GetEnemies().count("E_newcomer"), 1u);
    battle->GetEnemies().erase("E_newcomer");
}

TEST_F(WoodBoxTest, ArcTopIsOneAndAHalfAboveTheMidpointLine) {
    const engine::vec3 a{0, 0, 0}, top{5, 4, 0}, b{10, 2, 0};
    ThreePointBezier bz(a, top, b);
    for (float t : {0.25f, 0.5f, 0.8f, 1.3f}) {
        const engine::vec3 want = (1 - t) * (1 - t) * a + 2 * (1 - t) * t * top + t * t * b;
        const engine::vec3 got = bz.GetPointAtTime(t);
        EXPECT_NEAR(got.x, want.x, 1e-4);
        EXPECT_NEAR(got.y, want.y, 1e-4);
    }
    EXPECT_EQ(bz.GetPointAtTime(0.f), a);
    EXPECT_EQ(bz.GetPointAtTime(1.f), b);

    // A thrown can's middle control point is 3 above the midpoint: its top is 1.5 above.
    WoodBoxScript* can = ThrowCan(playerPos + engine::vec3(0, 1.5f, 8), 10.f);
    const engine::vec3 s = can->startPos, e = can->endPos;
    EXPECT_NEAR(e.y, playerPos.y + 1.f, 1e-3);
    const engine::vec3 peak = can->moveBezier.GetPointAtTime(0.5f);
    EXPECT_NEAR(peak.y - (s.y + e.y) * 0.5f, 1.5f, 1e-3);
}

TEST_F(WoodBoxTest, ThrownCanHurtsThePlayerOnlyWithinFiveUnits) {
    struct Case {
        float distance;
        bool hurts;
    };
    for (const Case c : {Case{4.9f, true}, Case{5.1f, false}}) {
        SCOPED_TRACE(c.distance);
        Player* player = battle->GetPlayer();
        const float before = player->GetHp();
        // A can thrown at the player, blowing up (shot) where it flies at that distance.
        WoodBoxScript* can = ThrowCan(playerPos + engine::vec3(0, 0, 12), 7.f);
        can->transform()->SetPosition(playerPos + engine::vec3(c.distance, 0, 0));
        can->startBezier = false;
        can->OnHit(100.f);
        EXPECT_FLOAT_EQ(player->GetHp(), c.hurts ? before - 7.f : before);
        RunFrames(1);
    }
    // A can that blows up in its thrower's hands (never thrown) hurts nobody.
    const float before = battle->GetPlayer()->GetHp();
    ResourceConfigScript* res = ResourceConfigScript::Instance();
    engine::GameObject* held = engine::Instantiate(res->enemyJerrican, playerPos, engine::quat(1, 0, 0, 0));
    RunFrames(8);
    held->GetComponent<WoodBoxScript>()->OnHit(100000.f);
    EXPECT_FLOAT_EQ(battle->GetPlayer()->GetHp(), before);
}

TEST_F(WoodBoxTest, ThrownCanIgnoresContactsInItsFirstHalfThenBlowsUpOnTheFloor) {
    WoodBoxScript* can = ThrowCan(playerPos + engine::vec3(0, 1.5f, 10), 5.f);
    engine::Ref<engine::GameObject> obj(can->gameObject());
    // The thrower's own body right where it starts.
    engine::GameObject* body = engine::GameObject::Create("E_thrower");
    body->transform()->SetPosition(can->startPos);
    body->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 1});
    RunSeconds(0.4f);
    ASSERT_TRUE(obj);
    EXPECT_FALSE(can->exploded());
    EXPECT_GT(can->movePercent, 0.3f);
    // It lands at the target (1 above the player's feet) and goes on to the floor just after.
    RunSeconds(1.5f);
    EXPECT_FALSE(obj);
}

TEST_F(WoodBoxTest, CanThatTouchesNothingEndsAfterABoundedFlight) {
    // Nothing at or under the target: an empty spot, and the floor taken away.
    engine::DestroyImmediate(engine::GameObject::Find("Floor"));
    engine::GameObject* spot = engine::GameObject::Create("Spot");
    spot->transform()->SetPosition(playerPos + engine::vec3(-20, 0, 20));
    WoodBoxScript* can = ThrowCan(playerPos + engine::vec3(-20, 1.5f, 30), 5.f, spot->transform());
    engine::Ref<engine::GameObject> obj(can->gameObject());
    RunSeconds(WoodBoxScript::kMaxFlightTime - 0.5f);
    EXPECT_TRUE(obj);
    RunSeconds(1.f);
    EXPECT_FALSE(obj);
}

}  // namespace
