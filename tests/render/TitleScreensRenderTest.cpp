// Real frames of the menu scene's title and of the settings over it (PNGs in the build folder):
// the logo, the start button and the buttons are drawn where the template puts them, and the
// settings' panel covers the dimmed title with its slider at the stored turn speed.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/ResourceConfigScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "screens/UICover.h"
#include "screens/UIMgr.h"
#include "screens/UISetting.h"
#include "tests/support/RenderSupport.h"
#include "tests/support/UiSupport.h"

namespace {

using namespace Rotmarch;
using engine::Color;

using testsupport::PixelAt;
using testsupport::PointOf;

// Draws the title, the settings over it and a sheet of menu pictures in a real 1280 by 720 window,
// then checks pixels of the captured frames. Both tests start the engine through GlEngine, load
// the Main scene and run a few frames before looking at anything. PointOf turns a named element
// and a fraction of its size into a window point, PixelAt reads the colour there, and this helper
// compares it with a default tolerance wide enough for small shading differences. Each test ends
// by requiring that no log lines were captured.
void ExpectColor(Color got, Color want, const std::string& what, float tolerance = 0.06f) {
    testsupport::ExpectColor(got, want, what, tolerance);
}

TEST(TitleScreensRenderTest, TitleAndTheSettingsOverItAreDrawnAsLaidOut) {
    testsupport::GlEngine gl(true);
    // The backend is only asked about after a successful start, because the second test is not
    // evaluated when Start fails.
    if (!gl.Start(1280, 720) || engine::RenderBackend::current()->isNull())
        GTEST_SKIP() << testsupport::kNoGlContext;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    engine::Engine::RunFrames(3, testsupport::kFrame);
    auto* cover = dynamic_cast<UICover*>(UIMgr::Instance()->GetUI(UIPage::UICover));
    ASSERT_NE(cover, nullptr);

    auto title =
        testsupport::CaptureFrame(std::filesystem::current_path() / "TitleScreensRenderTest_title.png");
    ASSERT_NE(title, nullptr);
    const Color orange{0.9f, 0.5f, 0.15f, 1}, grey{0.35f, 0.35f, 0.4f, 1}, logo{0.62f, 0.08f, 0.07f, 1};
    const Color background{0.11f, 0.13f, 0.17f, 1};
    // Near the edges of each element (the logo above its name), away from the words.
    ExpectColor(PixelAt(*title, PointOf(cover, "StartButton", 0.05f, 0.5f)), orange, "start button");
    ExpectColor(PixelAt(*title, PointOf(cover, "Logo", 0.5f, 0.85f)), logo, "logo");
    ExpectColor(PixelAt(*title, PointOf(cover, "SettingButton", 0.05f, 0.5f)), grey, "settings button");
    ExpectColor(PixelAt(*title, PointOf(cover, "AchieveButton", 0.05f, 0.5f)), grey, "achievements button");
    ExpectColor(title->GetPixel(title->width() / 4, title->height() / 4), background, "bare background");
    // The logo's words: light pixels in its middle.
    int light = 0;
    // Some 41 samples across the logo's middle. Letters have gaps, so no single point is sure to
    // hit one; more than five light samples are enough.
    for (float fx = 0.3f; fx <= 0.7f; fx += 0.01f) {
        const Color c = PixelAt(*title, PointOf(cover, "Logo", fx, 0.5f));
        light += c.r > 0.8f && c.g > 0.6f;
    }
    EXPECT_GT(light, 5) << "the name is written on the logo";

    // Set before the settings open, so the slider shows it from its first frame: (35 - 5) / (45 -
    // 5) = 0.75.
    GameApp::GetInstance().GetGameState().cameraSwingSpeed = 35.f;  // 3/4 of 5..45
    cover->OnclickSetting();
    auto* settings = dynamic_cast<UISetting*>(UIMgr::Instance()->GetUI(UIPage::UISetting));
    ASSERT_NE(settings, nullptr);
    engine::Engine::RunFrames(1, testsupport::kFrame);
    auto shot =
        testsupport::CaptureFrame(std::filesystem::current_path() / "TitleScreensRenderTest_settings.png");
    ASSERT_NE(shot, nullptr);
    const Color panel{0.12f, 0.13f, 0.16f, 1}, gold{1, 0.85f, 0.3f, 1};
    ExpectColor(PixelAt(*shot, PointOf(settings, "Panel", 0.03f, 0.5f)), panel, "panel");
    // The same point of the title that was plain grey in the first picture. The grey's channels
    // add up to 1.1, so the dimmed sum must be below 0.55.
    const Color dimmed = PixelAt(*shot, PointOf(cover, "SettingButton", 0.05f, 0.5f));
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, (grey.r + grey.g + grey.b) * 0.5f) << "the title is dimmed";
    // The fill reaches three quarters of the track and no further.
    const std::string track = "Panel/Slider1Row/Slider1/FillArea";
    // The two samples bracket the expected end at 0.75: gold at 0.6, and at 0.9 a red channel well
    // below gold's 1. A fill ending anywhere between them passes.
    ExpectColor(PixelAt(*shot, PointOf(settings, track, 0.6f, 0.5f)), gold, "turn-speed fill", 0.1f);
    EXPECT_LT(PixelAt(*shot, PointOf(settings, track, 0.9f, 0.5f)).r, 0.5f) << "past the value";
    ExpectColor(PixelAt(*shot, PointOf(settings, "Panel/OkButton", 0.05f, 0.5f)), {0.2f, 0.6f, 0.3f, 1},
                "OK");
    EXPECT_EQ(testsupport::CapturedLines(), "");
}

