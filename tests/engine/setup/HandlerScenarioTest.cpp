// Destroying from inside handlers of other modules (a button binding, an animation event), delayed
// destroys of objects other modules hold, and the pause at time scale 0 across every module.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/setup/ScenarioSupport.h"
#include "tests/support/UiSupport.h"

using namespace engine;
using namespace scenario;

namespace {

// Drives destroys and pauses from inside callbacks and checks what the other modules see
// afterwards. Level bakes the floor first, because the enemies that Enemy builds carry navigation
// agents which need the mesh. Actors append their callbacks to a trace shared by the whole test,
// which Count reads by label and entry, while Ref handles show whether an object is still alive.
// The tests step the engine with RunFrames or RunSeconds and probe physics with HitAt between
// steps or from a LateUpdate callback.
class HandlerScenarioTest : public ScenarioTest {
protected:
    void WriteAssets() override {
        CopyGameAsset("audio/ui_click.wav");
        // The button sits on the child and the actor on the root, yet the binding's call with arg
        // 1 is recorded by the actor as "dialog.OnClosePressed1".
        Asset("templates/Dialog.json", R"({"name": "Dialog",
          "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                         {"type": "Actor", "label": "dialog"}],
          "children": [{"name": "Close", "components": [
            {"type": "RectTransform", "sizeDelta": [200, 80]}, {"type": "Image"},
            {"type": "Button", "onClick": [{"target": ".", "method": "OnClosePressed", "arg": 1}]}]}]})");
        // The controller's name doubles as the event's function name, so the name passed to Enemy
        // also picks how it dies. The event sits at 0.25 s of a 0.5 s clip, well inside the half
        // second the test runs.
        for (const char* how : {"DestroySelf", "DestroySelfNow"})
            Asset(std::string("animators/") + how + ".json",
                  std::string(R"({"clips": {"Die01": {"length": 0.5, "events": [{"time": 0.25, "function": ")") +
                      how + R"("}]}}, "layers": [{"states": [{"name": "Die", "clip": "Die01"}]}]})");
        Asset("animators/Walk.json", R"({"clips": {"Walk01": {"length": 1, "loop": true}},
                                         "layers": [{"states": [{"name": "Walk", "clip": "Walk01"}]}]})");
    }

    void Level() {
        // The box is 1 high and centred half a unit below kFloor, so its top face is exactly at
        // kFloor, where the enemies are placed.
        Box("Floor", {0, kFloor - 0.5f, 0}, {40, 1, 40}, kFloorLayer, true);
        ASSERT_TRUE(NavMesh::Bake());
    }

    // An enemy whose root carries the agent, the body collider, the animator and the actor.
    GameObject* Enemy(const std::string& name, vec3 at, const std::string& controller) {
        GameObject* e = Character(name, at);
        e->AddComponent<NavMeshAgent>();
        // The object name is also the trace label, so entries of different enemies stay apart, as
        // in "now.OnDestroy" and "later.OnDestroy".
        Actor::AddTo(e, name);
        e->AddComponent<Animator>()->SetController(Resources::Load<AnimatorController>(controller));
        return e;
    }

    static bool HitAt(vec3 feet) {
        // The ray runs along z at 1 above the feet, from 5 before them to 5 beyond. The mask
        // leaves out the floor and other layers, but an enemy elsewhere on the same line would
        // count as a hit too.
        return Physics::Raycast({feet.x, feet.y + 1, feet.z - 5}, {0, 0, 1}, 10, 1 << kEnemy);
    }
};

