// The older gun kinds in the test level with the real player and camera, with their values from
// the older guns' test configuration: each kind's shot, its magazine, its flying shot and blast.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "battle/GrenadeRifle.h"
#include "battle/LaserGun.h"
#include "battle/MachineGun.h"
#include "battle/Player.h"
#include "battle/ProjectileScript.h"
#include "battle/RocketLauncher.h"
#include "battle/Saw.h"
#include "battle/Sniper.h"
#include "battle/WeaponFactory.h"
#include "core/GameConfig.h"
#include "core/PhysicsLayer.h"
#include "core/TimerManager.h"
#include "core/TimerName.h"
#include "enemies/Enemy.h"
#include "enemies/WoodBoxScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "tests/support/PlayerSupport.h"

namespace oldergun {
namespace {

using namespace Rotmarch;
using engine::vec3;

// Fires the older guns in a running battle and reads the results from recording enemies, from
// wooden boxes and from the projectiles left in the scene. An enemy is entered in the scene's
// registry under the name of its body, and the guns' hits reach it as entries in its hits list.
// Targets are placed along the camera's line of sight, so a shot at the crosshair meets them. The
// guns are built by the fixture and stay outside the player's weapon list, so a test calls Fire,
// DoLogic or AutoAim itself and runs the frames between.
class Dummy : public Enemy {
public:
    std::vector<std::pair<WeaponType, DamageProperty>> hits;
    // Both overloads record into the same list, so a test counts hits whichever one a weapon
    // calls. The damage is copied, so later changes to dp do not alter the record.
    void OnHit(DamageProperty& dp, WeaponType t, vec3) override { hits.push_back({t, dp}); }
    void OnHit(DamageProperty& dp, WeaponType t) override { hits.push_back({t, dp}); }
    void DoLogic(float) override {}
};

std::vector<ProjectileScript*> Projectiles() {
    // Wrapping each object in a Ref drops projectiles whose object is already destroyed. The order
    // of the result is not fixed, so the tests check for exactly one before they use shots[0].
    std::vector<ProjectileScript*> out;
    for (ProjectileScript* p : engine::FindObjectsOfType<ProjectileScript>())
        if (engine::Ref<engine::GameObject>(p->gameObject())) out.push_back(p);
    return out;
}

class OlderGunTest : public testsupport::PlayerBattleTest {
protected:
    void SetUp() override {
        // The base comes first because the battle needs its setup. The camera transform is taken
        // last, once the battle has run half a second (30 frames) and the configuration has
        // loaded.
        PlayerBattleTest::SetUp();
        StartBattle(Setup{});
        Script();  // the player's own pistol holds its fire
        RunFrames(30);
        auto text = engine::Resources::Load<engine::TextAsset>("config/OlderGunsTest");
        ASSERT_TRUE(text);
        ASSERT_TRUE(config.LoadFromText(text->text, "config/OlderGunsTest.xml")) << config.loadError();
        cam = scene->GetCamera()->CameraTransform();
    }

    // A gun of the kind, configured from the test configuration by `name` and set up for battle.
    template <class T>
    std::shared_ptr<T> Make(const std::string& name) {
        auto w = std::make_shared<T>();
        // The name must be set before LoadConfig, which finds the gun's values by it. Init and
        // GunOn follow so that the gun is ready to fire.
        w->Name = name;
        w->LoadConfig(config, GameMode::NORMAL);
        w->Init();
        w->GunOn();
        return w;
    }

    vec3 OnRay(float ahead) const {
        const vec3 p = player->GetTransform()->position();
        // Projects the player onto the view direction, so `ahead` counts from the player's depth
        // and not from the camera. With the player 4 m deep, OnRay(8) lies 12 m from the camera on
        // the crosshair line, even if the player stands beside that line.
        const float toPlayer = glm::dot(p - cam->position(), cam->forward());
        return cam->position() + cam->forward() * (toPlayer + ahead);
    }

