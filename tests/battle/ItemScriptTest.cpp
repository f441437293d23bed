// Pick-ups in the test level: how they bob over the floor under them, who takes them, and what
// each generated pick-up gives the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/ItemScript.h"
#include "core/PhysicsLayer.h"
#include "core/ResourceConfigScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/PlayerSupport.h"

using namespace Rotmarch;
using testsupport::PlayerBattleTest;

namespace {

// Places pick-ups into a running battle, lets frames pass and checks what becomes of the pick-up
// and the player. The height tests follow one item frame by frame and compare it with the floor
// height its script found. The taking tests hurt the player first, note hit points or bullets, let
// a touch happen and compare. An engine::Ref tells whether the item is gone, since its raw pointer
// is useless by then.
constexpr float kFloor = 10000.1f;

class ItemScriptTest : public PlayerBattleTest {
protected:
    // A generated pick-up placed at pos.
    engine::GameObject* Place(const std::string& name, glm::vec3 pos) {
        engine::Template t = engine::Resources::LoadTemplate(name);
        // A missing template is reported by name and gives nullptr rather than a fatal stop, as
        // gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(t) << name;
        return t ? engine::Instantiate(t, pos, glm::quat(1.f, 0.f, 0.f, 0.f)) : nullptr;
    }
    // Lowest and highest height over the given time.
    std::pair<float, float> Range(engine::GameObject* item, float seconds) {
        // The bounds start crossed so that the first sample replaces both. Heights are read after
        // each frame, and the frame count is cut to a whole number: 4.5 s gives 270 samples, while
        // less than 1/60 s gives none and returns {1e9, -1e9}.
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            RunFrames(1);
            const float y = item->transform()->position().y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
        return {lo, hi};
    }
};

TEST_F(ItemScriptTest, BobsBetweenItsBoundsOverTheFloorItsRayFinds) {
    StartBattle({});
    // A raised floor and a wall block of the same height: only the floor layer counts.
    engine::GameObject* stage = engine::GameObject::Create("Stage");
    stage->SetLayer(PhysicsLayer::FLOOR);
    stage->transform()->SetPosition(glm::vec3(12.f, kFloor + 1.f, 12.f));
    stage->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.f));
    engine::GameObject* block = engine::GameObject::Create("Block");
    block->SetLayer(PhysicsLayer::WALL);
    block->transform()->SetPosition(glm::vec3(-12.f, kFloor + 1.f, 12.f));
    block->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(2.f));
    struct Case {
        const char* where;
        glm::vec3 pos;
        float floor;
    };
    // Both boxes are 2 m high and centred 1 m over the floor, so their tops lie at kFloor + 2. A
    // ray that also met walls would report that height in the last case instead of kFloor.
    const Case cases[] = {
        {"on the level floor", {5.f, kFloor + 1.15f, 5.f}, kFloor},
        {"on a raised floor", {12.f, kFloor + 3.1f, 12.f}, kFloor + 2.f},
        {"over a wall block", {-12.f, kFloor + 3.1f, 12.f}, kFloor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        engine::GameObject* item = Place("items/itemHP", c.pos);
        ASSERT_NE(item, nullptr);
        RunFrames(1);
        auto* script = item->GetComponent<ItemScript>();
        // Near 10000 a float moves in steps of about 0.001, so the height tolerances are a few
        // such steps.
        EXPECT_NEAR(script->floorY, c.floor, 2e-3f);
        // Settle into the bob (from 2 m above at 0.2 m/s), then watch two whole cycles.
        Range(item, std::fabs(c.pos.y - (c.floor + 1.f)) / 0.2f + 0.5f);
        // The bob spans 0.2 m at 0.2 m/s, so up and down take 2 s and 4.5 s reaches each end at
        // least twice.
        const auto [lo, hi] = Range(item, 4.5f);
        EXPECT_NEAR(lo, c.floor + 1.f, 5e-3f);
        EXPECT_NEAR(hi, c.floor + 1.2f, 5e-3f);
        EXPECT_NEAR(item->transform()->position().x, c.pos.x, 1e-4f) << "only the height moves";
        engine::DestroyImmediate(item);
    }
}

