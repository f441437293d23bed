// A whole life of a pooled enemy on the real template and controller: it comes out of the ground,
// chases, flinches and recovers through its controller's behaviours, dies, leaves the registry 3
// seconds later, and its object comes back from the pool healthy, visible and in its default
// animator state for the next enemy.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/PhysicsLayer.h"
#include "core/ResourceConfigScript.h"
#include "enemies/Zombie_1.h"
#include "screens/effects/RemoveTimerScript.h"
#include "tests/support/EnemySupport.h"

using namespace Rotmarch;
using testsupport::EnemyTest;

namespace {

class EnemyLifeTest : public EnemyTest {
protected:
    // Spawns a melee enemy from the scene's pool as a wave spawner does.
    std::shared_ptr<Enemy> SpawnFromPool(EnemyState* first, float ragePercent = 0.f, float rageChance = 0.f) {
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
        e->Init(obj, first, 1, ragePercent, rageChance);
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

// A body that raged in its first life: its floor blood goes when the body is removed, and the
// object the pool hands out next shows the template's own colours, part by part. It raged from
// the start and fell to a body hit, or raged on the very hit that killed it, a headshot.
TEST_F(EnemyLifeTest, RecycledBodyComesBackInItsOwnColoursAndTakesItsBloodPoolAlong) {
    GameApp::GetInstance().LoadResource();  // the effects' registry, as the level entry loads it
    GameScene* s = MakeScene();
    target->Place({0, 10000.1f, 60});
    ResourceConfigScript* registry = GameApp::GetInstance().GetResourceConfig();
    ASSERT_TRUE(registry && registry->deadFoorblood) << "the level registry has no floor blood";
    auto floorBloods = [&] {
        int n = 0;
        for (RemoveTimerScript* r : engine::FindObjectsOfType<RemoveTimerScript>())
            n += r->gameObject()->name().rfind("deadFoorblood", 0) == 0;
        return n;
    };
    // A never-used copy of the same template shows what each part looks like.
    engine::GameObject* fresh = engine::Instantiate(s->GetEnemyPool(EnemyType::E_NORMAL_1)->templateObject());
    ASSERT_NE(fresh, nullptr);
    fresh->SetActive(false);

    struct Life {
        const char* what;
        float ragePercent, rageChance;
        bool headshot;
    } lives[] = {{"raging from the start, shot in the body", 1.f, 0.f, false},
                 {"raging on the killing headshot", 0.5f, 1.f, true}};
    for (const Life& l : lives) {
        SCOPED_TRACE(l.what);
        auto e = SpawnFromPool(Enemy::IDLE_STATE, l.ragePercent, l.rageChance);
        ASSERT_NE(e, nullptr);
        engine::GameObject* obj = e->GetObject();
        auto dp = Damage(e->HP());
        if (l.headshot)
            e->OnHeadShoot(dp, WeaponType::AssaultRifle, e->GetPosition());
        else
            e->OnHit(dp, WeaponType::AssaultRifle);
        EXPECT_TRUE(e->IsAngery());
        ASSERT_TRUE(RunUntil([&] { return e->GetState() == Enemy::DEAD_STATE; }, 1));
        EXPECT_EQ(floorBloods(), 1) << "the body lies in its blood";
        ASSERT_TRUE(RunUntil([&] { return !obj->activeSelf(); }, 5));
        RunFrames(1);  // what is destroyed goes at the end of the frame
        EXPECT_EQ(floorBloods(), 0) << "the blood pool stayed behind the removed body";
        e.reset();

        auto next = SpawnFromPool(Enemy::IDLE_STATE);
        ASSERT_NE(next, nullptr);
        ASSERT_EQ(next->GetObject(), obj);
        EXPECT_FALSE(next->IsAngery());
        int parts = 0;
        for (engine::MeshRenderer* own : fresh->GetComponentsInChildren<engine::MeshRenderer>(true)) {
            const std::string path = own->gameObject()->Path().substr(fresh->name().size() + 1);
            engine::Transform* t = obj->transform()->Find(path);
            ASSERT_NE(t, nullptr) << path;
            auto* r = t->gameObject()->GetComponent<engine::MeshRenderer>();
            ASSERT_TRUE(r && r->sharedMaterial() && own->sharedMaterial()) << path;
            EXPECT_EQ(r->sharedMaterial()->EffectiveColor(), own->sharedMaterial()->EffectiveColor()) << path;
            EXPECT_EQ(t->gameObject()->activeSelf(), own->gameObject()->activeSelf()) << path;
            ++parts;
        }
        EXPECT_GT(parts, 3);
    }
}
