// The small widgets: the paged scroll view dragged through the event system (on its background
// and on a button inside a page) and turned by its arrows, the side tip box's line timing, the
// floating message of GameApp::ShowTip, and the click sound of buttons and of closing a popup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameApp.h"
#include "core/ResourceConfigScript.h"
#include "core/SoundManager.h"
#include "core/TipType.h"
#include "enemies/Dialog.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/BaseUI.h"
#include "screens/UIMgr.h"
#include "screens/widgets/FlagText.h"
#include "screens/widgets/PlaySound.h"
#include "screens/widgets/ScrollBtn.h"
#include "screens/widgets/ScrollLogic.h"
#include "screens/widgets/SideTipPanel.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using namespace Rotmarch;
using engine::vec2;

// Holds the canvas that tests build their widgets under and convert pointer positions with; it is
// looked up after the base fixture has set up its scene.
class WidgetsTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        canvas = engine::FindObjectOfType<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
    }

    // Runs frames until pred holds; false after `seconds`.
    template <class Pred>
    bool RunUntil(Pred pred, float seconds) {
        // The predicate is tested before each frame, so nothing runs when it already holds, and
        // once more after the last frame. The limit counts frames at 60 a second: 5 s allows 300.
        for (int i = 0; i < static_cast<int>(seconds * 60.f) && !pred(); ++i) RunFrames(1);
        return pred();
    }

    engine::Canvas* canvas = nullptr;
};

// ---- the paged scroll view ----

class PagedScrollTest : public WidgetsTest {
protected:
    static constexpr float kView = 400.f;  // three pages of a view's width: 800 units of scroll range

    void SetUp() override {
        WidgetsTest::SetUp();
        view = testsupport::MakeRect(canvas->transform(), "View", {0, 0}, {kView, 200});
        // Without a raycast target the empty parts of the view would not receive the pointer, and
        // drags that start beside a button would not begin.
        view->gameObject()->AddComponent<engine::Image>()->raycastTarget = true;
        engine::RectTransform* content = testsupport::MakeRect(view->transform(), "Content", {0, 0},
                                                               {3 * kView, 200}, {0, 0.5f}, {0, 0.5f});
        // With the pivot on its left edge the content extends right from the view's left side, so
        // position 0 shows page 0 and the three pages rest at 0, 0.5 and 1.
        content->SetPivot({0, 0.5f});
        scroll = view->gameObject()->AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
        // With inertia off, movement after a release comes from the page logic alone. Clamping
        // keeps the position within 0 and 1, which the cases that drag past an end page rely on.
        scroll->inertia = false;
        scroll->movementType = engine::MovementType::Clamped;
        logic = view->gameObject()->AddComponent<ScrollLogic>();
        logic->scroll = scroll;
        logic->smooth = 10.f;
        for (int i = 0; i < 3; ++i) {
            // Pages are placed by their centres from the content's left edge: 200, 600 and 1000.
            engine::RectTransform* page =
                testsupport::MakeRect(content->transform(), "Page" + std::to_string(i),
                                      {kView * (i + 0.5f), 0}, {kView, 200}, {0, 0.5f}, {0, 0.5f});
            engine::RectTransform* b = testsupport::MakeRect(page->transform(), "Button", {0, 0}, {200, 100});
            b->gameObject()->AddComponent<engine::Image>()->raycastTarget = true;
            b->gameObject()->AddComponent<engine::Button>()->onClick.AddListener([this, i] { ++clicks[i]; });
            b->gameObject()->AddComponent<ScrollBtn>()->logic = logic;
        }
        RunFrames(1);
    }

    // The mean of two opposite corners is the view's centre whatever its pivot. An offset of 75 up
    // misses the buttons, which reach 50 from the centre, yet stays inside the view, which reaches
    // 100.
    vec2 ViewPoint(vec2 offset) const {
        vec2 c[4];
        view->GetCornersIn(canvas->transform(), c);
        return (c[0] + c[2]) * 0.5f + offset;
    }

