#include <gtest/gtest.h>

#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiSupport.h"

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

namespace {
class LayoutGroupTest : public testsupport::EngineTest {};
}  // namespace

TEST_F(LayoutGroupTest, GridPlacesActiveChildrenInRowsOfTheConstraintCount) {
    Canvas* canvas = MakeCanvas("Canvas", 0, false);
    RectTransform* list = MakeRect(canvas->transform(), "List", {0, 0}, {400, 300});
    auto* grid = list->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding.left = 8;
    grid->padding.top = 4;
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 6; ++i)
        items.push_back(MakeRect(list->transform(), "Item" + std::to_string(i), {0, 0}, {1, 1}));
    items[2]->gameObject()->SetActive(false);  // hidden rows close up
    UiSystem::UpdateLayout();
    // Top-left corners of the cells, in the list's space (its top-left corner is (-200, 150)).
    const vec2 expected[] = {{-192, 146}, {-82, 146}, {0, 0}, {-192, 91}, {-82, 91}, {-192, 36}};
    for (int i = 0; i < 6; ++i) {
        if (i == 2) continue;
        SCOPED_TRACE(i);
        const Rect r = items[i]->rect();
        EXPECT_EQ(RectSize(r), vec2(100, 50));
        const vec2 topLeft = vec2(items[i]->transform()->localPosition()) + vec2(r.xMin(), r.yMax());
        EXPECT_EQ(topLeft, expected[i]);
    }
    int columns, rows;
    grid->GetGridSize(columns, rows);
    EXPECT_EQ(columns, 2);
    EXPECT_EQ(rows, 3);
    EXPECT_FLOAT_EQ(grid->preferredHeight(), 4 + 3 * 50 + 2 * 5);
    // Flexible: as many columns as the width holds.
    grid->constraint = GridConstraint::Flexible;
    grid->GetGridSize(columns, rows);
    EXPECT_EQ(columns, 3);
    EXPECT_EQ(rows, 2);
}

TEST_F(LayoutGroupTest, CanvasGroupFadesItsBranchAndSwitchesOffItsButtons) {
    Canvas* canvas = MakeCanvas("Canvas", 0, false);
    RectTransform* panel = MakeRect(canvas->transform(), "Panel", {0, 0}, {300, 300});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* btnRect = MakeRect(panel->transform(), "Button", {0, 0}, {100, 40});
    btnRect->gameObject()->AddComponent<Image>()->color = Color(1, 1, 1, 0.8f);
    auto* button = btnRect->gameObject()->AddComponent<Button>();
    button->transition = Transition::None;
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    group->alpha = 0.5f;
    RunFrames(1);
    const auto& batches = RenderBackend::current()->recordedUI();
    ASSERT_FALSE(batches.empty());
    ASSERT_FALSE(batches.back().vertices.empty());
    EXPECT_FLOAT_EQ(batches.back().vertices.front().color.a, 0.4f);

    group->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    button->Press();
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    button->Press();
    EXPECT_EQ(clicks, 1);
}

// Fields changed after the first frame: the grid's cells and what hangs from them follow in the
// next pass, and so does the last quad drawn.
TEST_F(LayoutGroupTest, GridChangedAfterTheFirstFrameLaysOutAndDrawsTheNewCells) {
    Canvas* canvas = MakeCanvas("Canvas", 0, false);
    RectTransform* list = MakeRect(canvas->transform(), "List", {0, 0}, {400, 300});
    auto* grid = list->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    std::vector<RectTransform*> items, corners;
    for (int i = 0; i < 4; ++i) {
        items.push_back(MakeRect(list->transform(), "Item" + std::to_string(i), {0, 0}, {1, 1}));
        // A badge on the cell's top-right corner: where it sits shows the cell's size.
        corners.push_back(MakeRect(items[i]->transform(), "Badge", {0, 0}, {10, 10}, {1, 1}, {1, 1}));
    }
    items[3]->gameObject()->AddComponent<Image>();
    items[3]->gameObject()->SetActive(false);
    RunFrames(1);
    EXPECT_EQ(vec2(corners[0]->transform()->localPosition()), vec2(50, 25));

    grid->cellSize = {80, 40};
    items[3]->gameObject()->SetActive(true);
    RunFrames(1);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(RectSize(items[i]->rect()), vec2(80, 40));
        // Read straight from the Transforms: a read through the RectTransform would sync them.
        EXPECT_EQ(vec2(corners[i]->transform()->localPosition()), vec2(40, 20));
    }
    // The fourth cell: second row, second column; its centre in the list's space.
    EXPECT_EQ(vec2(items[3]->transform()->localPosition()), vec2(-200 + 80 + 40, 150 - 40 - 20));
    const auto& batches = RenderBackend::current()->recordedUI();
    ASSERT_FALSE(batches.empty());
    const auto& v = batches.back().vertices;
    ASSERT_EQ(v.size(), 4u);
    vec2 mn = vec2(v[0].position), mx = mn;
    for (const UIVertex& p : v) {
        mn = glm::min(mn, vec2(p.position));
        mx = glm::max(mx, vec2(p.position));
    }
    EXPECT_EQ(mn, vec2(-200 + 80, 150 - 80));
    EXPECT_EQ(mx, vec2(-200 + 160, 150 - 40));
}

// A slider moves its fill during the layout pass. Elements hanging from the fill follow in the
// same pass, whether the fill comes below the slider (the usual build) or above it, so that the
// fill was already laid out when the slider moved it.
TEST_F(LayoutGroupTest, ElementsOnASliderFillFollowItInTheSamePass) {
    for (const bool fillAboveSlider : {false, true}) {
        SCOPED_TRACE(fillAboveSlider ? "fill above the slider" : "fill below the slider");
        Canvas* canvas = MakeCanvas("Canvas", 0, false);
        RectTransform* track = MakeRect(canvas->transform(), "Track", {0, 0}, {400, 20});
        RectTransform* fill;
        RectTransform* knob;
        Slider* slider;
        if (fillAboveSlider) {
            fill = MakeRect(track->transform(), "Fill", {0, 0}, {0, 0}, {0, 0}, {1, 1});
            slider =
                MakeRect(fill->transform(), "Slider", {0, 0}, {10, 10})->gameObject()->AddComponent<Slider>();
        } else {
            slider = track->gameObject()->AddComponent<Slider>();
            fill = MakeRect(track->transform(), "Fill", {0, 0}, {0, 0}, {0, 0}, {1, 1});
        }
        // On the fill's right edge, after the slider in the walk.
        knob = MakeRect(fill->transform(), "Knob", {0, 0}, {10, 10}, {1, 0.5f}, {1, 0.5f});
        slider->fillRect = fill;
        slider->SetValue(0.25f);
        UiSystem::UpdateLayout();
        EXPECT_EQ(vec2(knob->transform()->localPosition()), vec2(50, 0));

        // Something else widens the fill; the slider puts it back in the next pass.
        fill->SetAnchorMax({1, 1});
        UiSystem::UpdateLayout();
        EXPECT_EQ(vec2(knob->transform()->localPosition()), vec2(50, 0));
        slider->SetValueWithoutNotify(0.75f);
        UiSystem::UpdateLayout();
        EXPECT_EQ(vec2(knob->transform()->localPosition()), vec2(150, 0));
        DestroyImmediate(canvas->gameObject());
    }
}
