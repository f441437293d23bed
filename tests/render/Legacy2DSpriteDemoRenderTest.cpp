// Real frames of the sprite world demo at 1280x720 (Legacy2DSpriteDemoRenderTest_*.png in the
// working folder): every sprite drawn where the world places it, the star on its gear, and a
// click tinting the picked sprite and naming it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "legacy2d/Sprite2D.h"
#include "legacy2d/demo/SpriteWorldDemo.h"
#include "tests/render/Legacy2DRenderSupport.h"
#include "tests/support/RenderSupport.h"

using namespace engine;

namespace {

// Loads the sprite world scene in a real GL context and reads captured pixels at points asked from
// the sprites, so the checks follow the moving world instead of fixed coordinates. Three frames
// are used: an early one, one after 60 more frames, and one after a click on the crate. Positions
// belonging to a frame are read after its capture, because capturing draws the next frame and the
// sprites move in it.
constexpr int kW = 1280, kH = 720;

using legacy2drender::ExpectNear;
using legacy2drender::Rgb;

std::shared_ptr<Texture> Capture(const std::string& name) {
    return legacy2drender::Capture("Legacy2DSpriteDemoRenderTest", name);
}

// World positions serve directly as pixels, so one world unit must equal one pixel at this window
// size. The fraction is dropped: x 100.7 reads column 100.
Color At(const Texture& shot, vec2 world) {
    return shot.GetPixel(int(world.x), int(world.y));
}

TEST(Legacy2DSpriteDemoRenderTest, SpritesWhereTheWorldPutsThemAndAPickTints) {
    testsupport::GlEngine gl;
    if (!gl.Start(kW, kH) || RenderBackend::current()->isNull()) GTEST_SKIP() << testsupport::kNoGlContext;
    ASSERT_TRUE(SceneManager::LoadSceneNow("Legacy2DSpriteDemo"));
    Engine::RunFrames(2, testsupport::kFrame);
    auto* demo = FindObjectOfType<legacy2d::SpriteWorldDemo>();
    ASSERT_NE(demo, nullptr);
    // Looks the sprite up at each call, so the result is its position at that moment. A missing
    // sprite records a failure and yields the origin, which lets the remaining checks run.
    auto where = [&](const char* name) {
        legacy2d::Sprite2D* s = demo->sprite(name);
        EXPECT_NE(s, nullptr) << name;
        return s ? s->WorldPosition() : vec2(0);
    };

    auto first = Capture("first");
    ASSERT_NE(first, nullptr);
    const vec2 ball = where("ball"), gear = where("gear");
    const Color ground = Rgb(26, 31, 41);  // 0.10, 0.12, 0.16
    ExpectNear(first->GetPixel(2, 2), ground, "backdrop, bottom left");
    ExpectNear(first->GetPixel(kW - 1, kH - 1), ground, "backdrop, top right: no edge left bare");
    ExpectNear(At(*first, ball), Rgb(70, 120, 220), "the ball");
    ExpectNear(At(*first, where("crate")), Rgb(110, 70, 30), "the crate's cross");
    // White multiplied by a tint gives the tint itself: 0.35, 0.75, 0.45 comes out as 89, 191,
    // 115.
    ExpectNear(At(*first, where("bar")), Rgb(89, 191, 115), "the bar: the white panel tinted");
    ExpectNear(At(*first, gear), Rgb(150, 90, 30), "the gear's hub");
    ExpectNear(At(*first, gear + vec2(0, 100)), Rgb(220, 60, 60), "the star, 100 above its gear");
    ExpectNear(At(*first, where("walker")), Rgb(60, 170, 90), "the walking creature");

    // A second later everything moved on.
    Engine::RunFrames(60, testsupport::kFrame);
    auto later = Capture("later");
    ASSERT_NE(later, nullptr);
    EXPECT_GT(testsupport::ChangedPixelsAround(*first, *later, {ball.x, ball.y, 0}, 30), 1500)
        << "the ball left its old place";
    const vec2 gearNow = where("gear");
    // Without real movement of the gear, the star check below would pass on the old picture.
    EXPECT_GT(gearNow.x, gear.x + 50);
    ExpectNear(At(*later, gearNow + vec2(0, 100)), Rgb(220, 60, 60), "the star went with the gear");

    // A real click on the crate (alone by now): it is tinted and named.
    Input::MoveMouse(where("crate") + demo->sprite("crate")->Velocity() * testsupport::kFrame);
    // Press and release arrive with no frame between them, so the frame drawn by the capture
    // handles both. The mouse was therefore aimed one frame ahead, at position plus velocity times
    // frame time.
    Input::PressMouseButton(0);
    Input::ReleaseMouseButton(0);
    auto picked = Capture("picked");
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(demo->picked(), "crate");
    // The bare cross is 110, 70, 30; factors 1, 0.8 and 0.3 turn it into 110, 56, 9.
    ExpectNear(At(*picked, where("crate")), Rgb(110, 56, 9), "the crate's cross under the tint");
    EXPECT_GT(testsupport::ChangedPixels(*later, *picked, {40, 596, 400, 34}), 100) << "the picked label";
    EXPECT_EQ(testsupport::CapturedLines(), "");
}

}  // namespace
