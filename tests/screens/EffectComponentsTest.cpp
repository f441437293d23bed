// The small effect components placed on effect templates and scene objects: timed removal, the
// colour pulse, steady rotation, the spinner, bubbles, flip-books, one-shot particles and facing
// the camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "screens/effects/AlphaAnimationScript.h"
#include "screens/effects/MotionScripts.h"
#include "screens/effects/RemoveTimerScript.h"
#include "screens/effects/TextureAnimationScripts.h"
#include "tests/support/GameTest.h"

namespace {

using namespace Rotmarch;

// Loads small JSON scenes or templates, runs a chosen number of frames or seconds, and compares
// the resulting transforms, materials and emission flags with values worked out from the speeds
// and intervals. Each test builds its scene through LoadScene, except the one that inspects the
// game's own templates. Several effects gather frame time and act only once an interval has
// passed, so the frame lengths are picked to put each check clearly before or after a step.
class EffectTest : public testsupport::GameTest {
protected:
    // A scene with a main camera and the given extra objects (JSON object nodes).
    void LoadScene(const std::string& objects) {
        // FxTint starts at mid grey with full alpha. The pulse tests depend on both: 0.5 must
        // survive an alpha pulse, and alpha 1 must survive a brightness pulse.
        WriteTestAsset(
            "materials/FxTint.json",
            R"({"shader": "Mobile/Particles/Additive", "colors": {"_TintColor": [0.5, 0.5, 0.5, 1]}})");
        WriteTestAsset("scenes/Fx.json", R"({"objects": [{"name": "Cam", "tag": "MainCamera",
            "position": [0, 0, -10], "components": [{"type": "Camera"}]})" +
                                             (objects.empty() ? "" : ", " + objects) + "]}");
        UseTestAssets();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Fx"));
    }
    // The object and its renderer must exist, as neither pointer is checked. Objects that name the
    // same FxTint asset are expected to change independently, so the material returned here has to
    // be the renderer's own.
    static engine::Material& MaterialOf(const char* name) {
        return *engine::GameObject::Find(name)->GetComponent<engine::Renderer>()->material();
    }
    // A quaternion and its negation describe the same rotation, hence the absolute value. The
    // 0.9999 limit lets the two differ by about 1.6 degrees, which absorbs rounding from many
    // small turns.
    static bool SameRotation(engine::quat a, engine::quat b) { return std::abs(glm::dot(a, b)) > 0.9999f; }
};

TEST_F(EffectTest, OneShotCopyRemovesItselfOnlyAfterItsLife) {
    WriteTestAsset("templates/fx/Burst.json", R"({"name": "Burst", "components": [
        {"type": "RemoveTimerScript", "life": 0.5},
        {"type": "ParticleSystem", "looping": true, "emissionRate": 50, "minLifetime": 0.4, "maxLifetime": 0.6},
        {"type": "OneShotParticleScript"}]})");
    LoadScene("");
    engine::Ref<engine::GameObject> copy =
        engine::Instantiate(engine::Resources::LoadTemplate("fx/Burst"), {0, 0, 0}, engine::Quat::identity);
    ASSERT_TRUE(copy);
    auto* ps = copy->GetComponent<engine::ParticleSystem>();
    // The checks straddle two moments. Emission stops between 0.18 s and 0.23 s, and the copy goes
    // between 0.48 s and 0.53 s, around its life of 0.5 s. The particle system loops, so it would
    // not stop emitting by itself.
    RunSeconds(0.18f);
    EXPECT_TRUE(ps->emissionEnabled);  // the puff lasts half the shortest particle life (0.2 s)
    RunSeconds(0.05f);
    EXPECT_FALSE(ps->emissionEnabled);
    RunSeconds(0.25f);
    EXPECT_TRUE(copy);  // 0.48 s
    RunSeconds(0.05f);
    EXPECT_FALSE(copy);
    EXPECT_EQ(ErrorCount(), 0);
}

// LoadScene is not called here, so the templates come from the game's assets and not from the
// test's. The timer must sit on the root object, since GetComponent is asked there.
TEST_F(EffectTest, EnemyDeathEffectsRemoveThemselves) {
    // The game's own effect templates: every copy the enemies leave behind must clean itself up.
    const struct {
        const char* name;
        float minLife, maxLife;
    } cases[] = {
        {"enemies/effects/headShootParticle", 0.8f, 3.f}, {"enemies/effects/deadBlood", 1.2f, 3.f},
        {"enemies/effects/deadFoorblood", 10.f, 30.f},    {"enemies/effects/deadFoorblood2", 10.f, 30.f},
        {"enemies/effects/deadhead", 2.f, 10.f},          {"enemies/effects/deadbody", 2.f, 10.f}};
    // The ranges are inclusive. A null root or a missing timer ends the whole test, because the
    // lines after it dereference them, while a life out of range lets the remaining templates be
    // checked too.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Template t = engine::Resources::LoadTemplate(c.name);
        ASSERT_TRUE(t.root());
        auto* timer = t.root()->GetComponent<RemoveTimerScript>();
        ASSERT_NE(timer, nullptr);
        EXPECT_GE(timer->life, c.minLife);
        EXPECT_LE(timer->life, c.maxLife);
    }
}