    // A person's drag through the event system, `by` canvas units along x from the view point
    // `from`; returns the scroll position just before the release.
    float Drag(vec2 from, float by) {
        // Only the part after the threshold scrolls. For a move of 0.06 the caller passes -48, so
        // the pointer goes to -20 and then -68, and the content shifts by 48 of 800 units. Each
        // input change gets its own frame so that press, start of drag and movement arrive as
        // separate steps.
        const float start = by < 0 ? -20.f : 20.f;  // past the drag threshold: the drag begins there
        engine::Input::MoveMouse(canvas->CanvasToScreen(from));
        RunFrames(1);
        engine::Input::PressMouseButton(0);
        RunFrames(1);
        engine::Input::MoveMouse(canvas->CanvasToScreen(from + vec2(start, 0)));
        RunFrames(1);
        engine::Input::MoveMouse(canvas->CanvasToScreen(from + vec2(start + by, 0)));
        RunFrames(1);
        // Read while the button is still down, because the release lets the page logic start its
        // glide.
        const float before = scroll->horizontalNormalizedPosition();
        engine::Input::ReleaseMouseButton(0);
        RunFrames(1);
        return before;
    }

    bool Settled() {
        return RunUntil([this] { return !logic->IsLerping(); }, 5.f);
    }

    engine::RectTransform* view = nullptr;
    engine::ScrollRect* scroll = nullptr;
    ScrollLogic* logic = nullptr;
    int clicks[3] = {0, 0, 0};
};

TEST_F(PagedScrollTest, ADragTurnsOnePageOnlyWhenItMovedTheViewByAtLeastAStep) {
    struct Case {
        const char* what;
        int page;
        float move;           // of the normalised position, as dragged
        bool onButton;        // the drag starts on the page's button
        float beforeRelease;  // the position the drag reached
        int endPage;
    } cases[] = {
        {"page 1, raised by 0.04", 1, 0.04f, false, 0.54f, 1},
        {"page 1, raised by 0.06", 1, 0.06f, false, 0.56f, 2},
        {"page 1, lowered by 0.06", 1, -0.06f, false, 0.44f, 0},
        {"page 2, raised further", 2, 0.06f, false, 1.f, 2},
        {"page 0, lowered further", 0, -0.06f, false, 0.f, 0},
        {"page 1, raised by 0.06 from a button", 1, 0.06f, true, 0.56f, 2},
        {"page 1, lowered by 0.04 from a button", 1, -0.04f, true, 0.46f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetPageIndex moves the view at once, without a glide, so a case does not depend on where
        // the last one ended.
        logic->SetPageIndex(c.page);
        ASSERT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), logic->Pages()[c.page]);
        RunFrames(1);
        // A drag to the left shows pages further right.
        const float reached = Drag(ViewPoint({0, c.onButton ? 0.f : 75.f}), -c.move * 2 * kView);
        // The tolerance of 0.002 is 1.6 canvas units of the 800 unit range.
        EXPECT_NEAR(reached, c.beforeRelease, 0.002f);
        // The exact comparison below holds only once the glide has ended on the page's position.
        ASSERT_TRUE(Settled());
        EXPECT_EQ(logic->CurIndex(), c.endPage);
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), logic->Pages()[c.endPage]);
    }
    // The drags begun on a button also end over it: after a move of 0.06 the button has shifted 48
    // and the pointer 68, leaving it 20 from the centre of a button 200 wide. Only the drag itself
    // keeps the click from firing.
    EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 0) << "a drag is no click";

    // A plain click on a button still clicks it and leaves the page where it is.
    logic->SetPageIndex(1);
    RunFrames(1);
    ASSERT_TRUE(testsupport::ClickAt(view->transform(), "Content/Page1/Button"));
    EXPECT_EQ(clicks[1], 1);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(logic->CurIndex(), 1);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
}