// The close button's handler destroys its own screen at once and opens a new one: the handler
// finishes safely, the new screen is alone under the canvas and takes the next tap.
TEST_F(HandlerScenarioTest, ButtonHandlerClosesItsOwnScreenAndOpensTheNext) {
    Canvas* canvas = testsupport::MakeCanvas();
    Template dialog = Resources::LoadTemplate("Dialog");
    ASSERT_TRUE(dialog) << Errors();
    // The two handlers need each other: open hands out close, and close calls open. Declaring
    // close first lets open capture it by reference before it has a value.
    std::function<void(Actor&)> close;
    std::vector<Ref<GameObject>> opened;
    auto open = [&] {
        GameObject* d = Instantiate(dialog, canvas->transform());
        d->GetComponent<Actor>()->onEvent = close;
        opened.emplace_back(d);
    };
    close = [&](Actor& a) {
        // The old screen has to go at once: a destroy put off to the end of the frame would leave
        // it under the canvas, and the child count recorded below would be 2 instead of 1.
        DestroyImmediate(a.gameObject());
        open();
        a.Record(std::string("open:") + std::to_string(canvas->transform()->childCount()));
    };
    // The first call must come after close is assigned, or the first screen would be given an
    // empty handler.
    open();
    for (int tap = 0; tap < 2; ++tap) {
        // Press and release fall in separate frames. The second tap uses the same point, so it can
        // only count if the newly opened screen takes input there.
        Input::FingerDown(0, {640, 360});
        RunFrames(1);
        Input::FingerUp(0);
        RunFrames(2);
    }
    EXPECT_EQ(Count("dialog.OnClosePressed1"), 2) << "one call per tap, each on the screen then shown";
    EXPECT_EQ(Count("dialog.open:1"), 2) << "the new screen is alone under the canvas";
    EXPECT_EQ(Count("dialog.OnDestroy"), 2);
    // One screen from the first open and one from each of the two taps; only the last is still
    // alive.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_FALSE(opened[0]);
    EXPECT_FALSE(opened[1]);
    EXPECT_TRUE(opened[2]);
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

// Animation events destroy their own enemy, at once or at the end of the frame, while navigation
// and physics still hold it: later steps of the same frame skip the one destroyed at once and
// still see the other.
TEST_F(HandlerScenarioTest, AnimationEventDestroysItsOwnEnemyMidFrame) {
    Level();
    // The two stand at x -3 and 3 while the walker goes along x 0, so the HitAt rays at their
    // places do not pick up the walker.
    const vec3 nowAt{-3, kFloor, 0}, laterAt{3, kFloor, 0};
    Ref<GameObject> now = Enemy("now", nowAt, "DestroySelfNow");
    Ref<GameObject> later = Enemy("later", laterAt, "DestroySelf");
    Enemy("walker", {0, kFloor, 6}, "Walk")->GetComponent<NavMeshAgent>()->SetDestination({0, kFloor, -6});
    std::vector<std::string> seen;
    Actor* probe = Actor::AddTo(GameObject::Create("Probe"), "probe");
    probe->onLateUpdate = [&](Actor&) {
        // Trace entries pile up, so this stays true after the events; seen.empty() keeps only the
        // first such frame. LateUpdate is the right moment: the events have run, but the
        // end-of-frame destroy has not.
        if (Count("now.DestroySelfNow:gone:now") == 1 && Count("later.DestroySelf") == 1 && seen.empty()) {
            seen.push_back(std::string("now:") + (HitAt(nowAt) ? "hit" : "missed"));
            seen.push_back(std::string("later:") + (HitAt(laterAt) ? "hit" : "missed"));
            seen.push_back(std::string("laterRef:") + (later ? "alive" : "gone"));
        }
    };
    RunFrames(30);
    EXPECT_EQ(seen, (std::vector<std::string>{"now:missed", "later:hit", "laterRef:alive"}))
        << "in the frame of the events";
    EXPECT_FALSE(now);
    EXPECT_FALSE(later);
    EXPECT_FALSE(HitAt(laterAt));
    EXPECT_EQ(Count("now.OnDestroy"), 1);
    EXPECT_EQ(Count("later.OnDestroy"), 1);
    EXPECT_LT(GameObject::Find("walker")->transform()->position().z, 5.5f) << "the crowd goes on";
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

// A delayed destroy counts game time: the enemy stays findable and hit while paused, then goes.
TEST_F(HandlerScenarioTest, DelayedDestroyWaitsOnGameTime) {
    Level();
    const vec3 at{0, kFloor, 0};
    Ref<GameObject> enemy = Enemy("enemy", at, "Walk");
    // In game time: 0.3 s pass before the pause, the paused second adds nothing, 0.1 s more makes
    // 0.4 and the enemy is still there, then 0.15 s makes 0.55 and it is gone.
    Destroy(enemy.get(), 0.5f);
    RunSeconds(0.3f);
    Time::SetTimeScale(0);
    RunSeconds(1);
    EXPECT_TRUE(enemy);
    EXPECT_TRUE(GameObject::Find("enemy"));
    EXPECT_TRUE(HitAt(at));
    Time::SetTimeScale(1);
    RunSeconds(0.1f);
    EXPECT_TRUE(enemy);
    RunSeconds(0.15f);
    EXPECT_FALSE(enemy);
    EXPECT_FALSE(GameObject::Find("enemy"));
    EXPECT_FALSE(HitAt(at));
    RunFrames(2);
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

// The parameters are copied into the coroutine, so the caller's values need not outlive the call,
// but the actor behind the pointer must still exist when the wait ends.
Routine Mark(Actor* a, bool realTime, float seconds) {
    if (realTime)
        co_await WaitForSecondsRealtime(seconds);
    else
        co_await WaitForSeconds(seconds);
    a->Record(realTime ? "realWait" : "gameWait");
}

// The pause menu at time scale 0: the level stands still (agents, animators, bodies, game-time
// routines and tweens), while real-time routines, independent tweens, the menu's fade and sounds
// go on; time scale 1 brings the level back where it stopped.
TEST_F(HandlerScenarioTest, PauseAtTimeScaleZeroFreezesTheLevelButNotTheMenu) {
    Level();
    GameObject* enemy = Enemy("enemy", {0, kFloor, -8}, "Walk");
    auto* agent = enemy->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({0, kFloor, 8}));
    auto* animator = enemy->GetComponent<Animator>();
    GameObject* head = GameObject::Create("Head");
    // High enough to be still falling when the pause begins, and off the enemy's path along x 0.
    head->transform()->SetPosition({5, kFloor + 5, 0});
    head->AddComponent<SphereCollider>()->SetRadius(0.2f);
    head->AddComponent<Rigidbody>();
    GameObject* reel = GameObject::Create("Reel");
    GameObject* recoil = GameObject::Create("Recoil");
    Canvas* canvas = testsupport::MakeCanvas();
    auto* fader = testsupport::MakeRect(canvas->transform(), "Fader", {0, 0}, {100, 100})
                      ->gameObject()
                      ->AddComponent<Image>();
    auto* sound = GameObject::Create("Sound")->AddComponent<AudioSource>();
    sound->clip = Resources::Load<AudioClip>("ui_click");
    ASSERT_TRUE(sound->clip);
    Actor* menu = Actor::AddTo(GameObject::Create("Menu"), "menu");
    // Placed 200 above the centre, so the later tap at (640, 560) lands on it and clear of the
    // fader, which reaches only 50 from the centre.
    auto* resume = testsupport::MakeRect(canvas->transform(), "Resume", {0, 200}, {200, 80})->gameObject();
    resume->AddComponent<Image>();
    resume->AddComponent<Button>()->onClick.AddListener([menu] { menu->Record("resume"); });
    // Gets the agent, the clip and the falling body under way, so that standing still later is due
    // to the pause and not to never having started.
    RunSeconds(0.5f);

    Time::SetTimeScale(0);
    // No frame runs between the time scale change and these readings, so the checks after the
    // pause can ask for exact equality.
    const vec3 enemyAt = enemy->transform()->position();
    const float animAt = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const float headAt = head->transform()->position().y;
    // Two waits of the same length that differ only in their clock; the tweens below are paired in
    // the same way, with SetUpdate(true) choosing real time.
    menu->StartRoutine(Mark(menu, false, 0.2f));
    menu->StartRoutine(Mark(menu, true, 0.2f));
    tween::MoveLocal(reel->transform(), {0, 1, 0}, 0.3f);
    tween::MoveLocal(recoil->transform(), {0, 1, 0}, 0.3f).SetUpdate(true);
    tween::Fade(fader, 0, 0.3f).SetUpdate(true);
    sound->Play();
    ASSERT_TRUE(sound->isPlaying());
    // Outlasts the 0.2 s waits, the 0.3 s tweens and the whole sound with 0.1 s to spare, whatever
    // the clip's length.
    RunSeconds(std::max(0.5f, sound->clip->length() + 0.1f));
    EXPECT_EQ(enemy->transform()->position(), enemyAt) << "agents stand still";
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, animAt) << "animators stand still";
    EXPECT_EQ(head->transform()->position().y, headAt) << "bodies do not fall";
    EXPECT_EQ(reel->transform()->localPosition().y, 0.f);
    EXPECT_EQ(Count("menu.gameWait"), 0);
    EXPECT_EQ(Count("menu.realWait"), 1);
    EXPECT_FLOAT_EQ(recoil->transform()->localPosition().y, 1.f);
    EXPECT_FLOAT_EQ(fader->color.a, 0.f);
    EXPECT_FALSE(sound->isPlaying()) << "sounds play on real time";
    Input::FingerDown(0, {640, 560});
    RunFrames(1);
    Input::FingerUp(0);
    RunFrames(1);
    EXPECT_EQ(Count("menu.resume"), 1) << "the menu's buttons work while paused";

    Time::SetTimeScale(1);
    // Half a second of game time covers the 0.2 s wait and the 0.3 s tween in full, since neither
    // advanced during the pause.
    RunSeconds(0.5f);
    EXPECT_GT(enemy->transform()->position().z, enemyAt.z + 0.5f);
    // The clip is 1 s long, so half a second adds about 0.5. This relies on normalizedTime
    // counting on past a full cycle instead of wrapping to 0.
    EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, animAt + 0.4f);
    EXPECT_LT(head->transform()->position().y, headAt - 0.5f);
    EXPECT_FLOAT_EQ(reel->transform()->localPosition().y, 1.f);
    EXPECT_EQ(Count("menu.gameWait"), 1);
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

}  // namespace