TEST_F(EffectTest, ColourPulseStaysWithinItsBoundsAndTurnsAtBoth) {
    LoadScene(R"({"name": "Bright", "components": [{"type": "MeshRenderer", "materials": ["FxTint"]},
                   {"type": "AlphaAnimationScript", "enableBrightAnimation": true, "minBright": 0.2, "maxBright": 0.9}]},
                 {"name": "Fade", "components": [{"type": "MeshRenderer", "materials": ["FxTint"]},
                   {"type": "AlphaAnimationScript", "enableAlphaAnimation": true, "minAlpha": 0.25, "maxAlpha": 0.75}]})");
    // At 60 frames per second two frames gather about 0.033 s, so a step is 5.5 * 0.033, about
    // 0.183.
    const float step = 5.5f * 2 * testsupport::kFrame;  // two frames gathered per step
    float brightLo = 1e9f, brightHi = -1e9f, alphaLo = 1e9f, alphaHi = -1e9f;
    // These frames run before recording starts; otherwise the initial alpha of 1 would be taken as
    // the highest value and hide the 0.75 bound.
    RunFrames(2);  // the first step (the material starts at full alpha)
    // Three seconds give about 90 steps, while crossing the brightness range of 0.7 takes about
    // four, so both bounds are met many times.
    for (int i = 0; i < 180; ++i) {
        RunFrames(1);
        const engine::Color b = MaterialOf("Bright").GetColor("_TintColor");
        const engine::Color a = MaterialOf("Fade").GetColor("_TintColor");
        EXPECT_EQ(b.r, b.g);
        brightLo = std::min(brightLo, b.r), brightHi = std::max(brightHi, b.r);
        alphaLo = std::min(alphaLo, a.a), alphaHi = std::max(alphaHi, a.a);
        EXPECT_EQ(a.r, 0.5f);  // the alpha pulse leaves the colour alone
        EXPECT_EQ(b.a, 1.f);
    }
    // Brightness is unclamped: it may overshoot a bound by less than one step, then turns back.
    EXPECT_GE(brightHi, 0.9f);
    // Rising from 0.5 the values are 0.683, 0.867 and 1.05: past 0.9, but below 0.9 + 0.183 =
    // 1.083.
    EXPECT_LT(brightHi, 0.9f + step);
    EXPECT_LE(brightLo, 0.2f);
    EXPECT_GT(brightLo, 0.2f - step);
    // Alpha is clamped and reaches both bounds exactly.
    EXPECT_EQ(alphaHi, 0.75f);
    EXPECT_EQ(alphaLo, 0.25f);
}

TEST_F(EffectTest, ColourPulseWithBothOffForcesOpaqueWhiteUntilSwitchedOn) {
    LoadScene(R"({"name": "Suit", "components": [{"type": "MeshRenderer", "materials": ["FxTint"]},
                   {"type": "AlphaAnimationScript"}]})");
    auto* pulse = engine::GameObject::Find("Suit")->GetComponent<AlphaAnimationScript>();
    EXPECT_EQ(pulse->startColor, engine::Color(1.f, 0.92f, 0.016f, 1.f));
    const float frame = 0.03f;  // one pulse step per frame
    RunFrames(1, frame);
    EXPECT_EQ(MaterialOf("Suit").GetColor("_TintColor"), engine::Color::White());
    // Writing another colour by hand shows that the white is applied again on a later step, not
    // just once at the start.
    MaterialOf("Suit").SetColor("_TintColor", pulse->startColor);
    RunFrames(1, frame);
    EXPECT_EQ(MaterialOf("Suit").GetColor("_TintColor"), engine::Color::White());
    // The power-up switches the brightness pulse on: from white it rises past 1, turns and falls.
    pulse->enableBrightAnimation = true;
    // One step takes red from 1 to 1 + 0.165 = 1.165. That is beyond the upper bound, so the
    // direction has already flipped when isIncreasing is read.
    RunFrames(1, frame);
    EXPECT_NEAR(MaterialOf("Suit").GetColor("_TintColor").r, 1.f + 5.5f * frame, 1e-5f);
    EXPECT_FALSE(pulse->isIncreasing());
    // Two falling steps take 0.33 off 1.165 and leave 0.835, which is one step below white.
    RunFrames(2, frame);
    EXPECT_NEAR(MaterialOf("Suit").GetColor("_TintColor").r, 1.f - 5.5f * frame, 1e-5f);
}

