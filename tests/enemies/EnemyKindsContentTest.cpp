// The enemies' generated content loaded as the game uses it: the registry's enemy table and
// effects, every template's parts that the enemy code finds through its attributes, and the
// controllers' contract (parameters, behaviours on the timed states, events in the attack clips,
// leaving come-out, wake-up, hurt and rage by themselves, a new flinch restarting the hurt state).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/GameApp.h"
#include "core/PhysicsLayer.h"
#include "core/ResourceConfigScript.h"
#include "enemies/AngeryListener.h"
#include "enemies/AttackListener.h"
#include "enemies/ComeOutListener.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyAnimatorEventListener.h"
#include "enemies/EnemyAttr.h"
#include "enemies/HurtListener.h"
#include "enemies/WakeUpListener.h"
#include "enemies/WoodBoxScript.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/GameTest.h"

using namespace Rotmarch;

namespace {

// Pairs an enemy type with the name of the controller that its template's animator must carry.
struct KindCase {
    EnemyType type;
    const char* controller;
};
// The order matters: TimedStatesLeaveByThemselvesAndAFlinchRestarts picks entries 0, 8, 9 and 10
// to get one kind for each of the four controllers. A kind inserted before them shifts those
// picks.
const KindCase kKinds[] = {
    {EnemyType::E_NORMAL_1, "EnemyZombie"}, {EnemyType::E_NORMAL_2, "EnemyZombie"},
    {EnemyType::E_NORMAL_3, "EnemyZombie"}, {EnemyType::E_NORMAL_4, "EnemyZombie"},
    {EnemyType::E_NORMAL_5, "EnemyZombie"}, {EnemyType::E_NV, "EnemyZombie"},
    {EnemyType::E_PAPA, "EnemyZombie"},     {EnemyType::E_GUNZI, "EnemyZombie"},
    {EnemyType::E_DOG, "EnemyDog"},         {EnemyType::E_ZIBAO, "EnemyZibao"},
    {EnemyType::E_THROW, "EnemyThrow"},
};

class EnemyKindsContentTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameApp::GetInstance().LoadResource();
        rc = GameApp::GetInstance().GetResourceConfig();
        ASSERT_NE(rc, nullptr);
    }

    // Gives null when the registry has no template for the type. Each call creates another
    // instance, and earlier ones stay in the scene for the rest of the test.
    engine::GameObject* Make(EnemyType t) {
        const engine::Template& tpl = rc->enemy[static_cast<int>(t)];
        if (!tpl) return nullptr;
        return engine::Instantiate(tpl, engine::vec3(0, 10000.1f, 0), engine::Quat::identity);
    }

    std::string State(engine::Animator* a) const { return a->GetCurrentAnimatorStateInfo(0).name(); }
    // Steps one frame at a time, at 60 frames to the second, so the default 4 seconds allow 240
    // frames. A state counts as reached only once the blend into it is over. The check comes
    // before the step, so an animator already in the state returns true without moving on.
    bool RunUntilIn(engine::Animator* a, const std::string& state, float seconds = 4) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (State(a) == state && !a->IsInTransition(0)) return true;
            RunFrames(1);
        }
        return false;
    }

    ResourceConfigScript* rc = nullptr;
};

