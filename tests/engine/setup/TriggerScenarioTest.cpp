// Trigger volumes against what the game moves without physics: characters driven by their
// navigation agent (no rigid body on either side) and a kinematic can moved by its transform.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "tests/engine/setup/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

class TriggerScenarioTest : public ScenarioTest {
protected:
    void SetUp() override {
        ScenarioTest::SetUp();
        Box("Floor", {0, kFloor - 0.5f, 0}, {40, 1, 40}, kFloorLayer, true);
        ASSERT_TRUE(NavMesh::Bake());
    }
};

// A static trigger zone hears a chaser walking a path and the player moved by Move(), once per
// entry and once per exit; the characters hear the zone too.
TEST_F(TriggerScenarioTest, ZoneHearsCharactersDrivenByTheirAgents) {
    GameObject* zone = Box("Zone", {0, kFloor + 1.1f, 0}, {2, 1.8f, 12});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Actor::AddTo(zone, "zone");

    GameObject* walker = Character("Walker", {-6, kFloor, -3});
    Actor::AddTo(walker, "walker");
    auto* walkerAgent = walker->AddComponent<NavMeshAgent>();
    walkerAgent->acceleration = 50;
    ASSERT_TRUE(walkerAgent->SetDestination({6, kFloor, -3}));

    GameObject* player = Character("Player", {-6, kFloor, 3}, 8);
    Actor* playerActor = Actor::AddTo(player, "player");
    auto* playerAgent = player->AddComponent<NavMeshAgent>();
    playerActor->onUpdate = [&](Actor&) { playerAgent->Move(vec3(4, -0.5f, 0) * Time::deltaTime()); };

    RunSeconds(4.5f);
    EXPECT_GT(walker->transform()->position().x, 2.f);
    EXPECT_GT(player->transform()->position().x, 2.f);
    for (const char* who : {"Walker", "Player"}) {
        SCOPED_TRACE(who);
        EXPECT_EQ(Count(std::string("zone.Enter:") + who), 1);
        EXPECT_EQ(Count(std::string("zone.Exit:") + who), 1);
        EXPECT_GT(Count(std::string("zone.Stay:") + who), 5);
    }
    EXPECT_EQ(Count("walker.Enter:Zone"), 1);
    EXPECT_EQ(Count("player.Exit:Zone"), 1);
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

// A thrown can (kinematic trigger moved by its transform) meets the standing player first, then
// a static wall, once each, and leaves both.
TEST_F(TriggerScenarioTest, ThrownCanMeetsThePlayerAndTheWallOnceEach) {
    Box("Wall", {3, kFloor + 1, 0}, {1, 2, 4}, kWall, true);
    ASSERT_TRUE(NavMesh::Bake());
    GameObject* player = Character("Player", {-2, kFloor, 0}, 8);
    Actor::AddTo(player, "player");
    player->AddComponent<NavMeshAgent>()->SetIsStopped(true);

    GameObject* can = GameObject::Create("Can");
    can->transform()->SetPosition({-8, kFloor + 1, 0});
    auto* body = can->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* shape = can->AddComponent<SphereCollider>();
    shape->SetRadius(0.2f);
    shape->SetIsTrigger(true);
    Actor* canActor = Actor::AddTo(can, "can");
    canActor->onUpdate = [](Actor& a) { a.transform()->Translate(vec3(6, 0, 0) * Time::deltaTime(), Space::World); };

    RunSeconds(3);
    EXPECT_GT(can->transform()->position().x, 6.f);
    EXPECT_EQ(With("can.Enter:"), (std::vector<std::string>{"can.Enter:Player", "can.Enter:Wall"}));
    EXPECT_EQ(With("can.Exit:"), (std::vector<std::string>{"can.Exit:Player", "can.Exit:Wall"}));
    EXPECT_EQ(Count("player.Enter:Can"), 1);
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

// A projectile's trigger handler destroys what it hit and itself, deferred or at once, while the
// physics step is still delivering the other pairs of that step: nothing is called on a destroyed
// component, deferred destroys let the step's other hits through, immediate ones stop them.
TEST_F(TriggerScenarioTest, ProjectileDestroysWhatItHitsFromItsTriggerHandler) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        Trace().clear();
        const float z = immediate ? 6.f : -6.f;
        std::vector<Ref<GameObject>> enemies;
        for (float x : {-0.3f, 0.3f}) {
            GameObject* e = Character(x < 0 ? "Left" : "Right", {x, kFloor, z});
            Actor::AddTo(e, x < 0 ? "left" : "right");
            enemies.emplace_back(e);
        }
        GameObject* bullet = GameObject::Create("Bullet");
        bullet->transform()->SetPosition({0, kFloor + 1, z - 3});
        auto* body = bullet->AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        auto* shape = bullet->AddComponent<SphereCollider>();
        shape->SetRadius(0.5f);
        shape->SetIsTrigger(true);
        Actor* actor = Actor::AddTo(bullet, "bullet");
        Ref<GameObject> bulletRef = bullet;
        actor->onUpdate = [](Actor& a) { a.transform()->Translate({0, 0, 12 * engine::Time::deltaTime()}, Space::World); };
        actor->onTriggerEnter = [immediate](Actor& a, Collider* other) {
            if (immediate) {
                DestroyImmediate(other->gameObject());
                DestroyImmediate(a.gameObject());
            } else {
                Destroy(other->gameObject());
                Destroy(a.gameObject());
            }
        };
        RunSeconds(0.5f);
        EXPECT_FALSE(bulletRef);
        EXPECT_EQ(With("bullet.Enter:").size(), immediate ? 1u : 2u);
        EXPECT_EQ(static_cast<int>(!enemies[0]) + static_cast<int>(!enemies[1]), immediate ? 1 : 2);
        EXPECT_EQ(CalledAfterDestroy(), std::vector<std::string>{});
    }
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

// A bullet passing through a row of enemies changes the physics world from inside its trigger
// handler, as hit reactions do: it spawns a blast volume, gives the enemy a rigid body (its head
// flies), moves it to the dead-body layer and removes its body collider, all during the step that
// is delivering the hits. Every enemy is hit once and the blasts work from the next step.
TEST_F(TriggerScenarioTest, TriggerHandlersMayAddAndRemoveColliders) {
    GameObject* blastShape = GameObject::Create("Blast");
    auto* blastCollider = blastShape->AddComponent<SphereCollider>();
    blastCollider->SetRadius(0.3f);
    blastCollider->SetIsTrigger(true);
    blastShape->AddComponent<Actor>()->label = "blast";
    Template blast = Resources::MakeTemplate(blastShape, "Blast");

    std::vector<GameObject*> enemies;
    for (int i = 0; i < 5; ++i) {
        enemies.push_back(Character("Enemy" + std::to_string(i), {0, kFloor, 2.f * i}));
        Actor::AddTo(enemies.back(), "enemy" + std::to_string(i));
    }
    GameObject* bullet = GameObject::Create("Bullet");
    bullet->transform()->SetPosition({0, kFloor + 1, -3});
    bullet->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* shape = bullet->AddComponent<SphereCollider>();
    shape->SetRadius(0.2f);
    shape->SetIsTrigger(true);
    Actor* actor = Actor::AddTo(bullet, "bullet");
    actor->onUpdate = [](Actor& a) { a.transform()->Translate({0, 0, 15 * engine::Time::deltaTime()}, Space::World); };
    actor->onTriggerEnter = [&](Actor&, Collider* other) {
        GameObject* hit = other->gameObject();
        if (hit->layer() != kEnemy) return;
        Instantiate(blast, hit->transform()->position() + vec3(0, 1, 0), quat(1, 0, 0, 0));
        hit->AddComponent<Rigidbody>()->SetUseGravity(false);
        hit->SetLayer(kDeadBody);
        DestroyImmediate(other);
    };
    RunSeconds(1.2f);
    EXPECT_GT(bullet->transform()->position().z, 10.f);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const std::string name = "Enemy" + std::to_string(i);
        EXPECT_EQ(Count("bullet.Enter:" + name), 1);
        // The enemy's side of the pair is heard only if it came before the bullet's side removed
        // its collider (the order of the two sides is not fixed).
        const auto& t = Trace();
        const auto mine = std::find(t.begin(), t.end(), "enemy" + std::to_string(i) + ".Enter:Bullet");
        if (mine != t.end()) {
            EXPECT_EQ(std::count(mine, t.end(), *mine), 1);
            EXPECT_LT(mine - t.begin(), std::find(t.begin(), t.end(), "bullet.Enter:" + name) - t.begin());
        }
        EXPECT_EQ(enemies[i]->GetComponent<Collider>(), nullptr);
        EXPECT_NE(enemies[i]->GetComponent<Rigidbody>(), nullptr);
        EXPECT_EQ(enemies[i]->layer(), kDeadBody);
    }
    EXPECT_EQ(Count("blast.Awake"), 5);
    EXPECT_EQ(Count("blast.Enter:Bullet"), 5) << "each blast meets the passing bullet from the next step";
    EXPECT_EQ(CalledAfterDestroy(), std::vector<std::string>{});
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

}  // namespace