TEST_F(EffectTest, SteadyRotationTurnsItsSpeedPerSecondInSteps) {
    LoadScene(R"({"name": "Logo", "components": [{"type": "RotateByTimeScript"}]},
                 {"name": "Tilted", "rotation": [0, 0, 90], "components": [
                   {"type": "RotateByTimeScript", "rotateSpeed": [0, 45, 0]}]})");
    engine::Transform* logo = engine::GameObject::Find("Logo")->transform();
    engine::Transform* tilted = engine::GameObject::Find("Tilted")->transform();
    const engine::quat tiltedStart = tilted->rotation();
    RunFrames(1);  // under 0.03 s gathered: no turn yet
    EXPECT_TRUE(SameRotation(logo->rotation(), engine::Quat::identity));
    // With the first frame this makes 120 frames, or 2 s; at 45 degrees per second the turn is 90
    // degrees.
    RunFrames(119);  // 2 s
    EXPECT_TRUE(SameRotation(logo->rotation(), engine::Quat::Euler(0, 90, 0)));
    // About its own axes: the tilted object turns about its own (now sideways) up.
    EXPECT_TRUE(SameRotation(tilted->rotation(), tiltedStart * engine::Quat::Euler(0, 90, 0)));
}

TEST_F(EffectTest, SpinnerStepsTenTimesASecondAndWrapsAfterItsSegments) {
    LoadScene(R"({"name": "S12", "components": [{"type": "SpinnerRotate"}]},
                 {"name": "S0", "components": [{"type": "SpinnerRotate", "Segments": 0}]},
                 {"name": "Sm1", "components": [{"type": "SpinnerRotate", "Segments": -1}]})");
    auto* s12 = engine::GameObject::Find("S12")->GetComponent<SpinnerRotate>();
    auto* s0 = engine::GameObject::Find("S0")->GetComponent<SpinnerRotate>();
    auto* sm1 = engine::GameObject::Find("Sm1")->GetComponent<SpinnerRotate>();
    RunFrames(1, 0.05f);  // the first frame steps at once
    // Twelve segments share the full circle: 360 / 12 = 30 degrees a step.
    EXPECT_EQ(s12->stepDegrees(), 30);
    const int startStep = s12->step();
    EXPECT_EQ(startStep, 1);
    for (int i = 1; i <= 12; ++i) {
        RunFrames(2, 0.05f);  // 0.1 s: exactly one step
        // The count wraps inside the loop: starting from 1, i = 11 gives step 0 and i = 12 gives 1
        // again. The angle is compared with 30 * k about negative z, so it must follow the count.
        const int k = (startStep + i) % 12;
        ASSERT_EQ(s12->step(), k) << i;
        EXPECT_TRUE(SameRotation(s12->transform()->localRotation(),
                                 engine::Quat::AngleAxis(30.f * k, engine::vec3(0, 0, -1))));
    }
    EXPECT_EQ(s12->step(), startStep);  // back where it began after 12 steps
    // A count of 0 still advances, to 13 by now if it steps at the same pace, but a count of -1
    // leaves the step at 0. Neither may rotate the object.
    EXPECT_GT(s0->step(), 12);          // keeps counting, never turns
    EXPECT_TRUE(SameRotation(s0->transform()->localRotation(), engine::Quat::identity));
    EXPECT_EQ(sm1->step(), 0);
    EXPECT_TRUE(SameRotation(sm1->transform()->localRotation(), engine::Quat::identity));
}