TEST_F(PagedScrollTest, TheArrowsTurnOnePageWithinTheEndsAndAPressStopsTheGlide) {
    logic->SetPageIndex(0);
    logic->OnSwitchChapter(-1);
    EXPECT_FALSE(logic->IsLerping()) << "no page before the first";
    EXPECT_EQ(logic->CurIndex(), 0);

    logic->OnSwitchChapter(1);
    EXPECT_TRUE(logic->IsLerping());
    // The index changes as soon as the arrow is used, while the view is still on its way.
    EXPECT_EQ(logic->CurIndex(), 1);
    // Three frames are few enough to catch the view between the two pages.
    RunFrames(3);
    const float gliding = scroll->horizontalNormalizedPosition();
    EXPECT_GT(gliding, 0.f);
    EXPECT_LT(gliding, 0.5f);
    ASSERT_TRUE(Settled());
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);

    logic->SetPageIndex(2);
    logic->OnSwitchChapter(1);
    EXPECT_FALSE(logic->IsLerping()) << "no page after the last";

    // A press during a glide stops it where it is.
    logic->OnSwitchChapter(-1);
    RunFrames(3);
    engine::Input::MoveMouse(canvas->CanvasToScreen(ViewPoint({0, 75})));
    RunFrames(1);
    engine::Input::PressMouseButton(0);
    RunFrames(1);
    // The glide has had five frames by now, counting those for the pointer and the press, and must
    // still be short of page 1.
    const float held = scroll->horizontalNormalizedPosition();
    EXPECT_GT(held, 0.5f);
    EXPECT_LT(held, 1.f);
    EXPECT_FALSE(logic->IsLerping());
    RunFrames(10);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), held);
    // The pointer has not moved since the press, so this is no drag: the index stays at 1 and the
    // glide resumes towards it.
    engine::Input::ReleaseMouseButton(0);
    RunFrames(1);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(logic->CurIndex(), 1) << "the release glides to the page the arrow chose";
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
}

// ---- the side tip box and the floating message ----

TEST_F(WidgetsTest, SideTipShowsEachLineForASecondOfGameTimeThenHides) {
    engine::GameObject* box = GameApp::GetInstance().ShowUI("UISideTip", 0);
    ASSERT_NE(box, nullptr);
    auto* tip = box->GetComponent<SideTipPanel>();
    ASSERT_TRUE(tip && tip->content);
    box->SetActive(false);  // as the dialog manager keeps it
    Dialog three;
    three.isAside = true;
    for (const char* line : {"第一句", "第二句", "第三句"}) three.infos.push_back({false, false, line});

    // The box is inactive at this point, so the call has to show it as well as set the first line.
    tip->SetTipContent(three);
    struct Step {
        float at;           // seconds after the dialog was given
        const char* shows;  // null: hidden
    } steps[] = {{0.5f, "第一句"}, {1.5f, "第二句"}, {2.5f, "第三句"}, {2.9f, "第三句"}, {3.1f, nullptr}};
    float t = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.at);
        // Step times count from the start of the dialog, so only the difference is run: 0.5, 1, 1,
        // 0.4 and 0.2 seconds.
        RunSeconds(s.at - t);
        t = s.at;
        EXPECT_EQ(box->activeSelf(), s.shows != nullptr);
        if (s.shows) {
            EXPECT_EQ(tip->content->text, s.shows);
        }
    }

    // Game time: the lines wait while it stands still.
    tip->SetTipContent(three);
    engine::Time::SetTimeScale(0.f);
    RunSeconds(2.f);
    EXPECT_EQ(tip->content->text, "第一句");
    // Restored so that the waits below advance game time again.
    engine::Time::SetTimeScale(1.f);

    // A new dialog replaces the one showing, with its own timing.
    Dialog one;
    one.infos.push_back({false, false, "另一句"});
    RunSeconds(0.5f);
    tip->SetTipContent(one);
    EXPECT_EQ(tip->content->text, "另一句");
    // This is 1.3 s after the earlier dialog resumed, so a timer left over from it would already
    // have fired. Another 0.4 s makes 1.2 s for the new line, past its one second.
    RunSeconds(0.8f);
    EXPECT_TRUE(box->activeSelf());
    RunSeconds(0.4f);
    EXPECT_FALSE(box->activeSelf());

    tip->SetTipContent(Dialog{});
    EXPECT_FALSE(box->activeSelf()) << "a dialog without lines hides the box at once";
}