TEST_F(EnemyKindsContentTest, RegistryHoldsThePooledKindsAndTheirEffects) {
    // Nothing but the loading in SetUp has run yet, so an error counted here comes from the
    // content or its loading.
    EXPECT_EQ(ErrorCount(), 0);
    for (int i = 0; i < 25; ++i) {
        // Of the 25 slots, 0 to 5, 12 and 14 to 24 must be filled, while 6 to 11 and 13 must be
        // empty. Comparing for equality catches a surplus template as well as a missing one.
        const bool pooled = i == 12 || (i >= 14 && i <= 24);  // 12: the boss
        const bool older = i <= 5;  // the older kinds' templates, which no level pools
        EXPECT_EQ(static_cast<bool>(rc->enemy[i]), pooled || older) << i;
        // The older kinds need only their template; the name and the dead parts are checked for
        // pooled kinds alone. Slot 0 is the exception, and its dead parts are checked after the
        // loop.
        if (!pooled) continue;
        // The template's name gives back its type (the spawners map names to types this way).
        EXPECT_EQ(static_cast<int>(Enemy::GetEnemyTypeByName(rc->enemy[i].name())), i) << rc->enemy[i].name();
        EXPECT_TRUE(rc->deadhead[i]) << i;
        EXPECT_TRUE(rc->deadbody[i]) << i;
    }
    EXPECT_TRUE(rc->deadhead[0]);
    EXPECT_TRUE(rc->deadbody[0]);
    for (const engine::Template* fx : {&rc->headShootParticle, &rc->deadBlood, &rc->deadFoorblood,
                                       &rc->deadFoorblood2, &rc->enemyJerrican})
        EXPECT_TRUE(*fx);
    // The can: shootable in the hands, a trigger for its flight, carried by a kinematic body.
    engine::GameObject* can = engine::Instantiate(rc->enemyJerrican);
    ASSERT_NE(can, nullptr);
    EXPECT_EQ(can->layer(), 19);
    EXPECT_NE(can->GetComponent<WoodBoxScript>(), nullptr);
    auto* trigger = can->GetComponent<engine::Collider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger());
    auto* body = can->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_NE(can->GetComponent<engine::AudioSource>(), nullptr);
}

// Pointers that later lines follow are checked with ASSERT, which ends the whole test at the first
// kind that lacks the part; plain values use EXPECT, so one run can report several wrong ones.
// SCOPED_TRACE adds the type's number to each failure.
TEST_F(EnemyKindsContentTest, EveryTemplateHasThePartsTheEnemyFinds) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(static_cast<int>(k.type));
        engine::GameObject* e = Make(k.type);
        ASSERT_NE(e, nullptr);
        EXPECT_NE(e->GetComponent<engine::NavMeshAgent>(), nullptr);
        EXPECT_NE(e->GetComponent<engine::Collider>(), nullptr);
        auto* attr = e->GetComponent<EnemyAttr>();
        ASSERT_NE(attr, nullptr);
        EXPECT_GT(attr->_damage, 0);
        EXPECT_GT(attr->_walkSpeed, 0);
        EXPECT_GT(attr->score, 0);
        EXPECT_GT(attr->bodyRadius, 0);
        // A new attack only after the previous swing's clip has ended.
        EXPECT_GE(attr->_attackRate, 1.f);
        for (int n : {attr->hurtAniNum, attr->deadAniNum, attr->attackAniNum, attr->walkAniNum})
            EXPECT_GE(n, 1);

        auto* animator = e->GetComponentInChildren<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->gameObject()->name(), "Model");
        ASSERT_NE(animator->controller(), nullptr);
        EXPECT_EQ(animator->controller()->name, k.controller);
        EXPECT_NE(animator->gameObject()->GetComponent<EnemyAnimatorEventListener>(), nullptr);

        // The head: its own object on the enemy layer, inside the enemy's tree.
        ASSERT_TRUE(attr->headCollider);
        EXPECT_EQ(attr->headCollider->gameObject()->layer(), 9);
        // A head collider on the root object could not be told from the body by its game object,
        // which is what a ray's hit leads to.
        EXPECT_NE(attr->headCollider->gameObject(), e);
        ASSERT_TRUE(attr->headObject);
        EXPECT_TRUE(attr->headObject->transform()->IsChildOf(e->transform()));
        // The head blood a killing headshot shows, off until then.
        ASSERT_TRUE(attr->_headBloodParticle);
        EXPECT_FALSE(attr->_headBloodParticle->activeSelf());
        // As a child of the head object, the blood would be hidden along with the head whenever
        // that is switched off.
        EXPECT_FALSE(attr->_headBloodParticle->transform()->IsChildOf(attr->headObject->transform()));
        ASSERT_TRUE(attr->leftHandCollider);
        ASSERT_TRUE(attr->rightHandCollider);
        // One collider entered for both hands would pass the two checks above, so the pointers are
        // compared as well.
        EXPECT_NE(attr->leftHandCollider.get(), attr->rightHandCollider.get());

        // The sounds are looked up by exact child name below "Audio". Renaming one of these
        // objects in the content breaks the lookup although the sound itself is still there.
        engine::Transform* sounds = e->transform()->Find("Audio");
        ASSERT_NE(sounds, nullptr);
        for (const char* s : {"Hurt", "Headshot0", "Headshot1", "Dead", "Angry", "Attack", "Shout"}) {
            engine::Transform* t = sounds->Find(s);
            ASSERT_NE(t, nullptr) << s;
            auto* src = t->gameObject()->GetComponent<engine::AudioSource>();
            ASSERT_NE(src, nullptr) << s;
            EXPECT_NE(src->clip, nullptr) << s;
        }

        // Every body part takes the rage colour.
        auto renderers = e->GetComponentsInChildren<engine::MeshRenderer>(true);
        // The search includes inactive objects, so parts that start switched off are covered too.
        // An empty result must fail here, or the loop below would check nothing and pass.
        ASSERT_FALSE(renderers.empty());
        for (engine::MeshRenderer* r : renderers)
            EXPECT_TRUE(r->sharedMaterial()->HasProperty("_MainColor")) << r->gameObject()->Path();

        const bool zibao = k.type == EnemyType::E_ZIBAO, thrower = k.type == EnemyType::E_THROW;
        // Equality works in both directions: E_ZIBAO must have these parts and each other kind
        // must leave them empty. The jerrican check below does the same for E_THROW.
        EXPECT_EQ(static_cast<bool>(attr->upMesh), zibao);
        EXPECT_EQ(static_cast<bool>(attr->particleEffect), zibao);
        if (zibao) {
            EXPECT_FALSE(attr->particleEffect->activeSelf());
            EXPECT_TRUE(attr->upMesh->activeSelf());
            // The head goes with the body when it bursts.
            EXPECT_TRUE(attr->headObject->transform()->IsChildOf(attr->upMesh->transform()));
        }
        EXPECT_EQ(static_cast<bool>(attr->jerrican), thrower);
        if (thrower) {
            EXPECT_FLOAT_EQ(attr->attackRadius, 10.f);
        }
    }
    EXPECT_EQ(ErrorCount(), 0);
}

