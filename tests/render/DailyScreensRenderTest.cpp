// Real frames of the daily task, lottery and sign-in screens over the level select at 1280x720
// (DailyScreensRender_*.png in the working folder): the energy bar filled to today's energy with
// the boxes on it and the rows in the list, the reels with their cells inside their frames, and
// the seven day cells with today's cell claimable.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/DailyTaskMgr.h"
#include "core/SignManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "screens/BaseUI.h"
#include "screens/UIMgr.h"
#include "tests/support/RenderSupport.h"

using namespace engine;

namespace {

constexpr int kW = 1280, kH = 720;

bool Near(Color a, Color b, float tolerance = 0.05f) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance &&
           std::abs(a.b - b.b) < tolerance;
}

// Pixels of a screen rectangle that differ from `ground` (what is drawn on it).
int Drawn(const Texture& t, Rect r, Color ground) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x)
            if (x >= 0 && y >= 0 && x < t.width() && y < t.height())
                n += testsupport::PixelDiffers(t.GetPixel(x, y), ground);
    return n;
}

class DailyScreensRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!gl.Start(kW, kH) || RenderBackend::current()->isNull())
            GTEST_SKIP() << testsupport::kNoGlContext;
        ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
        Engine::RunFrames(2, testsupport::kFrame);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));  // a later entry: the level select
        Engine::RunFrames(90, testsupport::kFrame);
        mgr = Rotmarch::UIMgr::Instance();
        ASSERT_NE(mgr, nullptr);
    }
    Rect RectOf(Rotmarch::BaseUI* ui, const std::string& path) const {
        Transform* t = ui->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? testsupport::ScreenRect(t->gameObject()->GetComponent<RectTransform>()) : Rect{};
    }
    static std::shared_ptr<Texture> Capture(const std::string& name) {
        return testsupport::CaptureFrame(std::filesystem::current_path() /
                                         ("DailyScreensRender_" + name + ".png"));
    }

    testsupport::GlEngine gl{true};
    Rotmarch::UIMgr* mgr = nullptr;
};

TEST_F(DailyScreensRenderTest, TheEnergyBarFillsToTodaysEnergyUnderTheBoxesAboveTheTaskRows) {
    Rotmarch::DailyTaskMgr* tasks = Rotmarch::DailyTaskMgr::Instance();
    tasks->AddDailyTaskNum(Rotmarch::DailyTask::BUY_GUN, 1, false);
    tasks->AddDailyTaskNum(Rotmarch::DailyTask::SHARE_GAME, 1, false);  // 40 of 100
    auto* daily = mgr->ShowUI(Rotmarch::UIPage::UIDaily, {});
    ASSERT_NE(daily, nullptr);
    Engine::RunFrames(2, testsupport::kFrame);
    const auto shot = Capture("daily");
    ASSERT_NE(shot, nullptr);

    const Rect bar = RectOf(daily, "Panel/EnergyRow/Bar");
    const int y = int(bar.y + bar.height / 2);
    const Color fill{0.95f, 0.6f, 0.15f, 1}, back{0.08f, 0.09f, 0.12f, 1};
    EXPECT_TRUE(Near(shot->GetPixel(int(bar.x + bar.width * 0.1f), y), fill)) << "filled at 10%";
    EXPECT_TRUE(Near(shot->GetPixel(int(bar.x + bar.width * 0.35f), y), fill)) << "filled at 35%";
    EXPECT_TRUE(Near(shot->GetPixel(int(bar.x + bar.width * 0.45f), y), back)) << "empty at 45%";
    EXPECT_TRUE(Near(shot->GetPixel(int(bar.x + bar.width * 0.9f), y), back)) << "empty at 90%";

    // The five boxes side by side, left to right, each with its picture and amounts drawn.
    float lastX = -1;
    const Color card{0.2f, 0.22f, 0.28f, 1};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const Rect box = RectOf(daily, "Panel/Boxes/Box" + std::to_string(i));
        EXPECT_GT(box.x, lastX);
        lastX = box.x + box.width;
        EXPECT_GT(Drawn(*shot, {box.x + 8, box.y + 8, box.width - 16, box.height * 0.45f}, card), 400);
    }
    // The top rows of the list show inside its view, their go buttons green.
    const Rect go = RectOf(daily, "Panel/List/Viewport/Content/NORMAL_LEVEL/GoButton");
    EXPECT_TRUE(Near(shot->GetPixel(int(go.x + 6), int(go.y + 6)), {0.2f, 0.6f, 0.3f, 1}));
    const Rect name = RectOf(daily, "Panel/List/Viewport/Content/NORMAL_LEVEL/Name");
    EXPECT_GT(Drawn(*shot, name, {0.27f, 0.3f, 0.37f, 1}), 150) << "the task's name";
    // A row scrolled out of the view is not drawn below it.
    const Rect view = RectOf(daily, "Panel/List/Viewport");
    const Rect hidden = RectOf(daily, "Panel/List/Viewport/Content/BUY_GUN");
    ASSERT_LT(hidden.y + hidden.height, view.y);
    EXPECT_EQ(testsupport::CapturedLines(), "");
}