// Every menu picture on one sheet, each at its own aspect (TitleScreensRenderTest_sprites.png):
// none is missing (magenta), and the price icons are drawn pictures of their colour.
TEST(TitleScreensRenderTest, EveryMenuPictureOnOneSheet) {
    testsupport::GlEngine gl(true);
    if (!gl.Start(1280, 720) || engine::RenderBackend::current()->isNull())
        GTEST_SKIP() << testsupport::kNoGlContext;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    engine::Engine::RunFrames(2, testsupport::kFrame);
    ResourceConfigScript* registry = ResourceConfigScript::Instance();
    ASSERT_NE(registry, nullptr);
    // Coin and diamond must stay first, because the colour checks at the end address them as cells
    // 0 and 1.
    std::vector<std::shared_ptr<engine::Sprite>> sprites = {registry->coinIcon, registry->diamondIcon};
    for (const char* name : {"menu/point_on", "menu/point_off", "menu/tab_on", "menu/tab_off",
                             "menu/title_logo", "menu/loading"})
        sprites.push_back(engine::Resources::Load<engine::Sprite>(name));
    // Eight names, from menu/mode_btn_0_on to menu/mode_btn_3_off.
    for (int i = 0; i < 4; ++i)
        for (const char* state : {"_on", "_off"})
            sprites.push_back(
                engine::Resources::Load<engine::Sprite>("menu/mode_btn_" + std::to_string(i) + state));
    for (const auto* table : {&registry->arenaRankIcon, &registry->modelIcon})
        sprites.insert(sprites.end(), table->begin(), table->end());
    sprites.insert(sprites.end(), registry->gunIcon.begin(), registry->gunIcon.end());
    sprites.insert(sprites.end(), registry->gunTypeSprite.begin(), registry->gunTypeSprite.end());
    // The sheet has 1280 / 160 = 8 columns and 720 / 90 = 8 rows. A 65th picture would be centred
    // at y -45, off the frame, and would escape the magenta count.
    ASSERT_LE(sprites.size(), 64u);

    engine::Canvas* sheet = testsupport::MakeCanvas("Sheet", 20, false);
    // Anchored to all four corners with no extra size, so it fills the canvas and hides the title;
    // only the sheet's pictures are left to count.
    engine::RectTransform* back =
        testsupport::MakeRect(sheet->transform(), "Back", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    back->gameObject()->AddComponent<engine::Image>()->color = {0.3f, 0.32f, 0.36f, 1};
    const engine::vec2 cell{160, 90};
    std::vector<engine::RectTransform*> cells;
    for (size_t i = 0; i < sprites.size(); ++i) {
        // A failed load gives null here and is reported by its index before nativeSize is called
        // on it.
        ASSERT_NE(sprites[i], nullptr) << i;
        const engine::vec2 native = sprites[i]->nativeSize();
        // Fits the picture into 150 by 80, leaving a margin in its cell, and keeps its aspect. The
        // 1 stops small pictures from being enlarged. A 300 by 100 picture gets min(0.5, 0.8, 1) =
        // 0.5 and is drawn at 150 by 50.
        const float scale = std::min({150.f / native.x, 80.f / native.y, 1.f});
        // Cells fill left to right from the top row, while canvas y grows upwards, hence the
        // subtraction. Picture 9 is in column 1 of row 1, centred at (240, 585).
        const engine::vec2 at{(static_cast<float>(i % 8) + 0.5f) * cell.x,
                              720.f - (static_cast<float>(i / 8) + 0.5f) * cell.y};
        engine::RectTransform* r =
            testsupport::MakeRect(sheet->transform(), "Cell", at, native * scale, {0, 0}, {0, 0});
        r->gameObject()->AddComponent<engine::Image>()->sprite = sprites[i];
        // Pushed in the same order as sprites, so one index serves both lists.
        cells.push_back(r);
    }
    engine::Engine::RunFrames(1, testsupport::kFrame);
    auto shot =
        testsupport::CaptureFrame(std::filesystem::current_path() / "TitleScreensRenderTest_sprites.png");
    ASSERT_NE(shot, nullptr);
    int magenta = 0;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x) {
            const Color c = shot->GetPixel(x, y);
            // Strong red and blue with almost no green. The whole frame is scanned, so a single
            // such pixel in any cell fails the test.
            magenta += c.r > 0.9f && c.g < 0.1f && c.b > 0.9f;
        }
    EXPECT_EQ(magenta, 0) << "a picture is missing";
    auto middle = [&](size_t i) {
        engine::vec2 c[4];
        // Corners 0 and 2 are diagonal opposites, so their average is the cell's centre, which is
        // then turned from canvas to window coordinates.
        cells[i]->GetCornersIn(sheet->transform(), c);
        return PixelAt(*shot, sheet->CanvasToScreen((c[0] + c[2]) * 0.5f));
    };
    const Color coin = middle(0), diamond = middle(1);
    // Compares channels with each other and not with a fixed colour, so the icon's shading may
    // vary as long as red clearly outweighs blue.
    EXPECT_GT(coin.r, coin.b + 0.4f) << "a gold coin";
    EXPECT_GT(diamond.b, diamond.r + 0.3f) << "a blue diamond";
    EXPECT_EQ(testsupport::CapturedLines(), "");
}

}  // namespace
