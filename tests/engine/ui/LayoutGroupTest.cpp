#include <gtest/gtest.h>

#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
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
