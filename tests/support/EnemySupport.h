#pragma once
// Enemies on their own: a small enemy object built in code (attributes, a model with a tiny
// controller and mesh renderers, a head collider, the "Audio" sounds), a recording kind, a target
// that records its hits, and a battle scene with a real player made in an otherwise empty scene.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/EnemyTarget.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAnimatorEventListener.h"
#include "enemies/EnemyAttr.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/GameTest.h"

namespace testsupport {

// What the enemy chases: a box on the floor that records the damage it takes.
class TestTarget : public Rotmarch::EnemyTarget {
public:
    explicit TestTarget(const std::string& name = "Target") {
        object = engine::GameObject::Create(name);
        collider = object->AddComponent<engine::BoxCollider>();
    }
    void OnHit(float damage) override {
        ++hits;
        damageTaken += damage;
    }
    engine::Collider* GetCollider() override { return collider.get(); }
    engine::Transform* GetTransform() override { return object ? object->transform() : nullptr; }
    void DoRevive() override {}
    void Place(engine::vec3 p) { object->transform()->SetPosition(p); }

    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Collider> collider;
    int hits = 0;
    float damageTaken = 0;
};

// The base enemy with the melee kind's attack start, and a count of deaths and attacks.
class TestEnemy : public Rotmarch::Enemy {
public:
    void OnAttack() override {
        ++attacks;
        Enemy::OnAttack();
        SetAnimation(Rotmarch::E_ANIMATION::ATTACK);
        attacked = false;
        lastAttackTime = engine::Time::time();
    }
    void OnDead() override {
        ++deaths;
        Enemy::OnDead();
    }
    // The self-destructing kind ends its attack in the dead state.
    Rotmarch::EnemyState* EnterSpecialState(float dt) override {
        if (EnemyType() != Rotmarch::EnemyType::E_ZIBAO) return Enemy::EnterSpecialState(dt);
        deadTime = engine::Time::time();
        return DEAD_STATE;
    }
    int attacks = 0;
    int deaths = 0;
};

// Parameters as the enemy controllers have them; "Idle" by default, "Walk" on ActionID 4.
inline const char* kEnemyController = R"({
  "parameters": [
    {"name": "StartID", "type": "int"}, {"name": "WalkID", "type": "int"},
    {"name": "AttackID", "type": "int"}, {"name": "HurtID", "type": "int"},
    {"name": "DieID", "type": "int"}, {"name": "ActionID", "type": "int"},
    {"name": "hp", "type": "float"}, {"name": "Angery", "type": "bool"}, {"name": "isSpecial", "type": "bool"},
    {"name": "OnAttack", "type": "trigger"}, {"name": "OnHurt", "type": "trigger"},
    {"name": "OnDie", "type": "trigger"}, {"name": "OnAngery", "type": "trigger"}],
  "clips": {"Idle": {"length": 1, "loop": true}, "Walk": {"length": 1, "loop": true},
            "Roar": {"length": 0.5}},
  "layers": [{"states": [
    {"name": "Idle", "clip": "Idle",
     "transitions": [{"to": "Walk", "conditions": [{"parameter": "ActionID", "mode": "equals", "value": 4}],
                      "duration": 0}]},
    {"name": "Walk", "clip": "Walk"},
    {"name": "Roar", "clip": "Roar"}]}]
})";

struct EnemyObjectSettings {
    float damage = 10, attackRate = 1, walkSpeed = 2, angeryWalkSpeed = 5, angeryAniSpeed = 1.5f;
    int score = 100;
    float bodyRadius = 0.4f;
    int hurtAniNum = 2, deadAniNum = 2, attackAniNum = 2, walkAniNum = 2;
};

class EnemyTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Rotmarch::GameApp& app = Rotmarch::GameApp::GetInstance();
        ASSERT_TRUE(app.LoadConfig());
        app.InitGameState();
        data = Rotmarch::DynamicData::Instance();
        ASSERT_NE(data, nullptr);
        data->SelectLevel = 1;
        controller = engine::AnimatorController::FromText(kEnemyController, "TestEnemy", "TestEnemy.json");
        ASSERT_NE(controller, nullptr);
        target = std::make_unique<TestTarget>();
        target->Place({0, 10000.1f, 50});
    }

    void TearDown() override {
        enemies.clear();
        target.reset();
        GameTest::TearDown();
    }

    // The battle scene of an empty level: a spawn point for the player, pools from the registry.
    Rotmarch::GameScene* MakeScene() {
        engine::GameObject* respawn = engine::GameObject::Create("Respawn");
        respawn->SetTag("Respawn");
        respawn->transform()->SetPosition({0, 10000.1f, 0});
        Rotmarch::GameApp& app = Rotmarch::GameApp::GetInstance();
        app.scene = std::make_unique<Rotmarch::GameScene>();
        app.scene->Init(1);
        return app.scene.get();
    }
    // A battle scene without Init: no player, empty pools.
    Rotmarch::GameScene* MakeBareScene() {
        Rotmarch::GameApp& app = Rotmarch::GameApp::GetInstance();
        app.scene = std::make_unique<Rotmarch::GameScene>();
        return app.scene.get();
    }
    Rotmarch::GameScene* scene() const { return Rotmarch::GameApp::GetInstance().GetGameScene(); }

    // An active enemy object as the enemy templates have it.
    engine::GameObject* MakeEnemyObject(const std::string& name, const EnemyObjectSettings& settings = {}) {
        engine::GameObject* root = engine::GameObject::Create(name);
        root->transform()->SetPosition({0, 10000.1f, 0});
        auto* attr = root->AddComponent<Rotmarch::EnemyAttr>();
        attr->_damage = settings.damage;
        attr->_attackRate = settings.attackRate;
        attr->_walkSpeed = settings.walkSpeed;
        attr->score = settings.score;
        attr->bodyRadius = settings.bodyRadius;
        attr->_angeryWalkSpeed = settings.angeryWalkSpeed;
        attr->_angeryAniSpeed = settings.angeryAniSpeed;
        attr->hurtAniNum = settings.hurtAniNum;
        attr->deadAniNum = settings.deadAniNum;
        attr->attackAniNum = settings.attackAniNum;
        attr->walkAniNum = settings.walkAniNum;

        engine::GameObject* model = engine::GameObject::Create("Model", root->transform());
        auto* anim = model->AddComponent<engine::Animator>();
        anim->SetController(controller);
        model->AddComponent<Rotmarch::EnemyAnimatorEventListener>();
        for (const char* part : {"Body", "Arms"}) {
            engine::GameObject* mesh = engine::GameObject::Create(part, model->transform());
            mesh->AddComponent<engine::MeshFilter>();
            mesh->AddComponent<engine::MeshRenderer>();
        }
        engine::GameObject* head = engine::GameObject::Create("Head", model->transform());
        head->AddComponent<engine::MeshRenderer>();
        attr->headObject = head;
        engine::GameObject* headBox = engine::GameObject::Create("HeadBox", root->transform());
        headBox->SetLayer(9);
        headBox->transform()->SetLocalPosition({0, 1.7f, 0});
        attr->headCollider = headBox->AddComponent<engine::BoxCollider>();

        engine::GameObject* audioFolder = engine::GameObject::Create("Audio", root->transform());
        for (const char* n : {"Hurt", "Headshot0", "Headshot1", "Dead", "Angry", "Attack"})
            engine::GameObject::Create(n, audioFolder->transform())->AddComponent<engine::AudioSource>();
        return root;
    }

    // Sets type, target and wave, Init, names and registers the enemy as a spawner does.
    std::shared_ptr<TestEnemy> Spawn(engine::GameObject* obj, Rotmarch::EnemyState* first,
                                     Rotmarch::EnemyType type = Rotmarch::EnemyType::E_NORMAL_1, int wave = 0,
                                     float bloodPercent = 0, float probability = 0, int aniID = 1) {
        auto e = std::make_shared<TestEnemy>();
        e->SetEnemyType(type);
        e->SetTarget(target.get());
        e->SetEndlessModeWaveCount(wave);
        e->Init(obj, first, aniID, bloodPercent, probability);
        e->SetName(obj->name());
        if (scene()) scene()->GetEnemies()[obj->name()] = e;
        enemies.push_back(e);
        return e;
    }

    // One frame of game time, then the enemy's own step (the scene is not driven by a script here).
    void StepEnemy(Rotmarch::Enemy& e, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            e.DoLogic(engine::Time::deltaTime());
        }
    }

    static Rotmarch::DamageProperty Damage(float d) {
        Rotmarch::DamageProperty dp;
        dp.damage = d;
        return dp;
    }

    std::unique_ptr<TestTarget> target;
    Rotmarch::DynamicData* data = nullptr;
    std::shared_ptr<engine::AnimatorController> controller;
    std::vector<std::shared_ptr<TestEnemy>> enemies;
};

}  // namespace testsupport