    Dummy* AddDummy(const std::string& name, vec3 at, bool collider = true) {
        engine::GameObject* body = engine::GameObject::Create(name);
        body->SetLayer(PhysicsLayer::ENEMY);
        body->transform()->SetPosition(at);
        // Without a collider no shot can run into the body, and only a blast measured by distance
        // reaches it.
        if (collider) body->AddComponent<engine::BoxCollider>()->SetSize(vec3(0.8f, 1.6f, 0.8f));
        auto d = std::make_shared<Dummy>();
        d->enemyObject = body;
        d->enemyTransform = body->transform();
        d->aimedTransform = body->transform();
        d->state = Enemy::IDLE_STATE;
        d->name = name;
        // The registry shares ownership and the caller gets a bare pointer, so erasing the entry
        // frees the dummy unless the test holds its own shared_ptr. A second dummy of the same
        // name would replace the first.
        scene->GetEnemies()[name] = d;
        return d.get();
    }

    // One of the level's boxes (the battle lists them at its start), moved to `at`.
    WoodBoxScript* AddBox(vec3 at) {
        const auto& boxes = scene->GetWoodBoxes();
        EXPECT_LT(usedBoxes, boxes.size());
        engine::GameObject* obj = boxes[usedBoxes++].get();
        obj->transform()->SetPosition(at);
        auto* box = obj->GetComponent<WoodBoxScript>();
        // So many hit points keep the box standing through the test, so its pointer stays valid
        // and the loss can be measured.
        box->hp = 100000.f;
        return box;
    }
    // Moves each AddBox call on to another box; gtest builds a new fixture for each test, so it
    // starts at 0 again.
    size_t usedBoxes = 0;

    GameConfig config;
    engine::Transform* cam = nullptr;
};

TEST_F(OlderGunTest, RocketFliesAlongTheCrosshairAndBlastsByDistance) {
    auto rpg = Make<RocketLauncher>("RPG");
    ASSERT_NE(rpg->GunObject(), nullptr);
    rpg->SetBulletCount(5);
    Dummy* target = AddDummy("E_target", OnRay(8.f));
    // Around the blast point: within half the radius, beyond it, and at the radius (range 6).
    const vec3 at = OnRay(8.f);
    // These three have no collider, so only their distance from the blast counts. With radius 6,
    // 2.4 m is under the half radius of 3 and takes the full 120, 3.6 m takes half, 60, and 6 m
    // takes nothing.
    Dummy* nearD = AddDummy("E_near", at + vec3(2.4f, 0.f, 0.f), false);
    Dummy* farD = AddDummy("E_far", at + vec3(0.f, 0.f, 3.6f), false);
    Dummy* edge = AddDummy("E_edge", at + vec3(-6.f, 0.f, 0.f), false);
    rpg->Fire(0.f);
    EXPECT_EQ(rpg->BulletCount(), 4);
    auto shots = Projectiles();
    ASSERT_EQ(shots.size(), 1u);
    ProjectileScript* p = shots[0];
    EXPECT_EQ(p->GunType(), WeaponType::RocketLauncher);
    EXPECT_FLOAT_EQ(p->explodeRadius, 6.f);
    EXPECT_FLOAT_EQ(p->flySpeed, 25.f);
    RunFrames(2);  // starts inside the player's own collider: that is no contact
    ASSERT_EQ(Projectiles().size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return Projectiles().empty(); }, 2.f)) << "the rocket never met the target";
    // The enemy that was struck is also inside the blast, yet it must be hurt only once.
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(target->hits[0].first, WeaponType::RocketLauncher);
    EXPECT_FLOAT_EQ(target->hits[0].second.damage, 120.f);
    ASSERT_EQ(nearD->hits.size(), 1u);
    EXPECT_FLOAT_EQ(nearD->hits[0].second.damage, 120.f);
    ASSERT_EQ(farD->hits.size(), 1u);
    EXPECT_FLOAT_EQ(farD->hits[0].second.damage, 60.f);
    EXPECT_TRUE(edge->hits.empty());
}

