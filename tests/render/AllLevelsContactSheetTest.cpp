// One real OpenGL frame of every level of the configuration at its start, in the order of the
// configuration (seven to a row), gathered into AllLevelsContactSheet.png in the working folder.
// Each frame must be drawn (not one flat colour) and no two may look alike: their coarse pictures
// (the frame averaged over a grid of cells) differ pairwise, so a level built like another, or one
// that draws nothing of its own, fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameMode.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"
#include "engine/setup/EngineSetup.h"
#include "screens/UILevel.h"
#include "tests/support/RenderSupport.h"

using namespace engine;

namespace {

constexpr int kW = 640, kH = 360;            // each frame
constexpr int kThumbW = 320, kThumbH = 180;  // its picture on the sheet
constexpr int kColumns = 7;
constexpr int kCellsX = 32, kCellsY = 18;  // the coarse picture

Rotmarch::GameMode ModeOf(int id) {
    if (id >= 3000) return Rotmarch::GameMode::DEFEND;
    if (id >= 2000) return Rotmarch::GameMode::ENDLESS;
    if (id > 1000) return Rotmarch::GameMode::REWARD;
    return Rotmarch::GameMode::NORMAL;
}

// The frame's mean colour over each cell of a kCellsX x kCellsY grid.
std::vector<Color> Coarse(const Texture& t) {
    std::vector<Color> cells(kCellsX * kCellsY, Color(0, 0, 0, 0));
    std::vector<int> counts(cells.size(), 0);
    for (int y = 0; y < t.height(); y += 2)
        for (int x = 0; x < t.width(); x += 2) {
            const int i = (y * kCellsY / t.height()) * kCellsX + x * kCellsX / t.width();
            const Color c = t.GetPixel(x, y);
            cells[i].r += c.r;
            cells[i].g += c.g;
            cells[i].b += c.b;
            ++counts[i];
        }
    for (size_t i = 0; i < cells.size(); ++i)
        if (counts[i]) {
            cells[i].r /= counts[i];
            cells[i].g /= counts[i];
            cells[i].b /= counts[i];
        }
    return cells;
}

// Mean colour distance between two coarse pictures (0: alike, up to 3).
float Difference(const std::vector<Color>& a, const std::vector<Color>& b) {
    float sum = 0.f;
    for (size_t i = 0; i < a.size(); ++i)
        sum += std::fabs(a[i].r - b[i].r) + std::fabs(a[i].g - b[i].g) + std::fabs(a[i].b - b[i].b);
    return sum / static_cast<float>(a.size());
}

// How far the cells of one picture stray from its own mean: 0 for a flat (undrawn) frame.
float Spread(const std::vector<Color>& a) {
    Color mean(0, 0, 0, 0);
    for (const Color& c : a) {
        mean.r += c.r / a.size();
        mean.g += c.g / a.size();
        mean.b += c.b / a.size();
    }
    return Difference(a, std::vector<Color>(a.size(), mean));
}

TEST(AllLevelsContactSheet, EveryLevelDrawsAPictureOfItsOwn) {
    testsupport::GlEngine gl(true);
    if (!gl.Start(kW, kH)) GTEST_SKIP() << testsupport::kNoGlContext;

    Rotmarch::GameApp& app = Rotmarch::GameApp::GetInstance();
    app.Init();
    Rotmarch::DynamicData* run = Rotmarch::DynamicData::Instance();
    ASSERT_NE(run, nullptr);
    run->isInit = true;
    run->teachFinished = true;
    std::vector<int> ids;
    for (const Rotmarch::LevelCfg* cfg : app.GetGameConfig().GetLevelCfgs()) ids.push_back(cfg->levelID);
    ASSERT_EQ(ids.size(), 43u);

    const int rows = (static_cast<int>(ids.size()) + kColumns - 1) / kColumns;
    Texture sheet(kColumns * kThumbW, rows * kThumbH);
    sheet.SetPixels(Color(0, 0, 0, 1));
    std::vector<std::vector<Color>> pictures;
    for (size_t n = 0; n < ids.size(); ++n) {
        const int id = ids[n];
        run->SetGameMode(ModeOf(id));
        run->SelectLevel = id;
        run->targetScene = Rotmarch::UILevel::LevelSceneName(id);
        ASSERT_TRUE(SceneManager::LoadSceneNow(run->targetScene)) << testsupport::CapturedLines();
        Engine::RunFrames(5, testsupport::kFrame);
        auto frame = testsupport::CaptureFrame();
        ASSERT_NE(frame, nullptr) << "level " << id << " drew no frame";
        ASSERT_EQ(frame->width(), kW);
        pictures.push_back(Coarse(*frame));
        EXPECT_GT(Spread(pictures.back()), 0.05f) << "level " << id << " drew one flat colour";
        // Bottom-left origin in both: the first row of levels goes to the top of the sheet.
        const int ox = static_cast<int>(n % kColumns) * kThumbW;
        const int oy = (rows - 1 - static_cast<int>(n / kColumns)) * kThumbH;
        for (int y = 0; y < kThumbH; ++y)
            for (int x = 0; x < kThumbW; ++x)
                sheet.SetPixel(ox + x, oy + y, frame->GetPixel(x * kW / kThumbW, y * kH / kThumbH));
    }

    const auto png = std::filesystem::current_path() / "AllLevelsContactSheet.png";
    const std::vector<uint8_t> bytes = ScreenCapture::EncodeToPNG(sheet);
    ASSERT_FALSE(bytes.empty());
    std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    ASSERT_TRUE(std::filesystem::exists(png));

    float closest = 1e9f;
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b) {
            const float d = Difference(pictures[a], pictures[b]);
            closest = std::min(closest, d);
            EXPECT_GT(d, 0.03f) << "levels " << ids[a] << " and " << ids[b] << " look alike";
        }
    std::printf("[ measure  ] the two most alike levels differ by %.3f\n", closest);
}

}  // namespace
