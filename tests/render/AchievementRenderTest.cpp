// Real frames of the achievement list over the title (PNGs in the build folder): with a few rows
// (a reward waiting, a tier half done, a kind finished) the claim button, the bars, the stars and
// the finished marker are drawn where the row puts them; the shipped empty list shows its notice.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/AchievementGroup.h"
#include "core/AchievementInfoManager.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/AchievementPanel.h"
#include "screens/AchievementUIItem.h"
#include "screens/UICover.h"
#include "screens/UIMgr.h"
#include "tests/support/RenderSupport.h"

namespace {

using namespace Rotmarch;
using engine::Color;

using testsupport::PixelAt;
using testsupport::PointOf;

// Supplies the tolerance used by nearly all the checks here; the full bar alone asks for a wider
// one.
void ExpectColor(Color got, Color want, const std::string& what, float tolerance = 0.08f) {
    testsupport::ExpectColor(got, want, what, tolerance);
}

// The menu's first entry, then the title's achievement button; `before` runs in between.
AchievementPanel* OpenOverTheTitle(const std::function<void()>& before = {}) {
    // Any step that fails gives null, which the tests check before going on. The callback runs
    // once the title is up but before the panel opens, so the rows are filled from the state it
    // leaves; the last frame then lets the panel appear.
    if (!engine::SceneManager::LoadSceneNow("Main")) return nullptr;
    engine::Engine::RunFrames(3, testsupport::kFrame);
    if (before) before();
    auto* cover = dynamic_cast<UICover*>(UIMgr::Instance()->GetUI(UIPage::UICover));
    if (!cover) return nullptr;
    cover->OnAchieveClick();
    engine::Engine::RunFrames(1, testsupport::kFrame);
    return dynamic_cast<AchievementPanel*>(UIMgr::Instance()->GetUI(UIPage::UIAchievementPanel));
}

// Rows are the grid's children in the order of the records. An index past the end, or a child that
// is no achievement row, gives null.
AchievementUIItem* Row(AchievementPanel* panel, int i) {
    engine::Transform* grid = panel->gridRect->transform();
    return i < grid->childCount() ? grid->GetChild(i)->gameObject()->GetComponent<AchievementUIItem>()
                                  : nullptr;
}

TEST(AchievementRenderTest, RowsAreDrawnAsLaidOut) {
    testsupport::GlEngine gl(true);
    // The backend is asked for only once the engine has started. A null backend draws no pixels to
    // compare, so the test is skipped rather than failed.
    if (!gl.Start(1280, 720) || engine::RenderBackend::current()->isNull())
        GTEST_SKIP() << testsupport::kNoGlContext;
    // Set before the scene is loaded, so the list is filled from these records: one for each state
    // a row can show.
    AchievementInfoManager::SetRecordLoader([] {
        return std::vector<AchievementInfo>{
            {AchievementType::Achievement_GetCoin, "小富翁", "拥有 {0} 金币", {{100, "Coin_100,Diamond_5"}}},
            {AchievementType::Achievement_KillZombie,
             "僵尸猎人",
             "累计击杀 {0} 只僵尸",
             {{10, "Coin_50"}, {100, "Coin_200"}, {500, "Diamond_10"}}},
            {AchievementType::Achievement_OwnGuns, "军火库", "拥有 {0} 把枪", {{1, "Coin_1"}, {2, "Coin_2"}}},
        };
    });
    // The stored number is the tier counted from zero, so 1 means the goal of 100 kills and the II
    // in the row's title. The coin row has nothing stored and starts at its first tier.
    engine::Prefs::SetInt("Achievement_KillZombie", 1);  // second tier, no kills yet
    engine::Prefs::SetInt("Achievement_OwnGuns", 1);     // finished
    // The tier number stays at the last of the two tiers when the kind is finished; these further
    // entries mark it as done with.
    engine::Prefs::SetInt("Achievement_OwnGuns_isComplete", 1);
    engine::Prefs::SetInt("Achievement_OwnGunsAchievement_OwnGuns", 1);
    AchievementPanel* panel = OpenOverTheTitle([] {
        GameState& state = GameApp::GetInstance().GetGameState();
        // The call takes a change, not a balance, so the difference is passed: with 20 in hand it
        // would add 130. The result is 150 in any case, above the first goal of 100, which makes
        // the reward claimable.
        state.Alert_cash(150 - state.Cash());
    });
    ASSERT_NE(panel, nullptr);
    AchievementUIItem *waiting = Row(panel, 0), *open = Row(panel, 1), *finished = Row(panel, 2);
    ASSERT_TRUE(waiting && open && finished);
    // The titles are checked before the pixels, so rows in the wrong order or tier fail here and
    // not as a puzzling colour.
    ASSERT_EQ(waiting->nameText->text, "小富翁 I");
    ASSERT_EQ(open->nameText->text, "僵尸猎人 II");
    ASSERT_EQ(finished->nameText->text, "军火库 II");

    auto shot = testsupport::CaptureFrame(std::filesystem::current_path() / "AchievementRenderTest_rows.png");
    ASSERT_NE(shot, nullptr);
    // The card is the row's background: finding its colour at a point means that nothing is drawn
    // over it there.
    const Color green{0.2f, 0.6f, 0.3f, 1}, gold{1, 0.85f, 0.3f, 1}, card{0.2f, 0.22f, 0.28f, 1};
    // Points are given as fractions of the named child's size. This one is near the left edge,
    // where letters in the middle of the button can't be hit.
    ExpectColor(PixelAt(*shot, PointOf(waiting, "ClaimButton", 0.05f, 0.5f)), green, "claim button");
    const Color dimmed = PixelAt(*shot, PointOf(open, "ClaimButton", 0.05f, 0.5f));
    EXPECT_LT(dimmed.g, 0.45f) << "the open tier's button is greyed, not green";
    // Sampled close to the right end, which is coloured only if the bar is practically full: 150
    // coins against a goal of 100.
    ExpectColor(PixelAt(*shot, PointOf(waiting, "ProcessBar/FillArea", 0.95f, 0.5f)), green, "full bar",
                0.12f);
    // No kills out of 100, so even the middle must lack the fill, whose green is 0.6.
    EXPECT_LT(PixelAt(*shot, PointOf(open, "ProcessBar/FillArea", 0.5f, 0.5f)).g, 0.3f) << "an empty bar";
    ExpectColor(PixelAt(*shot, PointOf(open, "Stars/Star0", 0.5f, 0.5f)), gold, "one star passed");
    ExpectColor(PixelAt(*shot, PointOf(open, "Stars/Star1", 0.5f, 0.5f)), card, "no second star");
    // The fifth star is lit although this kind has just two tiers: finishing fills the whole row
    // of stars instead of counting tiers.
    ExpectColor(PixelAt(*shot, PointOf(finished, "Stars/Star4", 0.5f, 0.5f)), gold,
                "all stars when finished");
    ExpectColor(PixelAt(*shot, PointOf(finished, "ClaimButton", 0.05f, 0.5f)), card,
                "no button when finished");
    // Nothing may have been logged on the way, so a missing picture or font can't go unnoticed
    // behind matching pixels.
    EXPECT_EQ(testsupport::CapturedLines(), "");
}

TEST(AchievementRenderTest, TheEmptyListShowsItsNotice) {
    testsupport::GlEngine gl(true);
    if (!gl.Start(1280, 720) || engine::RenderBackend::current()->isNull())
        GTEST_SKIP() << testsupport::kNoGlContext;
    AchievementPanel* panel = OpenOverTheTitle();
    ASSERT_NE(panel, nullptr);
    auto shot =
        testsupport::CaptureFrame(std::filesystem::current_path() / "AchievementRenderTest_empty.png");
    ASSERT_NE(shot, nullptr);
    // Taken in the left margin of the notice, beside the text, to find its background alone.
    ExpectColor(PixelAt(*shot, PointOf(panel, "Panel/Scroll/Empty", 0.03f, 0.5f)), {0.2f, 0.22f, 0.28f, 1},
                "the notice's card");
    int gold = 0;
    // One point could fall between two letters, so about forty are taken across the middle of the
    // line.
    for (float fx = 0.3f; fx <= 0.7f; fx += 0.01f) {
        const Color c = PixelAt(*shot, PointOf(panel, "Panel/Scroll/Empty/Text", fx, 0.5f));
        // Adds 1 for a pixel that is roughly gold. The limits are loose because the edges of
        // letters blend with the card.
        gold += c.r > 0.7f && c.g > 0.6f && c.b < 0.5f;
    }
    // Several hits are required, so a single odd pixel does not pass for writing.
    EXPECT_GT(gold, 3) << "the notice is written";
    EXPECT_EQ(testsupport::CapturedLines(), "");
}

}  // namespace