// An enemy that leaves the registry when hit (as a dying one does) does not upset the blast.
TEST_F(OlderGunTest, BlastSurvivesEnemiesLeavingTheRegistry) {
    class Leaver : public Dummy {
    public:
        GameScene* s = nullptr;
        void OnHit(DamageProperty& dp, WeaponType t) override {
            // The hit is recorded first, then the whole registry is emptied while the blast is
            // still dealing damage. The other three must be hit all the same, so the blast cannot
            // depend on walking the live registry.
            Dummy::OnHit(dp, t);
            s->GetEnemies().clear();
        }
    };
    std::vector<std::shared_ptr<Leaver>> leavers;  // the test keeps them after the registry lets go
    for (int i = 0; i < 4; ++i) {
        auto l = std::make_shared<Leaver>();
        engine::GameObject* o = engine::GameObject::Create("E_l" + std::to_string(i));
        // The four stand 0, 0.3, 0.6 and 0.9 m from the blast point, well inside the radius of 5.
        o->transform()->SetPosition(OnRay(5.f) + vec3(static_cast<float>(i) * 0.3f, 0.f, 0.f));
        l->enemyObject = o;
        l->enemyTransform = o->transform();
        l->state = Enemy::IDLE_STATE;
        l->s = scene;
        scene->GetEnemies()[o->name()] = l;
        leavers.push_back(l);
    }
    engine::GameObject* obj = engine::GameObject::Create("shot");
    auto* p = obj->AddComponent<ProjectileScript>();
    p->explodeRadius = 5.f;
    p->damage = 10.f;
    p->SetGunType(WeaponType::RocketLauncher);
    p->Blast(OnRay(5.f));
    for (const auto& l : leavers) EXPECT_EQ(l->hits.size(), 1u);
}

TEST_F(OlderGunTest, GrenadeCountsItsRoundsFallsFromRestAndHurts) {
    auto g = Make<GrenadeRifle>("GrenadeRifle");
    ASSERT_NE(g->GunObject(), nullptr);
    // The grenade rifle keeps its own count, which Rounds reports: it goes from 10 to 9 with the
    // first shot, although HaveBullets says false.
    EXPECT_FALSE(g->HaveBullets());  // BulletCount is the base's 0
    g->SetDamage(50.f);
    RunSeconds(1.6f);
    g->Fire(0.f);
    EXPECT_EQ(g->Rounds(), 9);
    g->Fire(0.f);  // within the 1.5 s interval
    EXPECT_EQ(g->Rounds(), 9);
    auto shots = Projectiles();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_FLOAT_EQ(shots[0]->damage, 50.f);
    EXPECT_FLOAT_EQ(shots[0]->explodeRadius, 5.f);
    const vec3 start = shots[0]->transform()->position();
    RunFrames(6);
    ASSERT_EQ(Projectiles().size(), 1u);
    const vec3 now = shots[0]->transform()->position();
    EXPECT_LT(now.y, start.y);
    EXPECT_NEAR(now.x, start.x, 1e-4f);
    EXPECT_NEAR(now.z, start.z, 1e-4f);
}

TEST_F(OlderGunTest, LaserBeamDrainsBurnsBoxesAndEndsWithStopOrItsLife) {
    auto laser = Make<LaserGun>("Laser");
    laser->SetBulletCount(200);
    WoodBoxScript* box = AddBox(OnRay(6.f));
    const float hp = box->hp;
    laser->Fire(0.f);
    ASSERT_NE(laser->LaserObject(), nullptr);
    laser->Fire(0.f);
    EXPECT_EQ(Projectiles().size(), 1u);  // one beam at a time
    // DoLogic is called once per frame, as the drain builds up over time: 60 frames are 1 s, which
    // takes 20 from the 200. MagazineExact shows the fraction, hence the tolerance of 1.
    for (int i = 0; i < 60; ++i) {
        laser->DoLogic();
        RunFrames(1);
    }
    EXPECT_NEAR(laser->MagazineExact(), 180.f, 1.f);  // 20 a second
    EXPECT_LT(box->hp, hp);
    laser->StopFire();
    RunFrames(1);
    EXPECT_EQ(laser->LaserObject(), nullptr);
    EXPECT_TRUE(Projectiles().empty());

    // A beam whose life runs out removes itself; the gun then makes a new one.
    laser->Fire(0.f);
    // DoLogic is not called during this wait, so the beam has to end by its own life and not
    // through the gun.
    RunSeconds(8.5f);
    EXPECT_EQ(laser->LaserObject(), nullptr);
    laser->DoLogic();
    laser->Fire(0.f);
    EXPECT_NE(laser->LaserObject(), nullptr);
}

