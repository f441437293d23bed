// Shots of the rifle, the pistol and the shotgun in the test level with the real player: what the
// crosshair rests on is hit at the fire events and not otherwise, a head is told from a body, the
// nearest hit wins, unregistered "E_" colliders are skipped, boxes take the shot, the buffs scale it,
// and the shotgun hits its cone within range only.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/AimState.h"
#include "battle/BaseCameraScript.h"
#include "battle/BuffType.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/PhysicsLayer.h"
#include "enemies/Enemy.h"
#include "enemies/WoodBoxScript.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/PlayerSupport.h"

namespace firetest {
namespace {

using namespace Rotmarch;
using engine::vec3;

// An enemy that stands still and writes down every hit the guns deal it.
class TargetDummy : public Enemy {
public:
    struct Hit {
        bool head;
        bool withPoint;
        WeaponType weapon;
        vec3 point;
        DamageProperty dp;
    };
    std::vector<Hit> hits;

    void OnHeadShoot(DamageProperty& dp, WeaponType t, vec3 pos) override {
        hits.push_back({true, true, t, pos, dp});
    }
    void OnHit(DamageProperty& dp, WeaponType t, vec3 pos) override {
        hits.push_back({false, true, t, pos, dp});
    }
    void OnHit(DamageProperty& dp, WeaponType t) override {
        hits.push_back({false, false, t, vec3(0.f), dp});
    }
    void DoLogic(float) override {}
};

class FireTest : public testsupport::PlayerBattleTest {
protected:
    // The test level with the pistol in slot 0 and `second` in slot 1, `slot` in hand.
    void Start(const std::string& second, int slot) {
        Setup s;
        s.secondGun = second;
        s.equippedSlot = slot;
        StartBattle(s);
        RunFrames(30);  // the change animation has shown the gun
        weapon = player->GetWeapon();
        ASSERT_NE(weapon, nullptr);
        ASSERT_NE(weapon->GunObject(), nullptr);
        weapon->SetAccuracy(0.f);  // body hits decided by range and body only
        cam = scene->GetCamera()->CameraTransform();
        ASSERT_NE(cam, nullptr);
    }

    vec3 PlayerPos() const { return player->GetTransform()->position(); }

    // The point on the crosshair ray `ahead` units in front of the player.
    vec3 OnRay(float ahead) const {
        const float toPlayer = glm::dot(PlayerPos() - cam->position(), cam->forward());
        return cam->position() + cam->forward() * (toPlayer + ahead);
    }

    // A registered dummy whose body (or head, with head = true) sits at `at`.
    TargetDummy* AddDummy(const std::string& name, vec3 at, bool head = false, bool registered = true) {
        const vec3 bodyCentre = head ? at - vec3(0.f, kHeadUp, 0.f) : at;
        engine::GameObject* body = engine::GameObject::Create(name);
        body->SetLayer(PhysicsLayer::ENEMY);
        body->transform()->SetPosition(bodyCentre);
        body->AddComponent<engine::BoxCollider>()->SetSize(vec3(0.8f, 1.6f, 0.8f));
        engine::GameObject* headObj = engine::GameObject::Create(name, body->transform());
        headObj->SetLayer(PhysicsLayer::ENEMY);
        headObj->transform()->SetLocalPosition(vec3(0.f, kHeadUp, 0.f));
        auto* headCollider = headObj->AddComponent<engine::SphereCollider>();
        headCollider->SetRadius(0.25f);
        if (!registered) return nullptr;
        auto dummy = std::make_shared<TargetDummy>();
        dummy->enemyObject = body;
        dummy->enemyTransform = body->transform();
        dummy->headCollider = headCollider;
        dummy->headObject = headObj;
        dummy->state = Enemy::IDLE_STATE;
        dummy->bodyRadius = 0.5f;
        dummy->name = name;
        scene->GetEnemies()[name] = dummy;
        return dummy.get();
    }

    // A dummy without colliders (the shotgun needs none).
    TargetDummy* AddBareDummy(const std::string& name, vec3 at) {
        engine::GameObject* body = engine::GameObject::Create(name);
        body->transform()->SetPosition(at);
        auto dummy = std::make_shared<TargetDummy>();
        dummy->enemyObject = body;
        dummy->enemyTransform = body->transform();
        dummy->state = Enemy::IDLE_STATE;
        dummy->name = name;
        scene->GetEnemies()[name] = dummy;
        return dummy.get();
    }