TEST_F(EffectTest, BubblesGrowToTheirRandomSizeAndNoFurther) {
    std::string objects;
    for (int i = 0; i < 20; ++i)
        objects += std::string(i ? ", " : "") + R"({"name": "Bubble)" + std::to_string(i) +
                   R"(", "components": [{"type": "MeshRenderer", "materials": ["FxTint"]},
                       {"type": "PopoAnimationScript", "scaleSpeed": 2, "scrollSpeed": 0.3}]})";
    LoadScene(objects);
    // Half a second must be long enough for the largest bubble to finish, because each size is
    // compared with its own maxScale below.
    RunSeconds(0.5f);
    std::vector<float> sizes;
    for (int i = 0; i < 20; ++i) {
        engine::GameObject* go = engine::GameObject::Find("Bubble" + std::to_string(i));
        auto* bubble = go->GetComponent<PopoAnimationScript>();
        const float s = go->transform()->localScale().x;
        EXPECT_LE(s, 0.5f + 1e-6f);
        EXPECT_FLOAT_EQ(s, bubble->maxScale());
        EXPECT_EQ(go->transform()->localScale(), engine::vec3(s));
        const engine::vec2 uv = MaterialOf(go->name().c_str()).mainTextureOffset();
        EXPECT_EQ(uv.x, uv.y);
        EXPECT_GE(uv.x, 0.f);
        EXPECT_LT(uv.x, 1.f);
        // Rounding to one decimal yields the float nearest to 0.3, 0.4 or 0.5, so the exact
        // comparison after the loop works. That loop checks that no other size occurs, not that
        // all three turn up.
        sizes.push_back(std::round(s * 10) / 10);
    }
    for (float s : sizes) EXPECT_TRUE(s == 0.3f || s == 0.4f || s == 0.5f) << s;
}

TEST_F(EffectTest, FlipBookStartsWithTheSecondTextureAndWraps) {
    LoadScene(R"({"name": "Book", "components": [{"type": "MeshRenderer", "materials": ["FxTint"]},
                   {"type": "Animation2DScript", "frameRate": 0.05}]},
                 {"name": "Empty", "components": [{"type": "MeshRenderer", "materials": ["FxTint"]},
                   {"type": "Animation2DScript"}]})");
    auto* book = engine::GameObject::Find("Book")->GetComponent<Animation2DScript>();
    // The textures are added before the first frame runs, so the book has all three when its first
    // change is due.
    for (int i = 0; i < 3; ++i) book->textures.push_back(std::make_shared<engine::Texture>(2, 2));
    RunFrames(2, 0.04f);  // 0.04 then 0.08 s gathered: the first change
    EXPECT_EQ(MaterialOf("Book").mainTexture(), book->textures[1]);
    // Exactly one more change is expected, so the gathered time restarts at zero. Carrying over
    // the spare 0.03 s would cause a change on each of these two frames and show index 0 already.
    RunFrames(2, 0.04f);
    EXPECT_EQ(MaterialOf("Book").mainTexture(), book->textures[2]);
    RunFrames(2, 0.04f);
    EXPECT_EQ(MaterialOf("Book").mainTexture(), book->textures[0]);
    RunFrames(10);  // no textures: nothing to show, nothing breaks
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(EffectTest, FacesTheMainCameraAndMovesBackAndForth) {
    LoadScene(R"({"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [5, 0, 0]},
                 {"name": "Face", "position": [3, 0, 0], "components": [{"type": "LookAtCameraScript"}]},
                 {"name": "Walker", "position": [0.5, 0, 0], "components": [{"type": "MoveAroundScript"}]})");
    auto* walker = engine::GameObject::Find("Walker")->GetComponent<MoveAroundScript>();
    // The end points are object references, set after loading and before any frame runs.
    walker->pointA = engine::GameObject::Find("A")->transform();
    walker->pointB = engine::GameObject::Find("B")->transform();
    RunFrames(2);
    engine::Transform* face = engine::GameObject::Find("Face")->transform();
    const engine::vec3 toCamera = glm::normalize(engine::vec3(0, 0, -10) - face->position());
    EXPECT_GT(glm::dot(face->forward(), toCamera), 0.9999f);
    // Near A it heads for B at 10 units per second, turns there, and comes back.
    engine::Transform* w = walker->transform();
    float furthest = 0, nearestAfter = 10;
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        furthest = std::max(furthest, w->position().x);
        // Recording begins once the walker has passed 4, so its start at 0.5 does not count as the
        // return to A.
        if (furthest > 4.f) nearestAfter = std::min(nearestAfter, w->position().x);
        EXPECT_EQ(w->position().y, 0.f);
    }
    EXPECT_GT(furthest, 4.f);  // turns within a unit of B
    // A frame moves it 10 / 60, about 0.167 units. It turns at the first position within a unit of
    // the end point, so it gets less than 0.167 past 4, and on the way back less than that below
    // 1.
    EXPECT_LT(furthest, 4.2f);
    EXPECT_LT(nearestAfter, 1.f);  // and again within a unit of A
    EXPECT_GT(nearestAfter, 0.8f);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(EffectTest, MissingRendererIsReportedOnceByName) {
    LoadScene(
        R"({"name": "Bare", "components": [{"type": "AlphaAnimationScript", "enableAlphaAnimation": true}]})");
    // Ten frames with a single error show that the missing renderer is not reported again on each
    // update.
    RunFrames(10);
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(LogContains("AlphaAnimationScript on 'Bare'"));
}

}  // namespace
