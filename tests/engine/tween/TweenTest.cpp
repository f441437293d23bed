/*
 * Checks the tween engine by stepping simulated frames and comparing the target's position,
 * rotation, scale or colour with values worked out by hand. Most cases use linear easing, so an
 * expected value is start plus distance times elapsed fraction. The first fixture builds tweens
 * through the C++ calls and steers them by the returned handle. The second derives from it, writes
 * JSON templates to a temporary folder and drives the tween components loaded from them, by id, by
 * object or by method name. A probe component collects completion calls so that their number and
 * argument can be checked. Easing functions are tested on their own, without the engine fixture.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineTest.h"

namespace tweentest {

// Records the named calls a tween's completion binding makes.
class TipProbe : public engine::Component {
    ENGINE_COMPONENT(TipProbe)
public:
    // Arguments in call order, so one comparison checks both how often the binding fired and what
    // it passed.
    std::vector<int> calls;
    void OnTipDone(int arg) { calls.push_back(arg); }
    static void Describe(engine::Describer& d) {
        engine::Component::Describe(d);
        // The TipPanel template names this method by the same string in its onComplete entry, so
        // the two must be renamed together.
        d.Method("OnTipDone", &TipProbe::OnTipDone);
    }
};
ENGINE_REGISTER_COMPONENT(TipProbe)

}  // namespace tweentest

namespace {

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::TweenAnimation;
using engine::TweenType;
using engine::vec3;
namespace tween = engine::tween;
constexpr float kFrame = testsupport::kFrame;

class TweenTest : public testsupport::EngineTest {
protected:
    // The object gets no parent, and the start position is set before a tween is made on it.
    engine::Transform* Obj(const char* name = "Box", vec3 at = vec3(0)) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetLocalPosition(at);
        return go->transform();
    }
    static float X(engine::Transform* t) { return t->localPosition().x; }
    // Whole frames, so expected values are exact multiples of the frame time.
    void RunFor(float seconds) { RunFrames(int(seconds / kFrame + 0.5f)); }
};

// Each case runs half a second of unscaled time on a 1 s move to x = 10. At scale 0.5 a game-time
// tween sees only 0.25 s and reaches 2.5, while an independent one still reaches 5. Every case
// uses a fresh object, so tweens left over from earlier cases don't disturb the reading.
TEST_F(TweenTest, GameTimeTweensFreezeAtTimeScaleZeroIndependentOnesRun) {
    struct Case {
        float timeScale;
        bool independent;
        float expectedX;
    };
    for (const Case c : {Case{1, false, 5}, Case{0, false, 0}, Case{0, true, 5}, Case{0.5f, false, 2.5f},
                         Case{0.5f, true, 5}}) {
        engine::Time::SetTimeScale(c.timeScale);
        engine::Transform* t = Obj();
        tween::MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetUpdate(c.independent);
        RunFor(0.5f);
        EXPECT_NEAR(X(t), c.expectedX, 1e-3) << "scale " << c.timeScale << " independent " << c.independent;
    }
}

// The start value is read when the delay ends, not when the tween is built. The box is created at
// 2 but moved to 4 while waiting, so halfway it stands at 4 + (12 - 4) * 0.5 = 8; a start taken at
// creation would give 7.
TEST_F(TweenTest, DelayHoldsTheTargetThenTheStartIsTakenWhenItRuns) {
    engine::Transform* t = Obj("Box", {2, 0, 0});
    bool done = false;
    auto h = tween::MoveLocal(t, {12, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete([&] {
        done = true;
    });
    RunFor(0.25f);
    t->SetLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    RunFor(0.25f);
    EXPECT_NEAR(X(t), 4, 1e-3);
    RunFor(0.5f);
    EXPECT_NEAR(X(t), 8, 1e-3);
    EXPECT_FALSE(done);
    RunFor(0.5f);
    EXPECT_NEAR(X(t), 12, 1e-4);
    EXPECT_TRUE(done);
    EXPECT_FALSE(h.isActive()) << "auto-killed on completion";
}

// Auto-kill is off because the handle is used again after the tween has reached an end. Half a
// second forward gives x = 5, then 0.25 s back gives 2.5. The next 0.5 s is more than the 0.25 s
// left, so the tween must stop exactly at 0 and report one rewind, not a completion.
TEST_F(TweenTest, PlayBackwardsReturnsToTheStartAndStops) {
    engine::Transform* t = Obj();
    int rewinds = 0, completes = 0;
    auto h = tween::MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetAutoKill(false);
    h.OnRewind([&] { ++rewinds; }).OnComplete([&] { ++completes; });
    RunFor(0.5f);
    h.PlayBackwards();
    EXPECT_TRUE(h.isBackwards());
    RunFor(0.25f);
    EXPECT_NEAR(X(t), 2.5f, 1e-3);
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(X(t), 0);
    EXPECT_FALSE(h.isPlaying());
    EXPECT_EQ(rewinds, 1);
    EXPECT_EQ(completes, 0);

    // From the end: a completed tween plays back too, then forward again to a second completion.
    h.Complete();
    // Complete jumps to the end without a frame being run, and counts as a completion.
    EXPECT_FLOAT_EQ(X(t), 10);
    EXPECT_EQ(completes, 1);
    h.PlayBackwards();
    RunFor(0.5f);
    EXPECT_NEAR(X(t), 5, 1e-3);
    h.PlayForward();
    // Only 0.5 s remains from the middle; the extra 0.1 s shows that the value stays at the end
    // and completion fires once more.
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(X(t), 10);
    EXPECT_EQ(completes, 2);
}

// At 1.25 s the second loop is a quarter done. Restart begins again from 0 and gives 2.5, Yoyo
// comes back from 10 and gives 7.5, and Incremental adds to the first loop's result and gives
// 12.5. OnComplete fires once for the whole tween, not once per loop.
TEST_F(TweenTest, LoopTypesRepeatMirrorOrAccumulate) {
    struct Case {
        LoopType type;
        float midSecondLoop;  // x at 1.25 s
        float atEnd;
    };
    for (const Case c : {Case{LoopType::Restart, 2.5f, 10}, Case{LoopType::Yoyo, 7.5f, 0},
                         Case{LoopType::Incremental, 12.5f, 20}}) {
        engine::Transform* t = Obj();
        int completes = 0;
        auto h = tween::MoveLocal(t, {10, 0, 0}, 1).SetEase(Ease::Linear).SetLoops(2, c.type).OnComplete([&] {
            ++completes;
        });
        RunFor(1.25f);
        EXPECT_NEAR(X(t), c.midSecondLoop, 1e-3) << int(c.type);
        EXPECT_EQ(h.completedLoops(), 1);
        RunFor(1.0f);
        EXPECT_NEAR(X(t), c.atEnd, 1e-4) << int(c.type);
        EXPECT_EQ(completes, 1);
    }
    engine::Transform* t = Obj();
    // A loop count of -1 never completes. 5.1 s over 0.5 s loops is 10.2 loops; the extra 0.1 s
    // keeps the count of 10 away from a loop boundary.
    auto forever = tween::MoveLocal(t, {10, 0, 0}, 0.5f).SetLoops(-1);
    RunFor(5.1f);
    EXPECT_TRUE(forever.isPlaying());
    EXPECT_EQ(forever.completedLoops(), 10);
}

TEST_F(TweenTest, CodeFadeWithDelayEaseCallbackAndRewind) {
    GameObject* go = GameObject::Create("HeadShot");
    auto* img = go->AddComponent<engine::Image>();
    int done = 0;
    auto h = tween::Fade(img, 0, 0.5f).SetDelay(0.5f).SetEase(Ease::OutQuint).OnComplete([&] { ++done; });
    RunFor(0.5f);
    EXPECT_NEAR(img->color.a, 1, 1e-4);
    RunFor(0.1f);  // out-quint falls fast at first
    // Out-quint is 1 - (1 - t)^5. After 0.1 s of 0.5 s, t is 0.2, so an alpha fading from 1 to 0
    // is 0.8^5, about 0.328.
    EXPECT_NEAR(img->color.a, std::pow(1 - 0.2f, 5.f), 1e-3);
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(img->color.a, 0);
    EXPECT_EQ(done, 1);

    // A rewind of a live (not auto-killed) fade puts the alpha back and waits its delay again.
    img->color.a = 1;
    auto g = tween::Fade(img, 0, 0.5f).SetDelay(0.5f).SetAutoKill(false);
    RunFor(0.75f);
    EXPECT_LT(img->color.a, 1);
    g.Rewind(true);
    EXPECT_FLOAT_EQ(img->color.a, 1);
    EXPECT_FALSE(g.isPlaying());
    g.Play();
    // 0.4 s is shorter than the 0.5 s delay, so the alpha must not have moved yet.
    RunFor(0.4f);
    EXPECT_FLOAT_EQ(img->color.a, 1) << "the delay counts again";
    // Killing leaves the alpha where it is, and the second that follows shows that nothing writes
    // to it any more.
    g.Kill();
    RunFor(1);
    EXPECT_FLOAT_EQ(img->color.a, 1);

    auto* group = go->AddComponent<engine::CanvasGroup>();
    tween::Fade(group, 0.25f, 0.2f);
    engine::Transform* t = go->transform();
    tween::Scale(t, 1.2f, 0.3f).SetEase(Ease::OutCubic);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_NEAR(t->localScale().x, 1.2f, 1e-5);
}

// Two tweens run on one renderer at once, each on its own named property. Red has no green, so a
// green of 0.5 at half time is midway from 1 to 0.
TEST_F(TweenTest, MaterialColourPropertyTweensOnTheRenderersOwnCopy) {
    GameObject* go = GameObject::Create("Zombie");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    tween::ColorTo(r, engine::Color::Red(), 0.5f, "_MainColor").SetEase(Ease::Linear);
    tween::Fade(r, 0.5f, 0.5f, "_TintColor").SetEase(Ease::Linear);
    RunFor(0.25f);
    EXPECT_NEAR(r->material()->GetColor("_MainColor").g, 0.5f, 1e-3);
    RunFor(0.25f);
    EXPECT_EQ(r->material()->GetColor("_MainColor"), engine::Color::Red());
    EXPECT_FLOAT_EQ(r->material()->GetColor("_TintColor").a, 0.5f);
}

TEST_F(TweenTest, TargetDestroyedKillsItsTweens) {
    engine::Transform* t = Obj();
    auto h = tween::MoveLocal(t, {10, 0, 0}, 1);
    tween::Rotate(t, {0, 90, 0}, 1);
    RunFrames(1);
    EXPECT_EQ(tween::OfTarget(t).size(), 2u);
    // Both the move and the rotation must go with their target, though neither has finished its 1
    // s.
    engine::Destroy(t->gameObject());
    RunFrames(2);
    EXPECT_FALSE(h.isActive());
    EXPECT_EQ(tween::ActiveCount(), 0);
    h.Restart();  // a dead handle does nothing
}

// From 350 to 10 degrees the short way is 20 degrees through 360, so halfway is 0; the long way
// would pass 180. DeltaAngle is used because an angle just under 360 must also count as close to
// 0.
TEST_F(TweenTest, RotationTakesTheShortWayAndPunchReturnsToStart) {
    engine::Transform* t = Obj();
    t->SetLocalEulerAngles({0, 350, 0});
    tween::RotateLocal(t, {0, 10, 0}, 1).SetEase(Ease::Linear);
    RunFor(0.5f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(t->localEulerAngles().y, 0), 0, 0.05f);

    engine::Transform* cam = Obj("Cam", {1, 2, 3});
    auto p = tween::Punch(cam, engine::TransformPart::Position, {0, 0, -1}, 0.5f);
    RunFor(0.1f);
    EXPECT_NE(cam->localPosition(), vec3(1, 2, 3));
    RunFor(0.5f);
    // Compared exactly: a punch has to put back the start position itself, or repeated punches
    // would make the target drift.
    EXPECT_EQ(cam->localPosition(), vec3(1, 2, 3));
    auto s = tween::Shake(cam, engine::TransformPart::Position, {0.5f, 0.5f, 0}, 0.4f);
    float maxOff = 0;
    // Frames are run singly so that the offset is sampled after each one. The loop has to outlast
    // the 0.4 s shake, since the last check expects the camera back at its start.
    for (int i = 0; i < 26; ++i) {
        RunFrames(1);
        maxOff = std::max(maxOff, glm::length(cam->localPosition() - vec3(1, 2, 3)));
    }
    EXPECT_GT(maxOff, 0.05f);
    // With a strength of 0.5 on both x and y, the longest possible offset is the diagonal, 0.5 *
    // sqrt(2), about 0.707.
    EXPECT_LE(maxOff, 0.5f * std::sqrt(2.f) + 1e-4f);
    EXPECT_NEAR(glm::length(cam->localPosition() - vec3(1, 2, 3)), 0, 1e-5);
}

TEST(EaseTest, EveryEaseRunsFromZeroToOne) {
    // The null pointer only selects the enum by its type. Ease::Curve is skipped because its
    // values come from a curve that the caller passes in.
    for (const auto& [name, ease] : engine::EngineEnumEntries(static_cast<Ease*>(nullptr))) {
        if (ease == Ease::Curve) continue;
        EXPECT_NEAR(engine::EaseValue(ease, 0), 0, 1e-5) << name;
        EXPECT_NEAR(engine::EaseValue(ease, 1), 1, 1e-5) << name;
    }
    struct Case {
        Ease ease;
        float t, v;
    };
    // In-out cubic is 4t^3 in its first half, so 0.25 gives 4 * 0.015625 = 0.0625.
    for (const Case c :
         {Case{Ease::Linear, 0.3f, 0.3f}, Case{Ease::InQuad, 0.5f, 0.25f}, Case{Ease::OutQuad, 0.5f, 0.75f},
          Case{Ease::InOutCubic, 0.25f, 0.0625f}, Case{Ease::OutBounce, 0.5f, 0.765625f}}) {
        EXPECT_NEAR(engine::EaseValue(c.ease, c.t), c.v, 1e-5) << int(c.ease);
    }
    EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.7f), 1.f) << "back overshoots";
    const auto curve = engine::AnimationCurve::Linear(0, 0, 1, 2);
    // The curve's own values are used as they are: a line from 0 to 2 gives 0.5 at a quarter, so a
    // curve need not end at 1.
    EXPECT_NEAR(engine::EaseValue(Ease::Curve, 0.25f, &curve), 0.5f, 1e-5);
    // Flat tangents at the keys make the value midway between two keys their average, 0.5. Before
    // the first key the curve holds that key's value.
    const engine::AnimationCurve hill{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
    EXPECT_NEAR(hill.Evaluate(0.5f), 1, 1e-6);
    EXPECT_NEAR(hill.Evaluate(0.25f), 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(hill.Evaluate(-1), 0);
}

// Tween components as templates place them.
class TweenComponentTest : public TweenTest {
protected:
    // The templates must be on disk before the resource root points at them and a test loads one.
    // SlowTipPanel lists an empty first TweenAnimation entry because entries of the same type are
    // matched in order; without it the duration of 2 would land on tipIn.
    void SetUp() override {
        TweenTest::SetUp();
        std::filesystem::create_directories(assets_.path() / "templates");
        std::ofstream(assets_.path() / "templates" / "TipPanel.json") << R"({
          "name": "TipPanel",
          "components": [
            {"type": "TipProbe"},
            {"type": "TweenAnimation", "id": "tipIn", "animationType": "LocalMove", "endValueV3": [100, 0, 0],
             "duration": 1, "delay": 0.5, "easeType": "Linear", "autoPlay": false, "autoKill": false,
             "onComplete": [{"target": ".", "method": "OnTipDone", "arg": 7}]},
            {"type": "TweenAnimation", "id": "tipOut", "animationType": "Fade", "target": "Label",
             "endValueFloat": 0, "duration": 0.5, "easeType": "Linear", "autoPlay": false, "autoKill": false}
          ],
          "children": [{"name": "Label", "components": [{"type": "Image"}]}]
        })";
        std::ofstream(assets_.path() / "templates" / "Gun.json") << R"({
          "name": "Gun",
          "components": [
            {"type": "TweenAnimation", "id": "fire", "animationType": "PunchRotation", "endValueV3": [-6, 0, 0],
             "duration": 0.2, "easeType": "Linear", "vibrato": 4, "loops": 1, "autoPlay": true}
          ]
        })";
        std::ofstream(assets_.path() / "templates" / "Banner.json") << R"({
          "name": "Banner", "position": [0, 50, 0],
          "components": [{"type": "TweenAnimation", "animationType": "LocalMove", "isFrom": true,
                          "endValueV3": [0, 300, 0], "duration": 0.5, "easeType": "Linear"}]
        })";
        // An instance overriding its template's second tween component only.
        std::ofstream(assets_.path() / "templates" / "SlowTipPanel.json") << R"({
          "template": "TipPanel", "name": "SlowTipPanel",
          "components": [{"type": "TweenAnimation"}, {"type": "TweenAnimation", "duration": 2}]
        })";
        engine::Resources::SetRoot(assets_.path());
    }
    // The root is reset before the base fixture shuts down; assets_ is a member, so it outlives
    // this call.
    void TearDown() override {
        engine::Resources::SetRoot({});
        TweenTest::TearDown();
    }
    testsupport::TempDir assets_;
};

// With tipIn's 0.5 s delay and 1 s move to x = 100, one second after a restart is half the move, x
// = 50. Both tweens have auto-kill off, which is why they can be rewound, restarted and still
// counted after finishing.
TEST_F(TweenComponentTest, RestartAndRewindByIdWithTheTemplateBinding) {
    GameObject* panel = engine::Instantiate(engine::Resources::LoadTemplate("TipPanel"));
    ASSERT_NE(panel, nullptr);
    auto* probe = panel->GetComponent<tweentest::TipProbe>();
    auto* label = panel->transform()->Find("Label")->GetComponent<engine::Image>();
    auto* tipIn = panel->GetComponents<TweenAnimation>()[0];
    ASSERT_TRUE(tipIn->tween()) << "built on wake";
    EXPECT_EQ(tipIn->id, "tipIn");
    RunFor(2);
    EXPECT_FLOAT_EQ(X(panel->transform()), 0) << "autoPlay off";

    tipIn->RestartById("tipIn");
    RunFor(1);
    EXPECT_NEAR(X(panel->transform()), 50, 1e-2);
    EXPECT_FLOAT_EQ(label->color.a, 1) << "tipOut untouched";
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(X(panel->transform()), 100);
    EXPECT_EQ(probe->calls, std::vector<int>{7});

    // Rewind includes the delay: back at the start, and a later play waits again.
    tipIn->RewindById("tipIn");
    EXPECT_FLOAT_EQ(X(panel->transform()), 0);
    tipIn->PlayForward();
    RunFor(0.5f);
    EXPECT_NEAR(X(panel->transform()), 0, 1e-3);
    RunFor(1);
    EXPECT_EQ(probe->calls, (std::vector<int>{7, 7}));

    // By id across the scene, and under an object.
    tween::WithId("tipOut").Restart();
    RunFor(0.25f);
    EXPECT_NEAR(label->color.a, 0.5f, 1e-3);
    // Reaches both tweens, though one moves the panel and the other fades its child. 1.5 s is
    // enough for each to run back to its start.
    tween::Under(panel).PlayBackwards();
    RunFor(1.5f);
    EXPECT_FLOAT_EQ(label->color.a, 1);
    EXPECT_FLOAT_EQ(X(panel->transform()), 0);
    EXPECT_EQ(tween::Under(panel).size(), 2u);

    // Operations by name, as buttons and events call them.
    EXPECT_TRUE(tipIn->CallMethod("Complete"));
    EXPECT_FLOAT_EQ(X(panel->transform()), 100);
    EXPECT_EQ(probe->calls.size(), 3u);
}

TEST_F(TweenComponentTest, SeveralTweenComponentsOnOneObjectStaySeparateInInstances) {
    GameObject* panel = engine::Instantiate(engine::Resources::LoadTemplate("SlowTipPanel"));
    ASSERT_NE(panel, nullptr);
    const auto tweens = panel->GetComponents<TweenAnimation>();
    ASSERT_EQ(tweens.size(), 2u);
    EXPECT_EQ(tweens[0]->id, "tipIn");
    EXPECT_FLOAT_EQ(tweens[0]->duration, 1);
    EXPECT_EQ(tweens[1]->id, "tipOut");
    EXPECT_FLOAT_EQ(tweens[1]->duration, 2);
    EXPECT_EQ(ErrorCount(), 0);
}

// A "from" tween swaps its ends: it jumps to 300 on creation, before any frame runs, and moves to
// the template's own 50. Halfway is (300 + 50) / 2 = 175.
TEST_F(TweenComponentTest, FromTweenStartsAtTheEndValueAtOnce) {
    GameObject* banner = engine::Instantiate(engine::Resources::LoadTemplate("Banner"));
    EXPECT_EQ(banner->transform()->localPosition(), vec3(0, 300, 0));
    RunFor(0.25f);
    EXPECT_NEAR(banner->transform()->localPosition().y, 175, 1e-2);
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(banner->transform()->localPosition().y, 50);
}

TEST_F(TweenComponentTest, RecoilTweenCopiedFromAGunTemplateRunsOnRealTime) {
    engine::Template gun = engine::Resources::LoadTemplate("Gun");
    ASSERT_TRUE(gun);
    GameObject* rig = GameObject::Create("Main_Camera");
    GameObject* cam = GameObject::Create("Main Camera", rig->transform());
    cam->transform()->SetLocalPosition({0, 1, -3});
    cam->transform()->SetLocalEulerAngles({10, 0, 0});

    auto* recoil = cam->AddComponent<TweenAnimation>();
    // Settings are read from the template's root without creating a gun in the scene. The fields
    // changed below must be set before CreateTween, which builds the tween from them, and the
    // target has to be the camera.
    recoil->CopySettingsFrom(*gun.root()->GetComponent<TweenAnimation>());
    recoil->autoPlay = false;
    recoil->autoKill = false;
    recoil->isIndependentUpdate = true;
    recoil->isValid = true;
    recoil->target = cam;
    recoil->CreateTween();
    EXPECT_EQ(recoil->id, "fire");
    EXPECT_EQ(recoil->animationType, TweenType::PunchRotation);
    EXPECT_FLOAT_EQ(recoil->duration, 0.2f);

    engine::Time::SetTimeScale(0);  // recoil plays even in a paused game
    RunFor(0.5f);
    EXPECT_EQ(cam->transform()->localPosition(), vec3(0, 1, -3))
        << "the default tween of the new component never ran";
    EXPECT_NEAR(cam->transform()->localEulerAngles().x, 10, 1e-3) << "autoPlay off";
    // Two shots show that a finished recoil can be fired again and that the angle returns to 10
    // each time instead of adding up. The 0.25 s wait outlasts the 0.2 s punch.
    for (int shot = 0; shot < 2; ++shot) {
        recoil->RestartById("fire");
        RunFrames(2);
        EXPECT_LT(cam->transform()->localEulerAngles().x, 9.5f) << "kicked up";
        RunFor(0.25f);
        EXPECT_NEAR(cam->transform()->localEulerAngles().x, 10, 1e-3) << "and back";
    }

    // Replaced on a gun change: the old component goes, its tween with it.
    engine::DestroyImmediate(recoil);
    RunFrames(1);
    EXPECT_TRUE(tween::WithId("fire").empty());
}

// The object has nothing that can fade, so CreateTween must leave the component without a tween
// and log a single error naming the object and the tween type.
TEST_F(TweenComponentTest, MissingFadeTargetLogsOneLine) {
    GameObject* go = GameObject::Create("Bare");
    auto* a = go->AddComponent<TweenAnimation>();
    a->animationType = TweenType::Fade;
    a->CreateTween();
    EXPECT_FALSE(a->tween());
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LogContains("Bare"));
    EXPECT_TRUE(LogContains("Fade"));
}

}  // namespace
