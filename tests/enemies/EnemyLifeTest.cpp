// A whole life of a pooled enemy on the real template and controller: it comes out of the ground,
// chases, flinches and recovers through its controller's behaviours, dies, leaves the registry 3
// seconds later, and its object comes back from the pool healthy, visible and in its default
// animator state for the next enemy.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/PhysicsLayer.h"
#include "enemies/Zombie_1.h"
#include "tests/support/EnemySupport.h"

using namespace Rotmarch;
using testsupport::EnemyTest;

namespace {

class EnemyLifeTest : public EnemyTest {
protected:
    // Spawns a melee enemy from the scene's pool as a wave spawner does.
    std::shared_ptr<Enemy> SpawnFromPool(EnemyState* first) {
        GameScene* s = scene();
        ObjectPool* pool = s->GetEnemyPool(EnemyType::E_NORMAL_1);
        if (!pool) return nullptr;
        engine::GameObject* obj = pool->CreateObject(engine::vec3(0, 10000.1f, 0), engine::Quat::identity);
        if (!obj) return nullptr;
        obj->SetName(engine::Str("E_", s->GetNextEnemyID()));
        obj->SetLayer(PhysicsLayer::ENEMY);
        auto e = std::make_shared<Zombie_1>();
        e->SetTarget(target.get());
        e->SetEnemyType(EnemyType::E_NORMAL_1);
        e->SetEndlessModeWaveCount(0);
        e->Init(obj, first, 1, 0, 0);
        e->SetName(obj->name());
        s->GetEnemies()[e->Name()] = e;
        return e;
    }
    // Battle frames until the condition holds; false after the time limit.
    bool RunUntil(const std::function<bool()>& done, float limit) {
        for (float t = 0; t < limit; t += testsupport::kFrame) {
            if (done()) return true;
            RunFrames(1);
            scene()->DoLogic(engine::Time::deltaTime());
        }
        return done();
    }
};

}  // namespace

TEST_F(EnemyLifeTest, PooledEnemyLivesDiesAndComesBackFresh) {
    GameScene* s = MakeScene();
    target->Place({0, 10000.1f, 60});
    auto e = SpawnFromPool(Enemy::COMEOUT_STATE);
    ASSERT_NE(e, nullptr);
    engine::GameObject* obj = e->GetObject();
    const std::string defaultState = e->animator->GetCurrentAnimatorStateInfo(0).name();
    const float fullHp = e->HP();
    ASSERT_GT(fullHp, 0);

    ASSERT_TRUE(RunUntil([&] { return e->GetState() == Enemy::CATCHING_STATE; }, 10)) << "never came out";
    auto dp = Damage(1);
    e->OnHit(dp, WeaponType::AssaultRifle);
    ASSERT_EQ(e->GetState(), Enemy::GOTHIT_STATE);
    ASSERT_TRUE(RunUntil([&] { return e->GetState() != Enemy::GOTHIT_STATE; }, 10)) << "never recovered";
    EXPECT_EQ(e->GetState(), Enemy::CATCHING_STATE);

    dp = Damage(fullHp);
    e->OnHeadShoot(dp, WeaponType::AssaultRifle, e->GetPosition());
    ASSERT_EQ(e->GetState(), Enemy::DEAD_STATE);
    EXPECT_EQ(data->HeadShotNum(), 1);
    EXPECT_EQ(data->KillNum(), 1);
    ASSERT_TRUE(e->headObject);
    EXPECT_FALSE(e->headObject->activeSelf());
    const float died = engine::Time::time();
    ASSERT_TRUE(RunUntil([&] { return !s->GetEnemies().count(obj->name()); }, 5));
    EXPECT_NEAR(engine::Time::time() - died, 3.f, 0.1f);
    EXPECT_FALSE(obj->activeSelf());

    // The pool's free object is handed to the next enemy.
    const std::weak_ptr<Enemy> gone = e;
    e.reset();
    EXPECT_TRUE(gone.expired());
    auto next = SpawnFromPool(Enemy::IDLE_STATE);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetObject(), obj);
    EXPECT_TRUE(obj->activeInHierarchy());
    EXPECT_EQ(obj->layer(), PhysicsLayer::ENEMY);
    EXPECT_FLOAT_EQ(next->HP(), fullHp);
    EXPECT_TRUE(next->headObject->activeSelf());
    EXPECT_TRUE(next->headCollider->gameObject()->activeSelf());
    EXPECT_EQ(next->animator->GetCurrentAnimatorStateInfo(0).name(), defaultState);
    EXPECT_FALSE(next->animator->GetBool("Angery"));
    EXPECT_NE(next->GetState(), Enemy::DEAD_STATE);
    ASSERT_TRUE(RunUntil([&] { return next->GetState() == Enemy::CATCHING_STATE; }, 1));
}