    WoodBoxScript* AddBox(vec3 at, bool collider = true) {
        engine::GameObject* obj = engine::GameObject::Create("WoodBox");
        obj->SetLayer(PhysicsLayer::WOODBOX);
        obj->transform()->SetPosition(at);
        if (collider) obj->AddComponent<engine::BoxCollider>();
        auto* box = obj->AddComponent<WoodBoxScript>();
        box->hp = 100000.f;
        return box;
    }

    void Fire(int times = 1) {
        for (int i = 0; i < times; ++i) player->Fire(0.f);
    }

    static constexpr float kHeadUp = 1.1f;
    Weapon* weapon = nullptr;
    engine::Transform* cam = nullptr;
};

struct GunCase {
    const char* second;
    int slot;
    WeaponType kind;
};
const GunCase kRayGuns[] = {{"UMP45", 0, WeaponType::HandGun}, {"UMP45", 1, WeaponType::AssaultRifle}};

TEST_F(FireTest, TheTargetUnderTheCrosshairIsHitAtEachFireEventAndNotOtherwise) {
    for (const GunCase& c : kRayGuns) {
        SCOPED_TRACE(c.slot);
        Start(c.second, c.slot);
        ASSERT_EQ(weapon->GetWeaponType(), c.kind);
        TargetDummy* dummy = AddDummy("E_1", OnRay(6.f));
        EXPECT_EQ(weapon->HasAimed(), AimState::Aimed);

        // Under the crosshair with the trigger held back (no shoot animation, no fire event).
        Script()->fire = false;
        RunFrames(20);
        EXPECT_TRUE(dummy->hits.empty());

        const int before = weapon->BulletCount();
        Fire(2);
        ASSERT_EQ(dummy->hits.size(), 2u);
        for (const auto& h : dummy->hits) {
            EXPECT_FALSE(h.head);
            EXPECT_TRUE(h.withPoint);
            EXPECT_EQ(h.weapon, c.kind);
            EXPECT_FLOAT_EQ(h.dp.damage, weapon->Damage());
            EXPECT_NEAR(h.point.z, OnRay(6.f).z - 0.4f, 1e-3f);  // the body's front face
            // The rifle pushes along the ray; the pistol does not push.
            const float push = c.kind == WeaponType::AssaultRifle ? 20.f : 0.f;
            EXPECT_NEAR(glm::length(h.dp.hitForce - cam->forward() * push), 0.f, 1e-3f);
        }
        EXPECT_EQ(weapon->BulletCount(), before - 2);
        ASSERT_NE(weapon->ShootAudio(), nullptr);
        EXPECT_TRUE(weapon->ShootAudio()->isPlaying());
        EXPECT_NEAR(glm::length(player->LastHitPosition() - dummy->hits[0].point), 0.f, 1e-3f);
        EXPECT_NEAR(glm::length(weapon->AimTarget() - dummy->hits[0].point), 0.f, 1e-3f);

        // Off the crosshair: the shot is taken and misses.
        dummy->GetTransform()->SetPosition(OnRay(6.f) + vec3(3.f, 0.f, 0.f));
        EXPECT_EQ(weapon->HasAimed(), AimState::Miss);
        Fire();
        EXPECT_EQ(dummy->hits.size(), 2u);
        EXPECT_EQ(weapon->BulletCount(), before - 3);
        EXPECT_EQ(ErrorCount(), 0);
        TearDown();
        SetUp();
    }
}

TEST_F(FireTest, AutomaticFireHitsOncePerShotTaken) {
    Start("UMP45", 1);
    testsupport::ScriptedInput* input = Script();
    TargetDummy* dummy = AddDummy("E_1", OnRay(6.f));
    const int full = weapon->BulletCount();
    input->fire = true;
    RunSeconds(1.f);
    const int shots = full - weapon->BulletCount();
    EXPECT_GT(shots, 2);
    EXPECT_EQ(static_cast<int>(dummy->hits.size()), shots);

    input->fire = false;
    RunSeconds(0.5f);
    const size_t after = dummy->hits.size();
    RunSeconds(1.f);
    EXPECT_EQ(dummy->hits.size(), after);
}

TEST_F(FireTest, AHeadShotIsToldFromABodyHitAndIgnoresRangeAndAccuracy) {
    struct Row {
        bool head;
        float rangeFactor;  // distance ahead as a multiple of the gun's range
        float accuracy;
        int expectHits;
    };
    const Row rows[] = {
        {true, 0.4f, 0.f, 1},     // a head hit
        {false, 0.4f, 0.f, 1},    // a body hit in range
        {true, 1.5f, 0.f, 1},     // the head needs no range test
        {false, 1.5f, 0.f, 0},    // the body out of range with accuracy 0 is never hit
        {false, 1.5f, 100.f, 1},  // ... and with accuracy 100 always
    };
    for (const GunCase& c : kRayGuns) {
        Start(c.second, c.slot);
        int n = 0;
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message()
                         << "slot " << c.slot << " head " << r.head << " x" << r.rangeFactor);
            const std::string name = "E_" + std::to_string(++n);
            TargetDummy* dummy = AddDummy(name, OnRay(weapon->FireRange() * r.rangeFactor), r.head);
            weapon->SetAccuracy(r.accuracy);
            for (int i = 0; i < 5; ++i) Fire();
            weapon->SetBulletCount(weapon->Charger());
            ASSERT_EQ(static_cast<int>(dummy->hits.size()), r.expectHits * 5);
            for (const auto& h : dummy->hits) EXPECT_EQ(h.head, r.head);
            dummy->GetObject()->SetActive(false);
            scene->GetEnemies().erase(name);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(FireTest, TheHitNearestTheMuzzleWinsAndUnregisteredEnemyCollidersAreSkipped) {
    Start("UMP45", 1);
    TargetDummy* nearDummy = AddDummy("E_1", OnRay(5.f));
    TargetDummy* farDummy = AddDummy("E_2", OnRay(9.f));
    Fire();
    EXPECT_EQ(nearDummy->hits.size(), 1u);
    EXPECT_TRUE(farDummy->hits.empty());

    // Nearest to the muzzle, not to the camera: a wall just in front of the camera is farther
    // from the muzzle than a target close in front of the player.
    nearDummy->GetTransform()->SetPosition(OnRay(2.5f));
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(PhysicsLayer::WALL);
    wall->transform()->SetPosition(cam->position() + cam->forward() * 0.5f);
    wall->AddComponent<engine::BoxCollider>()->SetSize(vec3(1.f, 1.f, 0.1f));
    Fire();
    EXPECT_EQ(nearDummy->hits.size(), 2u);
    wall->SetActive(false);
    nearDummy->GetTransform()->SetPosition(OnRay(5.f));

    // A collider named like an enemy that the registry does not hold, in front of both.
    AddDummy("E_77", OnRay(3.f), false, /*registered=*/false);
    EXPECT_EQ(weapon->HasAimed(), AimState::Miss);
    Fire();
    EXPECT_EQ(nearDummy->hits.size(), 2u);
    EXPECT_TRUE(farDummy->hits.empty());
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(FireTest, AWallRightInFrontTakesTheShotWithoutTracerOrSpark) {
    Start("UMP45", 1);
    TargetDummy* dummy = AddDummy("E_1", OnRay(6.f));
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->SetLayer(PhysicsLayer::WALL);
    wall->transform()->SetPosition(OnRay(1.5f) + cam->forward() * 0.1f);
    wall->AddComponent<engine::BoxCollider>()->SetSize(vec3(2.f, 2.f, 0.2f));
    auto activeIn = [](const char* folder) {
        engine::GameObject* f = engine::GameObject::Find(folder);
        int n = 0;
        if (f)
            for (int i = 0; i < f->childCount(); ++i) n += f->childObject(i)->activeSelf() ? 1 : 0;
        return n;
    };
    const int shells = activeIn("Bullets"), tracers = activeIn("Firelines"), sparks = activeIn("Sparks");
    const int bullets = weapon->BulletCount();
    Fire();
    EXPECT_TRUE(dummy->hits.empty());
    EXPECT_EQ(activeIn("Bullets"), shells + 1);
    EXPECT_EQ(activeIn("Firelines"), tracers);
    EXPECT_EQ(activeIn("Sparks"), sparks);
    EXPECT_EQ(weapon->BulletCount(), bullets - 1);

    // Farther than 2 units the wall gets a spark and the shot a tracer.
    wall->transform()->SetPosition(OnRay(4.f));
    Fire();
    EXPECT_EQ(activeIn("Firelines"), tracers + 1);
    EXPECT_EQ(activeIn("Sparks"), sparks + 1);
}

TEST_F(FireTest, ThePistolSkipsHitsBehindItsGun) {
    for (int slot : {0, 1}) {
        SCOPED_TRACE(slot);
        Start("UMP45", slot);
        TargetDummy* dummy = AddDummy("E_1", OnRay(6.f));
        // A box 2 units back along the gun model's z axis, on the camera ray.
        engine::Transform* gunT = weapon->GunObject()->transform();
        const vec3 behindGun = gunT->TransformPoint(vec3(0.f, 0.f, 2.f));
        const float along = glm::dot(behindGun - cam->position(), cam->forward());
        AddBox(cam->position() + cam->forward() * along);
        Fire();
        // The rifle takes the box as its nearest hit; the pistol passes it by.
        EXPECT_EQ(dummy->hits.size(), slot == 0 ? 1u : 0u);
        TearDown();
        SetUp();
    }
}

TEST_F(FireTest, ABoxUnderTheCrosshairTakesTheShotWithThePowerUpButNoBuff) {
    Start("UMP45", 1);
    WoodBoxScript* box = AddBox(OnRay(6.f));
    EXPECT_EQ(weapon->HasAimed(), AimState::Aimed);
    const float hp = box->hp;
    Fire();
    EXPECT_FLOAT_EQ(box->hp, hp - weapon->Damage());
    player->playerBuff = BuffType::DOUBLE_DAMAGE;
    player->ChangeToPowerBuffState();
    Fire();
    EXPECT_FLOAT_EQ(box->hp, hp - 3.f * weapon->Damage());

    box->transform()->SetPosition(OnRay(weapon->FireRange() + 2.f));
    EXPECT_EQ(weapon->HasAimed(), AimState::OutRange);
}

TEST_F(FireTest, DeadAndEmergingEnemiesAreNotAimedAtAndTheDeadAreNotHit) {
    Start("UMP45", 1);
    TargetDummy* dummy = AddDummy("E_1", OnRay(6.f));
    dummy->state = Enemy::COMEOUT_STATE;
    EXPECT_EQ(weapon->HasAimed(), AimState::Miss);
    dummy->state = Enemy::DEAD_STATE;
    EXPECT_EQ(weapon->HasAimed(), AimState::Miss);
    Fire();
    EXPECT_TRUE(dummy->hits.empty());
    dummy->state = Enemy::IDLE_STATE;
    dummy->GetTransform()->SetPosition(OnRay(weapon->FireRange() + 3.f));
    EXPECT_EQ(weapon->HasAimed(), AimState::OutRange);
}

TEST_F(FireTest, BuffsScaleTheDamageAndInfiniteBulletsKeepTheMagazine) {
    struct Row {
        BuffType buff;
        bool powerUp;
        float factor;  // of the weapon's damage; infinity for one-shot kill
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Row rows[] = {{BuffType::NONE, false, 1.f},          {BuffType::NONE, true, 2.f},
                        {BuffType::DOUBLE_DAMAGE, false, 2.f}, {BuffType::DOUBLE_DAMAGE, true, 4.f},
                        {BuffType::ONE_SHOT_KILL, false, inf}, {BuffType::INFINITE_BULLET, false, 1.f}};
    for (int slot : {0, 1}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(testing::Message() << "slot " << slot << " buff " << static_cast<int>(r.buff));
            Start("UMP45", slot);
            TargetDummy* dummy = AddDummy("E_1", OnRay(6.f));
            int reports = 0;
            player->OnShootCallBack = [&] { ++reports; };
            player->playerBuff = r.buff;
            if (r.powerUp) player->ChangeToPowerBuffState();
            const int before = weapon->BulletCount();
            Fire();
            ASSERT_EQ(dummy->hits.size(), 1u);
            if (std::isinf(r.factor))
                EXPECT_TRUE(std::isinf(dummy->hits[0].dp.damage));
            else
                EXPECT_FLOAT_EQ(dummy->hits[0].dp.damage, weapon->Damage() * r.factor);
            const bool infinite = r.buff == BuffType::INFINITE_BULLET;
            EXPECT_EQ(weapon->BulletCount(), infinite ? before : before - 1);
            EXPECT_EQ(reports, infinite ? 0 : 1);
            player->OnShootCallBack = nullptr;
            TearDown();
            SetUp();
        }
    }
}

TEST_F(FireTest, TheShotgunHitsItsConeWithinRangeAndBoxesInFrontWithinTwiceTheRange) {
    Start("SPAS12", 1);
    ASSERT_EQ(weapon->GetWeaponType(), WeaponType::ShotGun);
    EXPECT_FLOAT_EQ(weapon->GetFireArea(), 15.f);
    const float range = weapon->FireRange();
    engine::Transform* view = scene->GetCamera()->transform();
    const vec3 p = PlayerPos();
    // The cone opens from the camera; the range is counted from the player. A point `ahead`
    // units in front of the player along the camera's axis, turned `deg` degrees about the camera.
    const float toPlayer = glm::dot(p - view->position(), view->forward());
    auto at = [&](float ahead, float deg) {
        const vec3 f = view->forward(), r = view->right();
        const float a = glm::radians(deg);
        return view->position() + (f * std::cos(a) + r * std::sin(a)) * (toPlayer + ahead);
    };
    TargetDummy* inCone = AddBareDummy("E_1", at(0.5f * range, 10.f));
    TargetDummy* otherSide = AddBareDummy("E_2", at(0.5f * range, -10.f) + vec3(0.f, 3.f, 0.f));
    TargetDummy* wide = AddBareDummy("E_3", at(0.5f * range, 20.f));
    TargetDummy* far = AddBareDummy("E_4", at(1.1f * range, 0.f));
    TargetDummy* behind = AddBareDummy("E_5", view->position() - view->forward() * 2.f);
    TargetDummy* dead = AddBareDummy("E_6", at(0.5f * range, 0.f));
    ASSERT_LT(glm::length(inCone->GetPosition() - p), range);
    ASSERT_LT(glm::length(wide->GetPosition() - p), range);
    dead->state = Enemy::DEAD_STATE;
    // The level's own boxes (the scene lists those it found at set-up), moved into place.
    const auto& boxes = scene->GetWoodBoxes();
    ASSERT_GE(boxes.size(), 3u);
    std::vector<WoodBoxScript*> box;
    const vec3 ahead = player->GetTransform()->forward();
    const vec3 boxAt[] = {p + ahead * (1.5f * range), p + ahead * (2.5f * range), p - ahead * 2.f};
    for (int i = 0; i < 3; ++i) {
        box.push_back(boxes[static_cast<size_t>(i)]->GetComponent<WoodBoxScript>());
        ASSERT_NE(box.back(), nullptr);
        box.back()->hp = 100000.f;
        box.back()->transform()->SetPosition(boxAt[i]);
    }
    int reports = 0;
    player->OnShootCallBack = [&] { ++reports; };
    const int before = weapon->BulletCount();

    Fire();
    ASSERT_EQ(inCone->hits.size(), 1u);
    EXPECT_FALSE(inCone->hits[0].withPoint);
    EXPECT_EQ(inCone->hits[0].weapon, WeaponType::ShotGun);
    EXPECT_FLOAT_EQ(inCone->hits[0].dp.damage, weapon->Damage());
    EXPECT_EQ(glm::length(inCone->hits[0].dp.hitForce), 0.f);
    EXPECT_EQ(otherSide->hits.size(), 1u);  // height does not matter
    EXPECT_TRUE(wide->hits.empty());
    EXPECT_TRUE(far->hits.empty());
    EXPECT_TRUE(behind->hits.empty());
    EXPECT_TRUE(dead->hits.empty());
    EXPECT_EQ(weapon->BulletCount(), before - 1);
    EXPECT_EQ(reports, 1);
    EXPECT_NEAR(glm::length(player->LastHitPosition() - p), 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(box[0]->hp, 100000.f - weapon->Damage());  // in front within twice the range
    EXPECT_FLOAT_EQ(box[1]->hp, 100000.f);                     // too far
    EXPECT_FLOAT_EQ(box[2]->hp, 100000.f);                     // behind
    player->OnShootCallBack = nullptr;
}

}  // namespace
}  // namespace firetest
