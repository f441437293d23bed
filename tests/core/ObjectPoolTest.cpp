// Pools of template copies: inactive means free, copies expire after their life time on game
// time, and only CreateObject grows the pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MonoObjectPool.h"
#include "core/ObjectPool.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/GameTest.h"

namespace pooltest {

using engine::GameObject;
using engine::vec3;
using Rotmarch::ObjectPool;

// Builds pools from a small template made in code, asks them for copies, and compares which copies
// come back and which are active. ObjectPool is a list whose order decides which free copy is
// handed out; MonoObjectPool keeps copies under names. Active and IndexOf reduce a pool to plain
// values for comparison. Game time moves in steps of kStep, a binary fraction, so ages add up
// exactly and a copy can be tested at precisely its life time.
constexpr float kStep = 0.25f;

// An empty component that gives the MonoObjectPool template a concrete type to look up on its
// copies.
class PooledProbe : public engine::Component {
    ENGINE_COMPONENT(PooledProbe)
public:
    static void Describe(engine::Describer& d) { engine::Component::Describe(d); }
};
ENGINE_REGISTER_COMPONENT(PooledProbe)

class ObjectPoolTest : public testsupport::GameTest {
protected:
    // The source tree is destroyed once the template exists, so copies must come from the template
    // and not from a live object. The "Drops" child lets a test see that the hierarchy below the
    // root is copied too.
    static engine::Template BloodTemplate() {
        GameObject* tree = GameObject::Create("HitBloodFx");
        GameObject::Create("Drops", tree->transform());
        engine::Template t = engine::Resources::MakeTemplate(tree, "HitBloodFx");
        engine::DestroyImmediate(tree);
        return t;
    }
    // An entry whose object has been destroyed reads as inactive here, so the list keeps one value
    // per pool slot.
    static std::vector<bool> Active(const ObjectPool& pool) {
        std::vector<bool> active;
        for (const auto& o : pool.objects()) active.push_back(o && o->activeSelf());
        return active;
    }
    // Returns -1 for an object the pool does not hold. The step table below also uses that for a
    // refused request, because null matches no slot while the copies are alive.
    static int IndexOf(const ObjectPool& pool, const GameObject* obj) {
        for (size_t i = 0; i < pool.objects().size(); ++i)
            if (pool.objects()[i].get() == obj) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(ObjectPoolTest, InitMakesInactiveCopiesUnderTheFolder) {
    ObjectPool pool;
    pool.Init("HitBlood", BloodTemplate(), 3, 1.5f);
    GameObject* folder = GameObject::Find("HitBlood");
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(pool.folderObject(), folder);
    ASSERT_EQ(pool.count(), 3);
    EXPECT_EQ(Active(pool), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(pool.createdTime(), (std::vector<float>{0, 0, 0}));
    EXPECT_FLOAT_EQ(pool.life(), 1.5f);
    for (size_t i = 0; i < 3; ++i) {
        // The transforms list runs parallel to the objects list: slot i of both refers to the same
        // copy.
        EXPECT_EQ(pool.objects()[i]->transform()->parent(), folder->transform());
        EXPECT_EQ(pool.transforms()[i].get(), pool.objects()[i]->transform());
        // A copy takes the template's name; "HitBlood" belongs to the folder alone.
        EXPECT_EQ(pool.objects()[i]->name(), "HitBloodFx");
        EXPECT_NE(pool.objects()[i]->transform()->Find("Drops"), nullptr);
    }
}

TEST_F(ObjectPoolTest, HandsOutFreeCopiesExpiresThemAndGrowsOnlyThroughCreateObject) {
    ObjectPool pool;
    pool.Init("HitBlood", BloodTemplate(), 3, 0.5f);
    // Moves the clock well past the 0.5 s life before anything is shown. A copy handed out without
    // a fresh created time would still carry 0 and be expired by the first Expire step.
    RunSeconds(2, kStep);

    enum Op { Show, Create, Expire, OwnerHides };
    struct Step {
        Op op;
        float runBefore;  // seconds of game time before the step
        int index;        // copy handed out (-1: null) or, for OwnerHides, the copy hidden
        std::vector<bool> activeAfter;
    };
    // Counted from the first Show, copies 0 and 1 start at 0 s and copies 2 and 3 at 0.25 s. The
    // Expire at 0.5 s hides nothing, since an age equal to the life is kept. At 0.75 s copies 0
    // and 1 are over it, and at 1 s copies 2 and 3 are.
    const std::vector<Step> steps = {
        {Show, 0, 0, {true, false, false}},
        {Show, 0, 1, {true, true, false}},
        {Show, kStep, 2, {true, true, true}},
        {Show, 0, -1, {true, true, true}},  // all in use: null, no growth
        {Create, 0, 3, {true, true, true, true}},
        {Expire, kStep, -1, {true, true, true, true}},  // 0 and 1 out for exactly their life
        {Expire, kStep, -1, {false, false, true, true}},
        {Expire, kStep, -1, {false, false, false, false}},
        {Create, 0, 0, {true, false, false, false}},  // reuse comes before growth, in list order
        {OwnerHides, 0, 0, {false, false, false, false}},
        {Show, 0, 0, {true, false, false, false}},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        RunSeconds(s.runBefore, kStep);
        // Position and rotation differ from step to step, so a reused copy has to be placed anew.
        // Copy 0 gets x = 0 in step 0 and x = 8 in step 8.
        const vec3 at(float(i), 0, 2);
        const engine::quat turn = engine::Quat::Euler(0, 30.f * float(i), 0);
        GameObject* got = nullptr;
        switch (s.op) {
            case Show:
                got = pool.ShowObject(at, turn);
                break;
            case Create:
                got = pool.CreateObject(at, turn);
                break;
            case Expire:
                pool.AutoDestruct();
                break;
            case OwnerHides:
                // DeleteObject switches the copy off and leaves it in the list: four slots remain
                // afterwards, and the next Show hands out copy 0 again.
                pool.DeleteObject(pool.objects()[static_cast<size_t>(s.index)].get());
                break;
        }
        if (s.op == Show || s.op == Create) {
            EXPECT_EQ(IndexOf(pool, got), s.index) << "step " << i;
            if (got) {
                EXPECT_EQ(got->transform()->position(), at) << "step " << i;
                // Compared by angle because a quaternion and its negative describe the same
                // rotation.
                EXPECT_LT(engine::Quat::Angle(got->transform()->rotation(), turn), 0.01f) << "step " << i;
                EXPECT_EQ(pool.createdTime()[static_cast<size_t>(s.index)], engine::Time::time())
                    << "step " << i;
            }
        }
        EXPECT_EQ(Active(pool), s.activeAfter) << "step " << i;
    }
    // Copy 3 came from growth, so it must match the initial ones in name and parent.
    GameObject* grown = pool.objects()[3].get();
    EXPECT_EQ(grown->name(), pool.objects()[0]->name());
    EXPECT_EQ(grown->transform()->parent(), pool.folderObject()->transform());
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(ObjectPoolTest, CreateObjectAlongADirectionFacesIt) {
    ObjectPool pool;
    pool.Init("Sparks", BloodTemplate(), 1, 0.1f);
    // The last direction is not of unit length, so CreateObject has to cope with that and the
    // check normalizes it. No time runs and nothing expires between the calls, which keeps earlier
    // copies in use and takes the count from 1 to 3.
    const std::vector<vec3> directions = {{0, 0, 1}, {1, 0, 0}, {0, 0.5f, -2}};
    for (const vec3& d : directions) {  // the first reuses the copy, the others grow the pool
        GameObject* spark = pool.CreateObject(vec3(1, 2, 3), d);
        ASSERT_NE(spark, nullptr);
        const vec3 forward = spark->transform()->forward();
        EXPECT_NEAR(glm::length(forward - glm::normalize(d)), 0.f, 1e-4f);
        EXPECT_EQ(spark->transform()->position(), vec3(1, 2, 3));
    }
    EXPECT_EQ(pool.count(), 3);
}

TEST_F(ObjectPoolTest, MissingTemplateAndDestroyedCopiesAreHandledWithoutACrash) {
    ObjectPool empty;
    // Without a template the requested four copies are not made. The pool stays empty but usable:
    // requests give null and AutoDestruct has nothing to walk.
    empty.Init("Nothing", engine::Template(), 4, 1);
    EXPECT_TRUE(LogContains("ObjectPool \"Nothing\": the template is missing"));
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.ShowObject(vec3(0), engine::Quat::identity), nullptr);
    EXPECT_EQ(empty.CreateObject(vec3(0), engine::Quat::identity), nullptr);
    empty.AutoDestruct();

    ObjectPool pool;
    pool.Init("HitBlood", BloodTemplate(), 2, 1);
    // Destroys a copy without telling the pool. Its slot stays in the list and is skipped, so Show
    // gives index 1, then null, and CreateObject appends at index 2 instead of refilling slot 0.
    engine::DestroyImmediate(pool.objects()[0].get());
    EXPECT_EQ(IndexOf(pool, pool.ShowObject(vec3(0), engine::Quat::identity)), 1);
    EXPECT_EQ(pool.ShowObject(vec3(0), engine::Quat::identity), nullptr);
    GameObject* grown = pool.CreateObject(vec3(0), engine::Quat::identity);
    EXPECT_EQ(IndexOf(pool, grown), 2);
    EXPECT_EQ(grown->name(), "HitBloodFx");  // named from the template when the first copy is gone
    RunSeconds(2, kStep);
    // With a life of 1 s and 2 s run, the grown copy is due. The walk has to step over the dead
    // slot 0 to reach it.
    pool.AutoDestruct();
    EXPECT_FALSE(grown->activeSelf());
}

TEST_F(ObjectPoolTest, NamedPoolHandsOutOneCopyPerNameAndReusesStoredOnes) {
    GameObject* parent = GameObject::Create("Markers");
    GameObject* tplObject = GameObject::Create("Marker", parent->transform());
    // The offset makes the reset visible: a copy from Get must sit at local zero, not at the
    // template's (5, 0, 0).
    tplObject->transform()->SetLocalPosition(vec3(5, 0, 0));
    auto* tpl = tplObject->AddComponent<PooledProbe>();
    // Building the pool hides the template object, which serves as the pattern and is not itself
    // handed out.
    Rotmarch::MonoObjectPool<PooledProbe> pool(tpl);
    EXPECT_FALSE(tplObject->activeSelf());

    PooledProbe* a = pool.Get("a");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, tpl);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->transform()->parent(), parent->transform());
    EXPECT_EQ(a->transform()->localPosition(), vec3(0));
    EXPECT_EQ(pool.Get("a"), a);
    EXPECT_EQ(pool.Find("a"), a);
    // Find looks without creating, so "b" is still unknown until Get makes it.
    EXPECT_EQ(pool.Find("b"), nullptr);
    PooledProbe* b = pool.Get("b");
    EXPECT_NE(b, a);

    pool.ReStore(a);
    pool.ReStore(a);  // stored once, however often it is handed back
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(pool.Find("a"), nullptr);  // a stored copy no longer answers to its old name
    EXPECT_EQ(pool.Get("c"), a);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // If the double ReStore had stored the copy twice, "c" and "d" would now share one object.
    PooledProbe* d = pool.Get("d");
    EXPECT_NE(d, a);
    EXPECT_NE(d, b);
}

}  // namespace pooltest