// What the guns' rays meet: the head's collider for a shot at the head, the body's for one at
// the chest, each named as the enemy's object is (the weapons find the enemy by that name).
TEST_F(EnemyKindsContentTest, ShotsAtTheHeadMeetTheHeadColliderFirst) {
    // The enemies of earlier rounds stay in the scene, so each new one stands 4 units further
    // along x: the first at 0, the second at 4, the eleventh at 40. The rays run along z and so
    // pass beside the neighbours.
    int x = 0;
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(static_cast<int>(k.type));
        engine::GameObject* e = Make(k.type);
        e->transform()->SetPosition({x, 10000.1f, 0});
        x += 4;
        auto* attr = e->GetComponent<EnemyAttr>();
        // The bounds are read after a frame has run at the new position, because the aim point is
        // taken from them.
        RunFrames(1);
        const engine::vec3 head = attr->headCollider->bounds().center;
        // The dog is too low for the common chest height: KindsAreToldApartByBuild keeps it under
        // 0.6 of E_NORMAL_1's height, so its ray is aimed at 0.5.
        const float chestHeight = k.type == EnemyType::E_DOG ? 0.5f : 1.0f;
        const engine::vec3 chest = e->transform()->position() + engine::vec3(0, chestHeight, 0);
        // Both rays start 5 units in front of their aim point and are 10 long, so they end 5 units
        // behind it. Whatever stands in front of the target on that line is met first and fails
        // the check.
        engine::RaycastHit hit;
        // From the front (+z), level.
        ASSERT_TRUE(engine::Physics::Raycast(head + engine::vec3(0, 0, 5), {0, 0, -1}, hit, 10.f,
                                             PhysicsLayer::AIM_MASK));
        // The head must be met as this exact collider. For the chest it is enough that the
        // collider sits on the enemy's root object.
        EXPECT_EQ(hit.collider, attr->headCollider.get());
        ASSERT_TRUE(engine::Physics::Raycast(chest + engine::vec3(0, 0, 5), {0, 0, -1}, hit, 10.f,
                                             PhysicsLayer::AIM_MASK));
        EXPECT_EQ(hit.collider->gameObject(), e);
    }
}

