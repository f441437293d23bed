// Real frames of the XML demo scene at 1280x720 (Legacy2DXmlDemoRenderTest_*.png in the working
// folder): the screen the description builds, half way through the first animation, and the
// toolkit's own screen shot of it.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "legacy2d/TaskMangager.h"
#include "legacy2d/Utils.h"
#include "legacy2d/iPhoneInputMgr.h"
#include "tests/render/Legacy2DRenderSupport.h"
#include "tests/support/RenderSupport.h"

using namespace engine;

namespace {

constexpr int kW = 1280, kH = 720;

using legacy2drender::ExpectNear;
using legacy2drender::Rgb;

std::shared_ptr<Texture> Capture(const std::string& name) {
    return legacy2drender::Capture("Legacy2DXmlDemoRenderTest", name);
}

TEST(Legacy2DXmlDemoRenderTest, TheDescribedScreenAndAMovingAnimation) {
    testsupport::GlEngine gl;
    if (!gl.Start(kW, kH) || RenderBackend::current()->isNull()) GTEST_SKIP() << testsupport::kNoGlContext;
    legacy2d::iPhoneInputMgr::Reset();
    legacy2d::TaskMangager::Reset();
    ASSERT_TRUE(SceneManager::LoadSceneNow("Legacy2DXmlDemo"));
    Engine::RunFrames(2, testsupport::kFrame);

    auto rest = Capture("rest");
    ASSERT_NE(rest, nullptr);
    ExpectNear(rest->GetPixel(100, 466), Rgb(70, 120, 220), "button 1, normal look");
    ExpectNear(rest->GetPixel(100, 376), Rgb(60, 170, 90), "button 2, the push look");
    ExpectNear(rest->GetPixel(100, 106), Rgb(120, 120, 120), "button 5, disabled by enable=\"0\"");
    ExpectNear(rest->GetPixel(468, 478), Rgb(220, 60, 60), "picture 10's star");
    ExpectNear(rest->GetPixel(430, 478), Rgb(250, 230, 120), "picture 10's disc");
    const Rect clock{420, 600, 200, 32};

    Input::MoveMouse({150, 466});
    Input::PressMouseButton(0);
    Input::ReleaseMouseButton(0);
    for (int i = 0; i < 45; ++i) Engine::RunFrames(1, testsupport::kFrame);  // 0.75 s of 1.5
    auto moving = Capture("moving");
    ASSERT_NE(moving, nullptr);
    ExpectNear(moving->GetPixel(355, 470), Rgb(70, 120, 220),
               "button 1, 150 pixels over (right of its caption)");
    ExpectNear(moving->GetPixel(468 + 150, 478), Rgb(220, 60, 60), "picture 10 went with it");
    EXPECT_GT(testsupport::ChangedPixels(*rest, *moving, {80, 440, 140, 52}), 3000)
        << "its old place is bare";
    EXPECT_EQ(testsupport::ChangedPixels(*rest, *moving, {80, 350, 140, 52}), 0) << "button 2 stayed";

    Engine::RunFrames(40, testsupport::kFrame);  // past one second: the clock shows 1
    auto later = Capture("clock");
    EXPECT_GT(testsupport::ChangedPixels(*rest, *later, clock), 20) << "the seconds text changed";

    // The toolkit's screen shot: a 24-bit PNG of the drawn frame in the document folder.
    ASSERT_TRUE(legacy2d::Utils::CreateDocumentSubDir("Avatar"));
    legacy2d::Utils::AvataTakePhotoWin32("demo");
    Engine::RunFrames(1, testsupport::kFrame);
    const auto photo = std::filesystem::path(legacy2d::Utils::SavePath()) / "Avatar" / "demo_photo.png";
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(photo.string().c_str(), &w, &h, &n, 0);
    ASSERT_NE(px, nullptr) << photo;
    EXPECT_EQ(n, 3);
    EXPECT_EQ(w, kW);
    EXPECT_EQ(h, kH);
    // Rows top first: button 2 (never moved) at y 376 from the bottom.
    const unsigned char* at = px + (static_cast<size_t>(kH - 1 - 376) * kW + 100) * 3;
    ExpectNear(Rgb(at[0], at[1], at[2]), Rgb(60, 170, 90), "button 2 in the screen shot");
    stbi_image_free(px);
}

}  // namespace
