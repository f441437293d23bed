// Real frames of the 2D toolkit's demo scene at 1280x720 (Legacy2DDemoRenderTest_*.png in the
// working folder): the panel at rest, then with the click button held and the joystick's knob
// pushed out, the events written in the text block.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "legacy2d/iPhoneInputMgr.h"
#include "tests/render/Legacy2DRenderSupport.h"
#include "tests/support/RenderSupport.h"

using namespace engine;

namespace {

constexpr int kW = 1280, kH = 720;

using legacy2drender::ExpectNear;
using legacy2drender::Rgb;

std::shared_ptr<Texture> Capture(const std::string& name) {
    return legacy2drender::Capture("Legacy2DDemoRenderTest", name);
}

TEST(Legacy2DDemoRenderTest, PanelLooksTextAndPressedStates) {
    testsupport::GlEngine gl;
    if (!gl.Start(kW, kH) || RenderBackend::current()->isNull()) GTEST_SKIP() << testsupport::kNoGlContext;
    legacy2d::iPhoneInputMgr::Reset();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Legacy2DDemo"));
    Engine::RunFrames(2, testsupport::kFrame);

    auto rest = Capture("rest");
    ASSERT_NE(rest, nullptr);
    const Color backdrop = Rgb(31, 33, 43);  // 0.12, 0.13, 0.17
    ExpectNear(rest->GetPixel(2, 2), backdrop, "backdrop, bottom left");
    ExpectNear(rest->GetPixel(kW - 1, kH - 1), backdrop, "backdrop, top right: no column left uncovered");
    ExpectNear(rest->GetPixel(70, 566), Rgb(70, 120, 220), "click button, normal look");
    ExpectNear(rest->GetPixel(110, 446), Rgb(120, 120, 120), "disabled button");
    ExpectNear(rest->GetPixel(648, 566), Rgb(220, 60, 60), "the image's star");
    ExpectNear(rest->GetPixel(120, 140), Rgb(70, 120, 220), "joystick knob in the middle");
    const Rect log{880, 40, 360, 560};

    Input::MoveMouse({70, 566});
    Input::PressMouseButton(0);
    Engine::RunFrames(2, testsupport::kFrame);
    auto held = Capture("click_held");
    ExpectNear(held->GetPixel(70, 566), Rgb(140, 185, 255), "pressed look");
    ExpectNear(held->GetPixel(110, 566), Rgb(255, 255, 255), "hover sprite over the pressed look");
    Input::ReleaseMouseButton(0);
    Engine::RunFrames(1, testsupport::kFrame);  // released on the button: a click
    Input::MoveMouse({120, 140});
    Engine::RunFrames(2, testsupport::kFrame);
    Input::PressMouseButton(0);
    Engine::RunFrames(1, testsupport::kFrame);
    Input::MoveMouse({220, 140});  // far right: held at 60 pixels
    Engine::RunFrames(2, testsupport::kFrame);
    auto pushed = Capture("joystick_pushed");
    ExpectNear(pushed->GetPixel(180, 140), Rgb(140, 185, 255), "knob 60 pixels out, pressed");
    const float a = 160 / 255.f;  // the base's middle is see-through
    ExpectNear(pushed->GetPixel(120, 140),
               {backdrop.r * (1 - a) + 60 / 255.f * a, backdrop.g * (1 - a) + 60 / 255.f * a,
                backdrop.b * (1 - a) + 80 / 255.f * a},
               "the base's middle uncovered, blended over the backdrop");
    // The events are written in glyphs: the text block changed, the rest of the panel did not.
    EXPECT_GT(testsupport::ChangedPixels(*rest, *pushed, log), 300);
    EXPECT_EQ(testsupport::ChangedPixels(*rest, *pushed, {700, 300, 150, 120}), 0);
    Input::ReleaseMouseButton(0);
    Engine::RunFrames(1, testsupport::kFrame);
}

}  // namespace