TEST_F(ItemScriptTest, WithoutAFloorInReachItBobsOverThePlayFieldAndStepsAtMostEvery30ms) {
    StartBattle({});
    // 150 m above the level: the 100 m ray ends in the air.
    engine::GameObject* item = Place("items/itemGold", glm::vec3(5.f, kFloor + 150.f, 5.f));
    auto* script = item->GetComponent<ItemScript>();
    RunFrames(1);  // starts, gathers one frame (1/60 s): no step yet
    EXPECT_FLOAT_EQ(script->floorY, 10000.1f);
    EXPECT_FLOAT_EQ(item->transform()->position().y, kFloor + 150.f);
    EXPECT_EQ(item->transform()->rotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
    RunFrames(1);  // 2/60 s gathered: one step, downward first, and a turn
    // One frame is 16.7 ms, under the 30 ms limit; two make 33.3 ms, and the step uses all of it:
    // about 0.0067 m down and a turn of 1.5 degrees.
    const float step = 0.2f * 2.f / 60.f;
    EXPECT_NEAR(item->transform()->position().y, kFloor + 150.f - step, 1e-3f);
    EXPECT_NEAR(item->transform()->eulerAngles().y, 45.f * 2.f / 60.f, 1e-3f);
    // The gathered time restarts from zero after a step, with no remainder carried over.
    EXPECT_FLOAT_EQ(script->deltaTime, 0.f);
}

TEST_F(ItemScriptTest, OnlyThePlayersLayerTakesIt) {
    StartBattle({});
    struct Case {
        const char* what;
        int layer;
        bool taken;
    };
    const Case cases[] = {
        {"an enemy", PhysicsLayer::ENEMY, false},
        {"a bullet", PhysicsLayer::PLAYER_WEAPON, false},
        {"a dead body", PhysicsLayer::DEADBODY, false},
        {"the player's layer", PhysicsLayer::PLAYER, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only below full health does a heal show. The cases that leave the item alone do not
        // heal, so hurt is read anew each time.
        player->OnHit(30.f);
        const float hurt = player->GetHp();
        ASSERT_LT(hurt, player->GetMaxHp());
        engine::GameObject* item = Place("items/itemHP", glm::vec3(8.f, kFloor + 1.f, 8.f));
        engine::Ref<engine::GameObject> alive(item);
        // The toucher has a layer and a collider but no player script, so its layer decides; the
        // heal still goes to the battle's player.
        engine::GameObject* other = engine::GameObject::Create("Toucher");
        other->SetLayer(c.layer);
        other->transform()->SetPosition(glm::vec3(8.f, kFloor + 1.f, 8.f));
        other->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
        RunFrames(3);
        EXPECT_EQ(!alive, c.taken);
        EXPECT_EQ(player->GetHp() > hurt, c.taken);
        engine::DestroyImmediate(other);
        // A taken item is already destroyed, so the item may be destroyed here only while the
        // reference still holds.
        if (alive) engine::DestroyImmediate(alive.get());
    }
}

TEST_F(ItemScriptTest, EachGeneratedPickUpGivesItsKindWhenThePlayerWalksIn) {
    testsupport::PlayerBattleTest::Setup s;
    s.firstGun = "AK47";
    s.secondGun = "XMAS1300";
    StartBattle(s);
    Weapon* rifle = player->GetWeaponList()[0].get();
    Weapon* shotgun = player->GetWeaponList()[1].get();
    ASSERT_EQ(rifle->GetWeaponType(), WeaponType::AssaultRifle);
    ASSERT_EQ(shotgun->GetWeaponType(), WeaponType::ShotGun);
    ResourceConfigScript* rc = ResourceConfigScript::Instance();
    ASSERT_NE(rc, nullptr);
    struct Case {
        const char* name;
        engine::Template ResourceConfigScript::*field;
        ItemType type;
    };
    const Case cases[] = {
        {"itemHP", &ResourceConfigScript::itemHP, ItemType::Hp},
        {"itemPower", &ResourceConfigScript::itemPower, ItemType::Power},
        {"itemGold", &ResourceConfigScript::itemGold, ItemType::Gold},
        {"itemAssaultGun", &ResourceConfigScript::itemAssaultGun, ItemType::AssaultGun},
        {"itemShotGun", &ResourceConfigScript::itemShotGun, ItemType::ShotGun},
        {"itemRocketLauncer", &ResourceConfigScript::itemRocketLauncer, ItemType::RocketLauncer},
        {"itemLaser", &ResourceConfigScript::itemLaser, ItemType::LaserGun},
        {"itemGatlin", &ResourceConfigScript::itemGatlin, ItemType::MachineGun},
        {"itemMissle", &ResourceConfigScript::itemMissle, ItemType::RocketLauncer},
    };
    const glm::vec3 feet = player->PlayerObject()->transform()->position();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Template& t = rc->*(c.field);
        ASSERT_TRUE(t);
        // Ends the power state left by the itemPower case; otherwise PowerBuff would still read 2
        // in the itemGold case after it.
        player->ChangeToNormalState();
        player->OnHit(30.f);
        const float hp = player->GetHp();
        // Bullets won in earlier cases stay in the guns, so each case compares with its own
        // starting counts.
        const int rifleBullets = rifle->BulletCount(), shotgunBullets = shotgun->BulletCount();
        engine::GameObject* item =
            engine::Instantiate(t, feet + glm::vec3(0.f, 1.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
        // Kind and layer are read before a frame runs, because the item is destroyed once taken
        // and its pointer then dangles.
        EXPECT_EQ(item->GetComponent<ItemScript>()->itemType, c.type);
        EXPECT_EQ(item->layer(), PhysicsLayer::ITEMS);
        engine::Ref<engine::GameObject> alive(item);
        RunFrames(2);
        EXPECT_FALSE(alive) << "taken and gone";
        EXPECT_EQ(player->GetHp() == player->GetMaxHp(), c.type == ItemType::Hp);
        EXPECT_EQ(player->PowerBuff() == 2.f, c.type == ItemType::Power);
        // A gun pick-up adds a quarter of the configured bullet value, for instance 10 for 40.
        // Both guns are checked in each case, so bullets given to the wrong one show up.
        EXPECT_EQ(rifle->BulletCount() - rifleBullets,
                  c.type == ItemType::AssaultGun ? rifle->WConf->bullet / 4 : 0);
        EXPECT_EQ(shotgun->BulletCount() - shotgunBullets,
                  c.type == ItemType::ShotGun ? shotgun->WConf->bullet / 4 : 0);
        if (c.type != ItemType::Hp) {
            EXPECT_EQ(player->GetHp(), hp);
        }
        // Keeps the 30-point hits from adding up over the nine cases.
        player->GetFullyHealed();
    }
    // Every kind that gives something has its template in the registry's table, by ItemType.
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(rc->items[static_cast<size_t>(i)]) << i;
        // The items appear far below the level and are destroyed before another frame runs, so
        // nothing can take them.
        engine::GameObject* item = engine::Instantiate(
            rc->items[static_cast<size_t>(i)], glm::vec3(0.f, -500.f, 0.f), glm::quat(1.f, 0.f, 0.f, 0.f));
        EXPECT_EQ(static_cast<int>(item->GetComponent<ItemScript>()->itemType), i);
        engine::DestroyImmediate(item);
    }
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