TEST_F(WidgetsTest, ShowTipFloatsItsMessageUpAndRemovesItWhenTheMoveEnds) {
    GameApp::GetInstance().ShowTip("获得物品:ID=1,数量=2");
    engine::GameObject* panel = engine::GameObject::Find("FlagTextPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->transform()->parent()->gameObject()->name(), "Canvas");
    EXPECT_FLOAT_EQ(panel->transform()->localPosition().z, 0.f) << "where the screen camera sees it";
    auto* flag = panel->GetComponent<FlagText>();
    ASSERT_TRUE(flag && flag->content);
    EXPECT_EQ(flag->content->text, "获得物品:ID=1,数量=2");
    // The reference turns empty when the object is destroyed, whereas the raw pointers must not be
    // used after that.
    engine::Ref<engine::GameObject> ref(panel);
    engine::Transform* moving = panel->transform()->Find("Panel");
    const float y0 = moving->localPosition().y;
    // The message must still exist after 1.5 s and be gone after 2.2 s. The child "Panel" is what
    // moves, so its height is compared.
    RunSeconds(1.5f);
    ASSERT_TRUE(ref);
    EXPECT_GT(moving->localPosition().y, y0 + 10.f);
    RunSeconds(0.7f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(ErrorCount(), 0);
}

// ---- click sounds ----

TEST_F(WidgetsTest, ClickSoundsPlayOnTheirButtonsAndWhenAPopupIsClosed) {
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    // Counts the manager's sources that are playing this very clip object; equal sound data in
    // another object would not count.
    auto playing = [sound](const std::shared_ptr<engine::AudioClip>& clip) {
        int n = 0;
        for (const auto& source : sound->allAudios())
            if (source && source->isPlaying() && source->clip == clip) ++n;
        return n;
    };
    auto clip = engine::Resources::Load<engine::AudioClip>("ui_click");
    ASSERT_NE(clip, nullptr);
    engine::RectTransform* b = testsupport::MakeRect(canvas->transform(), "Clicky", {0, 0}, {200, 80});
    b->gameObject()->AddComponent<engine::Image>()->raycastTarget = true;
    b->gameObject()->AddComponent<engine::Button>();
    b->gameObject()->AddComponent<PlaySound>()->clip = clip;
    ASSERT_TRUE(testsupport::ClickAt(canvas->transform(), "Clicky"));
    EXPECT_EQ(playing(clip), 1);
    sound->SetEffectOn(false);
    // Gives the first click's sound time to end, so that a count of zero shows the second click
    // started none.
    RunSeconds(1.f);
    ASSERT_TRUE(testsupport::ClickAt(canvas->transform(), "Clicky"));
    EXPECT_EQ(playing(clip), 0) << "effects off";
    sound->SetEffectOn(true);

    // Closing a popup with its X plays the registry's button sound.
    BaseUI* prompt = mgr->ShowUI(UIPage::UINeedBuy, {static_cast<int>(TipType::CASH)});
    ASSERT_NE(prompt, nullptr);
    const auto btn = ResourceConfigScript::Instance()->btnAudio;
    ASSERT_NE(btn, nullptr);
    // The wait keeps sounds from the earlier clicks out of the count below.
    RunSeconds(1.f);
    ASSERT_TRUE(testsupport::ClickAt(prompt->transform(), "Panel/CloseButton"));
    EXPECT_EQ(mgr->GetUI(UIPage::UINeedBuy), nullptr);
    // The popup is already closed here, so its sound has to play on a source that outlasts it.
    EXPECT_EQ(playing(btn), 1);
}

}  // namespace
