/*
 * Checks the Animation component, which plays clips by name without a controller. SetUp writes two
 * clips and a Gate template into the temporary assets; each test instantiates the template, plays
 * clips, advances whole frames and reads back the Flag child's height and the Listener's event
 * count. At 60 frames a second, 15 frames are a quarter of a second, and the expected poses and
 * counts follow from that.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "tests/engine/anim/AnimTest.h"

using namespace engine;
using animtest::AnimTest;
using animtest::Listener;

namespace {
class AnimationTest : public AnimTest {
protected:
    // A flag raised from 0 to 1 over 0.5 s, with an event at 0.4 s.
    void SetUp() override {
        // The base fixture has to run first: it creates the asset folder that WriteAsset writes
        // to.
        AnimTest::SetUp();
        WriteAsset("animators/Raise.anim", R"({"length": 0.5, "events": [{"time": 0.4, "function": "OnFire"}],
            "tracks": [{"path": "Flag", "position": [[0, 0, 0, 0], [0.5, 0, 1, 0]]}]})");
        WriteAsset("animators/Spin.anim", R"({"length": 1, "loop": true,
            "tracks": [{"path": "", "rotation": [[0, 0, 0, 0], [1, 0, 360, 0]]}]})");
        // Automatic play is off here, so a gate stays still until a test calls Play and the timing
        // starts from that call.
        WriteAsset("templates/Gate.json", R"({"name": "Gate", "components": [{"type": "Listener"},
            {"type": "Animation", "clips": ["Raise", "Spin"], "playAutomatically": false}],
            "children": [{"name": "Flag"}]})");
    }
    GameObject* MakeGate() {
        Template t = Resources::LoadTemplate("Gate");
        return t ? Instantiate(t) : nullptr;
    }
    // Raise lifts Flag from 0 to 1, so this height is also the fraction of the clip played. The
    // gate must have a Flag child.
    static float FlagY(GameObject* gate) { return gate->transform()->Find("Flag")->localPosition().y; }
};
}  // namespace

TEST_F(AnimationTest, PlaysOnceLoopingOrHeldAtTheEnd) {
    struct Case {
        const char* name;
        WrapMode mode;
        bool playingAfter, playingLater;  // after 0.6 s and after 2.1 s
        float flagAfter;
        int firedLater;
    };
    // With looping, 0.6 s is 0.1 s into the second pass, so the flag stands at 0.1 / 0.5 = 0.2. By
    // 2.1 s the event has fired at 0.4, 0.9, 1.4 and 1.9 s, four times; the modes that don't loop
    // fire it once.
    const Case cases[] = {
        {"once: stops, the end pose stays", WrapMode::Once, false, false, 1.f, 1},
        {"clamp forever: held and still playing", WrapMode::ClampForever, true, true, 1.f, 1},
        {"loop: starts over", WrapMode::Loop, true, true, 0.2f, 4},
        {"default: the clip's own flag (not looping)", WrapMode::Default, false, false, 1.f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* gate = MakeGate();
        ASSERT_NE(gate, nullptr);
        auto* anim = gate->GetComponent<Animation>();
        ASSERT_NE(anim, nullptr);
        EXPECT_FALSE(anim->isPlaying());
        ASSERT_TRUE(anim->Play("Raise", c.mode));
        RunFrames(15);  // 0.25 s
        EXPECT_TRUE(anim->IsPlaying("Raise"));
        EXPECT_NEAR(FlagY(gate), 0.5f, 1e-3f);
        RunFrames(21);  // 0.6 s
        EXPECT_EQ(anim->isPlaying(), c.playingAfter);
        EXPECT_NEAR(FlagY(gate), c.flagAfter, 1e-3f);
        // 15 + 21 + 90 frames make 126, which is 2.1 s.
        RunFrames(90);  // 2.1 s
        EXPECT_EQ(anim->IsPlaying("Raise"), c.playingLater);
        EXPECT_EQ(gate->GetComponent<Listener>()->fired, c.firedLater);
        anim->Stop();
        EXPECT_FALSE(anim->isPlaying());
        Destroy(gate);
    }
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(AnimationTest, ClipsByNameAndAutomaticPlayOnEachActivation) {
    GameObject* gate = MakeGate();
    ASSERT_NE(gate, nullptr);
    auto* anim = gate->GetComponent<Animation>();
    EXPECT_FLOAT_EQ(anim->GetClipLength("Raise"), 0.5f);
    EXPECT_FLOAT_EQ(anim->GetClipLength("Spin"), 1.f);
    EXPECT_FLOAT_EQ(anim->GetClipLength("Nope"), 0.f);
    EXPECT_EQ(anim->GetClipCount(), 2);
    EXPECT_FALSE(anim->Play("Nope"));
    // The repeated call still returns false but must not add a second error to the log.
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_EQ(ErrorCount(), 1) << "a missing clip logs once";

    // Spin loops by its own flag and turns the object itself.
    anim->Play("Spin");
    RunFrames(15);
    // A quarter of the 1 s clip turns a quarter of 360 degrees, hence 90. The empty track path
    // addresses the object that holds the component.
    EXPECT_LT(Quat::Angle(gate->transform()->localRotation(), Quat::Euler(0, 90, 0)), 0.5f);
    anim->Play("Raise");
    EXPECT_FALSE(anim->IsPlaying("Spin")) << "one clip at a time";

    // This template leaves playAutomatically out, so the clip must start by itself when the object
    // is created.
    WriteAsset("templates/AutoGate.json", R"({"name": "AutoGate", "components": [{"type": "Listener"},
        {"type": "Animation", "clip": "Raise"}], "children": [{"name": "Flag"}]})");
    GameObject* autoGate = Instantiate(Resources::LoadTemplate("AutoGate"));
    ASSERT_NE(autoGate, nullptr);
    auto* autoAnim = autoGate->GetComponent<Animation>();
    EXPECT_TRUE(autoAnim->IsPlaying("Raise"));
    // 40 frames are about 0.67 s, past the 0.5 s clip, so play has ended before the object is
    // switched off and on.
    RunFrames(40);
    EXPECT_FALSE(autoAnim->isPlaying());
    autoGate->SetActive(false);
    autoGate->SetActive(true);
    EXPECT_TRUE(autoAnim->IsPlaying("Raise"));
    // No frame runs after the reactivation, so the flag must already be down from its end height
    // of 1.
    EXPECT_NEAR(FlagY(autoGate), 0.f, 1e-4f) << "starts from its beginning again";
}
