// Real OpenGL frames of the menu with its popups: the reward popup's three tiles side by side over
// the dimmed title, and the shortfall prompt with its message and buttons (PopupRender*.png in the
// working folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameApp.h"
#include "core/TipType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "screens/BaseUI.h"
#include "screens/UIMgr.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RenderSupport.h"

using namespace engine;

namespace {

using testsupport::ScreenRect;

// Opens popups over the menu scene through the UI manager and judges them by their pixels. The
// fixture starts GL and loads the menu, then a test opens its popup, runs two frames and captures.
// Places to sample come from the live rectangles of the popup's own elements, so the checks follow
// the layout. Flat background colours are the reference: one helper tells whether a spot still has
// that colour, another counts the pixels that differ from it.
constexpr int kW = 1280, kH = 720;

// The cast drops the fraction, so a point at 12.7 reads column 12.
Color At(const Texture& t, vec2 p) {
    return t.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

// Each colour channel must differ by less than the tolerance, and alpha is ignored. The default
// 0.04 is about 10 steps of 255.
bool Near(Color a, Color b, float tolerance = 0.04f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

// Pixels of a rectangle far from the colour `ground` (what is drawn on it: text, icons).
int Drawn(const Texture& t, Rect r, Color ground) {
    // Both edges are cut to whole pixels and the far one is left out: x 10.5 with width 3 covers
    // columns 10 to 12. An empty rectangle counts 0.
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x)
            n += testsupport::PixelDiffers(t.GetPixel(x, y), ground);
    return n;
}

// The path starts at the popup's own transform, not at the scene root; a path that is not found
// gives null.
RectTransform* RectAt(Rotmarch::BaseUI* ui, const std::string& path) {
    Transform* t = ui->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
}

class PopupRenderTest : public ::testing::Test {
protected:
    // A skip or a failed assert here keeps the test body from running, so the tests can use the
    // manager without checking it again.
    void SetUp() override {
        if (!gl.Start(kW, kH) || RenderBackend::current()->isNull())
            GTEST_SKIP() << testsupport::kNoGlContext;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
        Engine::RunFrames(90, testsupport::kFrame);  // past the fade-in
        mgr = Rotmarch::UIMgr::Instance();
        ASSERT_NE(mgr, nullptr);
    }
    static std::filesystem::path Png(const char* name) { return std::filesystem::current_path() / name; }

    testsupport::GlEngine gl{true};
    Rotmarch::UIMgr* mgr = nullptr;
};

TEST_F(PopupRenderTest, RewardPopupShowsItsThreeTilesSideBySideOverTheDimmedMenu) {
    // Must be taken before the popup opens, as it supplies the undimmed brightness for the
    // comparison below.
    const auto before = testsupport::CaptureFrame();
    ASSERT_NE(before, nullptr);
    mgr->ShowUIGetReward(100, 5, "M4");
    auto* popup = mgr->GetUI(Rotmarch::UIPage::UIGetReward);
    ASSERT_NE(popup, nullptr);
    Engine::RunFrames(2, testsupport::kFrame);
    const auto shot = testsupport::CaptureFrame(Png("PopupRenderReward.png"));
    ASSERT_NE(shot, nullptr);

    // The menu around the panel is dimmed, not hidden.
    const Color plain = before->GetPixel(20, 20), dimmed = shot->GetPixel(20, 20);
    // Compares the channel sums: a menu pixel adding up to 1.5 must fall below 0.9 yet stay above
    // zero, so that the menu still shows through.
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0.6f * (plain.r + plain.g + plain.b));
    EXPECT_GT(dimmed.r + dimmed.g + dimmed.b, 0.f);

    const Color card{0.27f, 0.3f, 0.37f, 1};
    // Holds the right edge of the previous tile. The start of -1 lets the first tile sit at 0;
    // after a tile at 300 with width 200, the next must begin beyond 500.
    float lastX = -1;
    for (const char* tile : {"Panel/CashItem", "Panel/DiaItem", "Panel/GunItem"}) {
        SCOPED_TRACE(tile);
        const Rect r = ScreenRect(RectAt(popup, tile));
        ASSERT_GT(r.width, 100.f);
        EXPECT_GT(r.x, lastX) << "left to right, apart";
        lastX = r.x + r.width;
        // The tile's card just inside its left edge, its picture and its value drawn on it.
        EXPECT_TRUE(Near(At(*shot, {r.x + 6, r.y + r.height * 0.5f}), card));
        // Y runs upwards, so this is the upper part of the tile: for a height of 200, from 110 to
        // 190. The value is sought in the strip 20 to 60 above the bottom edge. The inset of 10 at
        // the sides leaves out the card's border.
        EXPECT_GT(Drawn(*shot, {r.x + 10, r.y + r.height * 0.55f, r.width - 20, r.height * 0.4f}, card), 200)
            << "its picture";
        EXPECT_GT(Drawn(*shot, {r.x + 10, r.y + 20, r.width - 20, 40}, card), 100) << "its value";
    }
    const Rect get = ScreenRect(RectAt(popup, "Panel/GetButton"));
    EXPECT_TRUE(Near(At(*shot, {get.x + 6, get.y + 6}), {0.2f, 0.6f, 0.3f, 1}));
    EXPECT_EQ(testsupport::CapturedLines(), "");
}

TEST_F(PopupRenderTest, ShortfallPromptShowsItsMessageAndTwoButtons) {
    // The tip type travels as a plain integer in the popup's parameter list, and the cash case is
    // the one whose message is measured below.
    auto* prompt = mgr->ShowUI(Rotmarch::UIPage::UINeedBuy, {static_cast<int>(Rotmarch::TipType::CASH)});
    ASSERT_NE(prompt, nullptr);
    Engine::RunFrames(2, testsupport::kFrame);
    const auto shot = testsupport::CaptureFrame(Png("PopupRenderShortfall.png"));
    ASSERT_NE(shot, nullptr);
    const Color panel{0.12f, 0.13f, 0.16f, 1};
    const Rect p = ScreenRect(RectAt(prompt, "Panel"));
    EXPECT_TRUE(Near(At(*shot, {p.x + 8, p.y + p.height * 0.5f}), panel));
    const Rect message = ScreenRect(RectAt(prompt, "Panel/CashTip"));
    EXPECT_GT(Drawn(*shot, message, panel), 500) << "the message is drawn";
    for (const char* b : {"Panel/Button1", "Panel/Button2"}) {
        SCOPED_TRACE(b);
        const Rect r = ScreenRect(RectAt(prompt, b));
        // The button's own corner serves as the background for counting its label, so no button
        // colour is fixed here. It only has to differ from the panel.
        const Color ground = At(*shot, {r.x + 4, r.y + 4});
        EXPECT_FALSE(Near(ground, panel)) << "the button is drawn";
        EXPECT_GT(Drawn(*shot, {r.x + 10, r.y + 10, r.width - 20, r.height - 20}, ground), 100)
            << "its label";
    }
    EXPECT_EQ(testsupport::CapturedLines(), "");
}

TEST_F(PopupRenderTest, FloatingMessageIsDrawnOverTheScreens) {
    // A popup is already open in the reference frame, so the difference measured later is the
    // message alone, drawn over that popup.
    mgr->ShowUIGetReward(0, 5, "");
    Engine::RunFrames(2, testsupport::kFrame);
    const auto before = testsupport::CaptureFrame();
    ASSERT_NE(before, nullptr);
    Rotmarch::GameApp::GetInstance().ShowTip("获得物品:ID=1001,数量=10");
    // No frame runs between the call and this search, so the message object has to exist as soon
    // as the call returns.
    engine::GameObject* tip = engine::GameObject::Find("FlagTextPanel");
    ASSERT_NE(tip, nullptr);
    Engine::RunFrames(2, testsupport::kFrame);
    const auto shot = testsupport::CaptureFrame(Png("PopupRenderFloatingMessage.png"));
    ASSERT_NE(shot, nullptr);
    const Rect r =
        ScreenRect(tip->transform()->Find("Panel/Text")->gameObject()->GetComponent<RectTransform>());
    EXPECT_GT(testsupport::ChangedPixels(*before, *shot, r), 1000) << "the message and its strip are seen";
    EXPECT_EQ(testsupport::CapturedLines(), "");
}

}  // namespace