TEST_F(EnemyKindsContentTest, KindsAreToldApartByBuild) {
    auto height = [&](EnemyType t) {
        engine::GameObject* e = Make(t);
        return e ? e->GetComponent<engine::NavMeshAgent>()->height : 0.f;
    };
    // Every call makes a fresh enemy, so the values compared are those of the template, before any
    // game code has changed them over time.
    auto attr = [&](EnemyType t) { return Make(t)->GetComponent<EnemyAttr>(); };
    // The dog is low and the fastest.
    EXPECT_LT(height(EnemyType::E_DOG), 0.6f * height(EnemyType::E_NORMAL_1));
    // The comparison is strict, so a kind that only equals the dog's speed fails. The dog itself
    // is skipped because it cannot be faster than itself; the loop on bodyRadius leaves out
    // E_ZIBAO for the same reason.
    for (const KindCase& k : kKinds) {
        if (k.type == EnemyType::E_DOG) continue;
        EXPECT_GT(attr(EnemyType::E_DOG)->_walkSpeed, attr(k.type)->_walkSpeed);
    }
    // The self-destructing one is the broadest.
    for (const KindCase& k : kKinds) {
        if (k.type == EnemyType::E_ZIBAO) continue;
        EXPECT_GT(attr(EnemyType::E_ZIBAO)->bodyRadius, attr(k.type)->bodyRadius);
    }
}

// What one controller must offer beyond the parameters and listeners that all four share.
struct ControllerCase {
    const char* name;
    std::vector<const char*> attackEvents;  // of every attack state's clip
    // True when exactly one attack state must have OnEnemySpecialEventFrame in its clip; false
    // when none may.
    bool throws;
    // True when the attack states must have no transitions of their own; false when each needs at
    // least one.
    bool attackStays;
};

TEST_F(EnemyKindsContentTest, ControllersKeepTheEnemyContract) {
    const ControllerCase cases[] = {
        {"EnemyZombie", {"OnEnemyAttackFrameLeftHand", "OnEnemyAttackFrameRightHand"}, false, false},
        {"EnemyDog", {"OnEnemyAttackFrameLeftHand", "OnEnemyAttackFrameRightHand"}, false, false},
        {"EnemyZibao", {"OnEnemyAttackFrame"}, false, true},
        {"EnemyThrow", {"OnEnemyAttackFrameLeftHand", "OnEnemyAttackFrameRightHand"}, true, false},
    };
    for (const ControllerCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto ctl = engine::Resources::Load<engine::AnimatorController>(c.name);
        ASSERT_NE(ctl, nullptr);
        // FindParameter gives an index, so 0 is a valid find and only a negative result means the
        // parameter is missing.
        for (const char* p : {"StartID", "WalkID", "AttackID", "HurtID", "DieID", "ActionID", "hp", "Angery",
                              "isSpecial", "OnAttack", "OnHurt", "OnDie", "OnAngery"})
            EXPECT_GE(ctl->FindParameter(p), 0) << p;
        // Only layer 0 is examined below, so a second layer would go unchecked; with no layer at
        // all, the next line would read past the end.
        ASSERT_EQ(ctl->layers.size(), 1u);
        const engine::AnimatorLayer& layer = ctl->layers[0];
        // A multiset keeps duplicates, so a listener placed on two states counts as 2 and fails
        // the "exactly once" check below. A plain set would hide that.
        std::multiset<std::string> behaviours;
        int attackStates = 0, throwStates = 0;
        for (const engine::AnimatorState& s : layer.states) {
            for (const engine::BehaviourInfo* b : s.behaviourTypes) behaviours.insert(b->name);
            // Only the first behaviour decides, so a state with AttackListener in a later place is
            // not taken for an attack. The test for empty has to come first, as it guards the
            // index.
            const bool isAttack = !s.behaviourTypes.empty() && s.behaviourTypes[0]->name == "AttackListener";
            if (!isAttack) continue;
            std::set<std::string> events;
            for (const engine::AnimationEvent& ev : s.clip->events) events.insert(ev.functionName);
            // A throwing state is counted apart and skips the checks on hand events and
            // transitions. Since it does not add to attackStates, EnemyThrow still needs at least
            // one ordinary attack beside the throw.
            if (events.count("OnEnemySpecialEventFrame")) {
                ++throwStates;
                continue;
            }
            ++attackStates;
            for (const char* ev : c.attackEvents) EXPECT_TRUE(events.count(ev)) << s.name << " " << ev;
            EXPECT_EQ(s.transitions.empty(), c.attackStays) << s.name;
        }
        EXPECT_GE(attackStates, 1);
        EXPECT_EQ(throwStates, c.throws ? 1 : 0);
        for (const char* b : {"ComeOutListener", "WakeUpListener", "AngeryListener"})
            EXPECT_EQ(behaviours.count(b), 1u) << b;
        EXPECT_GE(behaviours.count("HurtListener"), 1u);
    }
    EXPECT_EQ(ErrorCount(), 0);
}