TEST_F(OlderGunTest, MachineGunSharesItsMagazineAndHitsRegisteredEnemiesOnly) {
    auto a = Make<MachineGun>("MachineGun");
    // This second gun gets no configuration and no bullets of its own, yet reads 50, because the
    // magazine belongs to the kind and not to one gun. A test must therefore set the count itself
    // before relying on it.
    auto b = std::make_shared<MachineGun>();
    a->SetBulletCount(50);
    EXPECT_EQ(b->BulletCount(), 50);
    Dummy* d = AddDummy("E_mg", OnRay(6.f));
    a->Fire(0.f);
    // No frame runs between Fire and this check: the hit lands within the call, without a flying
    // projectile.
    ASSERT_EQ(d->hits.size(), 1u);
    EXPECT_EQ(d->hits[0].first, WeaponType::MachineGun);
    EXPECT_FLOAT_EQ(d->hits[0].second.damage, 12.f);
    EXPECT_EQ(b->BulletCount(), 49);
    // An "E_" collider the registry does not hold is skipped, the round still spent.
    const auto kept = scene->GetEnemies().at("E_mg");  // the test still reads its hits
    // Only the registry entry goes; the body and its collider stay in the line of fire, so the
    // shot still meets them.
    scene->GetEnemies().erase("E_mg");
    a->Fire(0.f);
    EXPECT_EQ(d->hits.size(), 1u);
    EXPECT_EQ(a->BulletCount(), 48);
}

TEST_F(OlderGunTest, SawCutsBoxesItsBladesTouchAndHidesBladesWhenOff) {
    auto saw = Make<Saw>("Saw");
    ASSERT_NE(saw->GunObject(), nullptr);
    EXPECT_TRUE(saw->HaveBullets());
    engine::AABB blade;
    ASSERT_TRUE(saw->GunObject()->GetComponent<engine::Collider>());
    blade = saw->GunObject()->GetComponent<engine::Collider>()->bounds();
    WoodBoxScript* touching = AddBox(blade.center);
    WoodBoxScript* away = AddBox(blade.center + vec3(0.f, 0.f, 5.f));
    const float hp = touching->hp;
    Dummy* d = AddDummy("E_saw", blade.center);
    saw->Fire(0.f);
    EXPECT_FLOAT_EQ(touching->hp, hp - 40.f);
    EXPECT_FLOAT_EQ(away->hp, hp);
    // The dummy stands right in the blades, but this call to Fire cuts boxes only.
    EXPECT_TRUE(d->hits.empty());
    saw->GunOff();
    // Switching off disables the blades' renderers and leaves the gun object active, so GunOn only
    // has to show them again.
    for (const char* n : {"Saw01", "Saw02"})
        EXPECT_FALSE(saw->GunObject()
                         ->transform()
                         ->Find(n)
                         ->gameObject()
                         ->GetComponent<engine::Renderer>()
                         ->enabled());
    EXPECT_TRUE(saw->GunObject()->activeSelf());
    saw->GunOn();
    EXPECT_TRUE(saw->GunObject()
                    ->transform()
                    ->Find("Saw01")
                    ->gameObject()
                    ->GetComponent<engine::Renderer>()
                    ->enabled());
}

