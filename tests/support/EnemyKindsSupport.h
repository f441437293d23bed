#pragma once
// The enemy kinds on their real templates from the registry: spawned as a spawner does (named
// "E_<id>", typed, targeted, initialised, registered in a bare battle scene) and stepped together.
#include <memory>
#include <string>
#include <vector>

#include "core/GameApp.h"
#include "core/ResourceConfigScript.h"
#include "enemies/Enemy.h"
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "tests/support/EnemySupport.h"

namespace testsupport {

class EnemyKindsTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        Rotmarch::GameApp::GetInstance().LoadResource();
        rc = Rotmarch::GameApp::GetInstance().GetResourceConfig();
        ASSERT_NE(rc, nullptr);
        MakeBareScene();
    }
    void TearDown() override {
        kinds.clear();
        EnemyTest::TearDown();
    }

    // A kind K on a copy of the registry's template for the type, at pos facing +z.
    template <class K>
    std::shared_ptr<K> SpawnKind(Rotmarch::EnemyType type, engine::vec3 pos, Rotmarch::EnemyState* first,
                                 Rotmarch::EnemyTarget* to = nullptr) {
        const engine::Template& tpl = rc->enemy[static_cast<int>(type)];
        EXPECT_TRUE(tpl) << static_cast<int>(type);
        if (!tpl) return nullptr;
        engine::GameObject* obj = engine::Instantiate(tpl, pos, engine::Quat::identity);
        obj->SetName("E_" + std::to_string(scene()->GetNextEnemyID()));
        return Bind<K>(obj, type, first, to);
    }

    // A new enemy of kind K on an existing (pooled) object.
    template <class K>
    std::shared_ptr<K> Bind(engine::GameObject* obj, Rotmarch::EnemyType type, Rotmarch::EnemyState* first,
                            Rotmarch::EnemyTarget* to = nullptr) {
        auto e = std::make_shared<K>();
        e->SetEnemyType(type);
        e->SetTarget(to ? to : target.get());
        e->Init(obj, first, 1, 0, 0);
        e->SetName(obj->name());
        scene()->GetEnemies()[obj->name()] = e;
        kinds.push_back(e);
        return e;
    }

    // Frames of game time, each followed by the step of every registered enemy (as the scene does).
    void StepAll(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            std::vector<std::shared_ptr<Rotmarch::Enemy>> all;
            for (auto& [name, e] : scene()->GetEnemies()) all.push_back(e);
            for (auto& e : all) e->DoLogic(engine::Time::deltaTime());
        }
    }
    void StepSeconds(float s) { StepAll(static_cast<int>(s * 60.f + 0.5f)); }

    static std::string AnimState(Rotmarch::Enemy& e) {
        return e.animator ? e.animator->GetCurrentAnimatorStateInfo(0).name() : std::string();
    }

    Rotmarch::ResourceConfigScript* rc = nullptr;
    std::vector<std::shared_ptr<Rotmarch::Enemy>> kinds;
};

}  // namespace testsupport