// The timed states leave by themselves (the code takes over with ActionID still at 1, 3 or 6), and
// a new flinch restarts the hurt state.
TEST_F(EnemyKindsContentTest, TimedStatesLeaveByThemselvesAndAFlinchRestarts) {
    // One kind for each controller: EnemyZombie, EnemyDog, EnemyZibao and EnemyThrow.
    for (const KindCase& k : {kKinds[0], kKinds[8], kKinds[9], kKinds[10]}) {
        SCOPED_TRACE(k.controller);
        const std::string walk = k.type == EnemyType::E_THROW ? "WalkCarry" : "Walk01";
        auto animatorOf = [&] {
            auto* a = Make(k.type)->GetComponentInChildren<engine::Animator>();
            // Set before the first frame runs, so the thrower settles into WalkCarry, the walk
            // expected of it below, and not into Walk01.
            if (k.type == EnemyType::E_THROW) a->SetBool("isSpecial", true);
            return a;
        };
        // Dormant, then waking up.
        engine::Animator* a = animatorOf();
        // ActionID is set before any frame has run, so the controller goes from its start to Wait.
        // It is changed to 3 only after Wait is reached, and it stays at 3 while WakeUp must end
        // in the walk.
        a->SetInteger("ActionID", 2);
        ASSERT_TRUE(RunUntilIn(a, "Wait"));
        a->SetInteger("ActionID", 3);
        ASSERT_TRUE(RunUntilIn(a, "WakeUp"));
        ASSERT_TRUE(RunUntilIn(a, walk));

        // Out of the ground.
        a = animatorOf();
        // This needs a fresh enemy, because the first has already left its start and is walking.
        // The same animator then goes on through hurt, rage and death, each step beginning where
        // the last one ended.
        a->SetInteger("ActionID", 1);
        ASSERT_TRUE(RunUntilIn(a, "ComeOut"));
        ASSERT_TRUE(RunUntilIn(a, walk));

        a->SetInteger("ActionID", 6);
        a->SetTrigger("OnHurt");
        ASSERT_TRUE(RunUntilIn(a, "Hurt01"));
        // Lets the flinch play on, so that there is a clear position to fall back from.
        RunSeconds(0.15f);
        const float before = a->GetCurrentAnimatorStateInfo(0).normalizedTime;
        a->SetTrigger("OnHurt");
        RunFrames(2);
        EXPECT_EQ(State(a), "Hurt01");
        // A flinch that merely played on would be further along than before. A restarted one is
        // about two frames in: in a clip of one second, roughly 0.03 against 0.15 or more.
        EXPECT_LT(a->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
        ASSERT_TRUE(RunUntilIn(a, walk));

        // Angery stays true from here on, so the state has to leave for the walk without waiting
        // for the flag to be cleared.
        a->SetBool("Angery", true);
        a->SetTrigger("OnAngery");
        ASSERT_TRUE(RunUntilIn(a, "Angery"));
        ASSERT_TRUE(RunUntilIn(a, walk));

        // A dead body plays its death and nothing else.
        a->SetInteger("ActionID", 7);
        a->SetTrigger("OnDie");
        ASSERT_TRUE(RunUntilIn(a, "Die01"));
        a->SetTrigger("OnHurt");
        a->SetTrigger("OnAttack");
        // A full second gives either trigger time to pull the animator out of Die01, so the check
        // after it covers more than the next frame.
        RunSeconds(1);
        EXPECT_EQ(State(a), "Die01");
    }
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