TEST_F(OlderGunTest, SniperLocksInsideItsAreaAndSendsHomingShots) {
    auto made = WeaponFactory::GetInstance().CreateWeapon(WeaponType::Sniper);
    ASSERT_NE(dynamic_cast<Sniper*>(made.get()), nullptr);
    auto sniper = Make<Sniper>("Sniper");
    sniper->SetBulletCount(10);
    sniper->Fire(0.f);  // nothing locked: nothing launched
    EXPECT_TRUE(Projectiles().empty());
    const engine::Rect area = Sniper::LockAreaRect();
    EXPECT_GT(area.width, 0.f);
    EXPECT_GT(area.height, 0.f);

    Dummy* inView = AddDummy("E_view", OnRay(10.f));
    AddDummy("E_behind", player->GetTransform()->position() - cam->forward() * 15.f);
    ASSERT_TRUE(RunUntil(
        [&] {
            sniper->AutoAim(1.f / 60.f);
            return !sniper->GetNearestEnemyInfoList().empty();
        },
        3.f));
    RunSeconds(1.f);
    // Two more seconds of aiming give the enemy behind the player time to be locked, if that were
    // possible, before the count is checked.
    for (int i = 0; i < 120; ++i) {
        sniper->AutoAim(1.f / 60.f);
        RunFrames(1);
    }
    ASSERT_EQ(sniper->GetNearestEnemyInfoList().size(), 1u);  // the one behind is never locked
    EXPECT_EQ(sniper->GetNearestEnemyInfoList()[0].transform.get(), inView->GetTransform());
    sniper->Fire(0.f);
    // Firing uses up the lock along with one round, so the next shot needs a new one.
    EXPECT_TRUE(sniper->GetNearestEnemyInfoList().empty());
    EXPECT_EQ(sniper->BulletCount(), 9);
    auto shots = Projectiles();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->GunType(), WeaponType::Sniper);
    ASSERT_TRUE(RunUntil([&] { return Projectiles().empty(); }, 3.f));
    EXPECT_EQ(inView->hits.size(), 1u);
}

TEST_F(OlderGunTest, SniperShotFliesOnWithoutItsTargetAndRemovesItselfWhenStuck) {
    engine::GameObject* target = engine::GameObject::Create("T");
    target->transform()->SetPosition(OnRay(30.f) + vec3(0.f, 5.f, 0.f));
    auto make = [&](float speed) {
        engine::GameObject* o = engine::GameObject::Create("shot");
        o->transform()->SetPosition(OnRay(2.f) + vec3(0.f, 3.f, 0.f));
        auto* p = o->AddComponent<ProjectileScript>();
        p->SetGunType(WeaponType::Sniper);
        p->targetTransform = target->transform();
        p->flySpeed = speed;
        // The test runs under 1 s in all, so a life of 10 s rules out that a shot vanishes because
        // its time ran out.
        p->life = 10.f;
        return p;
    };
    ProjectileScript* moving = make(20.f);
    // At 1 m/s this shot covers under 2 cm a frame, little enough to count as stuck, while the
    // other covers about 33 cm.
    engine::Ref<engine::GameObject> stuck = make(1.f)->gameObject();
    RunFrames(6);
    const vec3 last = target->transform()->position();
    // An inactive target counts as lost although its object still exists: the shot drops the
    // transform and keeps the last position as its goal.
    target->SetActive(false);
    RunFrames(10);
    EXPECT_EQ(moving->targetTransform.get(), nullptr);
    EXPECT_EQ(moving->targetPos, last);
    EXPECT_TRUE(moving->gameObject()->activeInHierarchy());
    RunSeconds(0.5f);
    EXPECT_FALSE(stuck);
}

TEST(BezierTest, ZeroOffsetsGiveTheStraightSegmentEasedAtBothEnds) {
    Bezier b(vec3(0.f), vec3(0.f), vec3(0.f), vec3(10.f, 0.f, 0.f));
    EXPECT_EQ(b.GetPointAtTime(0.f), vec3(0.f));
    EXPECT_EQ(b.GetPointAtTime(1.f), vec3(10.f, 0.f, 0.f));
    // The middle points are offsets from the two ends, so zeros put them on the ends and x is 10 *
    // (3t² - 2t³): 0.28 at 0.1, 5 at 0.5 and 9.72 at 0.9.
    EXPECT_NEAR(b.GetPointAtTime(0.5f).x, 5.f, 1e-5f);
    EXPECT_LT(b.GetPointAtTime(0.1f).x, 1.f);  // slow start
    EXPECT_GT(b.GetPointAtTime(0.9f).x, 9.f);  // slow end
    b.p3 = vec3(0.f, 4.f, 0.f);                // moved points are taken up
    EXPECT_NEAR(b.GetPointAtTime(1.f).y, 4.f, 1e-5f);
}

}  // namespace
}  // namespace oldergun