TEST_F(DailyScreensRenderTest, ThreeReelsShowTheirCellsInsideTheirFramesWithTheirButtonsBelow) {
    auto* lottery = mgr->ShowUI(Rotmarch::UIPage::UILottery, {});
    ASSERT_NE(lottery, nullptr);
    Engine::RunFrames(40, testsupport::kFrame);  // the lights have blinked
    const auto shot = Capture("lottery");
    ASSERT_NE(shot, nullptr);
    const Color gold{1, 0.85f, 0.3f, 1};
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const Rect reel = RectOf(lottery, "Panel/Reels/Reel" + std::to_string(s));
        const Rect frame = RectOf(lottery, "Panel/Frames/Frame" + std::to_string(s));
        EXPECT_TRUE(Near(shot->GetPixel(int(frame.x + 3), int(frame.y + frame.height / 2)), gold)) << "frame";
        // Three cells show, each with a picture and its amount; nothing of the reel spills outside.
        EXPECT_GT(Drawn(*shot, {reel.x + 10, reel.y + reel.height / 3, reel.width - 20, reel.height / 3},
                        {0.2f, 0.22f, 0.28f, 1}),
                  800);
        const Rect above{reel.x, frame.y + frame.height + 2, reel.width, 8};
        EXPECT_EQ(Drawn(*shot, above, {0.12f, 0.13f, 0.16f, 1}), 0) << "cells beyond the top stay hidden";
        const Rect free = RectOf(lottery, "Panel/Buttons/Free" + std::to_string(s));
        EXPECT_TRUE(Near(shot->GetPixel(int(free.x + 4), int(free.y + 4)), {0.2f, 0.6f, 0.3f, 1}));
    }
    EXPECT_EQ(testsupport::CapturedLines(), "");
}

TEST_F(DailyScreensRenderTest, SevenDayCellsWithTodayClaimableAndNoWayOutYet) {
    auto* sign = mgr->ShowUI(Rotmarch::UIPage::UISign, {});
    ASSERT_NE(sign, nullptr);
    ASSERT_EQ(Rotmarch::SignManager::Instance().ClaimableIndex(), 0);
    Engine::RunFrames(2, testsupport::kFrame);
    const auto shot = Capture("sign");
    ASSERT_NE(shot, nullptr);
    float lastX = -1;
    for (int d = 1; d <= 7; ++d) {
        SCOPED_TRACE(d);
        const Rect cell = RectOf(sign, "Panel/Days/Day" + std::to_string(d));
        EXPECT_GT(cell.x, lastX);
        lastX = cell.x + cell.width;
        EXPECT_GT(
            Drawn(*shot, {cell.x + 10, cell.y + cell.height * 0.35f, cell.width - 20, cell.height * 0.5f},
                  {0.27f, 0.3f, 0.37f, 1}),
            600)
            << "its day, reward and amount";
    }
    // Today's cell carries the claimable look (orange) and its gold outline; a later one waits.
    const Rect today = RectOf(sign, "Panel/Days/Day1/Button");
    EXPECT_TRUE(Near(shot->GetPixel(int(today.x + 4), int(today.y + 4)), {0.95f, 0.6f, 0.1f, 1}));
    const Rect first = RectOf(sign, "Panel/Days/Day1");
    EXPECT_TRUE(Near(shot->GetPixel(int(first.x - 2), int(first.y + first.height / 2)), {1, 0.85f, 0.3f, 1}));
    const Rect later = RectOf(sign, "Panel/Days/Day2/Button");
    EXPECT_FALSE(Near(shot->GetPixel(int(later.x + 4), int(later.y + 4)), {0.95f, 0.6f, 0.1f, 1}));
    const Rect close = RectOf(sign, "Panel/CloseButton");
    EXPECT_TRUE(Near(shot->GetPixel(int(close.x + 4), int(close.y + 4)), {0.12f, 0.13f, 0.16f, 1}))
        << "no close button while today's claim waits";
    EXPECT_EQ(testsupport::CapturedLines(), "");
}

}  // namespace
