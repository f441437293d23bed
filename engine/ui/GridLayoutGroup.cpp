/*
 * Sizes and places a grid of equal cells. GetGridSize turns the child count and the constraint
 * into columns and rows, and the preferred sizes and SetLayout both build on it, so measuring and
 * placing agree. SetLayout then writes anchors, size and position into the children's
 * RectTransforms. No result is cached: each call reads the current children and rectangle.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <cmath>

#include "engine/core/FieldTraits.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/UiKinds.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GridLayoutGroup)

void RectOffset::Describe(Describer& d) {
    d.Field("left", &RectOffset::left);
    d.Field("right", &RectOffset::right);
    d.Field("top", &RectOffset::top);
    d.Field("bottom", &RectOffset::bottom);
}

void GridLayoutGroup::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("padding", &GridLayoutGroup::padding);
    d.Field("cellSize", &GridLayoutGroup::cellSize);
    d.Field("spacing", &GridLayoutGroup::spacing);
    d.Field("startCorner", &GridLayoutGroup::startCorner);
    d.Field("startAxis", &GridLayoutGroup::startAxis);
    d.Field("childAlignment", &GridLayoutGroup::childAlignment);
    d.Field("constraint", &GridLayoutGroup::constraint);
    d.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

namespace {
// Must use the same filter as the loop in SetLayout, or a child there could get an index beyond
// the grid.
int ActiveChildren(const Transform* t) {
    int n = 0;
    for (const Transform* c : t->children())
        if (c->gameObject()->activeSelf() && detail::FindRectTransform(c->gameObject())) ++n;
    return n;
}
}  // namespace

// Divisions round up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows. A fixed count holds even
// with fewer children, so one child under 3 fixed columns still gives 3 columns and 1 row.
void GridLayoutGroup::GetGridSize(int& columns, int& rows) const {
    const int n = ActiveChildren(transform());
    const int count = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = count;
        rows = n > 0 ? (n + columns - 1) / columns : 0;
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = count;
        columns = n > 0 ? (n + rows - 1) / rows : 0;
    } else {
        const RectTransform* rt = detail::FindRectTransform(gameObject());
        const float width = rt ? rt->rect().width : 0;
        // One spacing is added because a row has one gap fewer than cells. Width 320, cells of 100
        // and spacing 10 give 330 / 110 = 3 columns; 320 / 110 would give 2. The 0.001 below
        // absorbs rounding when the cells fit exactly.
        const float inner = width - padding.left - padding.right + spacing.x;
        const float step = cellSize.x + spacing.x;
        columns = step > 0 ? std::max(1, static_cast<int>(std::floor(inner / step + 0.001f))) : 1;
        if (n > 0) columns = std::min(columns, n);
        rows = n > 0 ? (n + columns - 1) / columns : 0;
    }
    // Both become zero together, so the columns test in SetLayout also guards its division by
    // rows.
    if (n == 0) columns = rows = 0;
}

float GridLayoutGroup::preferredHeight() const {
    int c, r;
    GetGridSize(c, r);
    return padding.top + padding.bottom + r * cellSize.y + std::max(0, r - 1) * spacing.y;
}

float GridLayoutGroup::preferredWidth() const {
    int c, r;
    GetGridSize(c, r);
    return padding.left + padding.right + c * cellSize.x + std::max(0, c - 1) * spacing.x;
}

void GridLayoutGroup::SetLayout() {
    const RectTransform* rt = detail::FindRectTransform(gameObject());
    if (!rt) return;
    int columns, rows;
    GetGridSize(columns, rows);
    if (columns == 0) return;
    const Rect r = rt->rect();
    const vec2 used{columns * cellSize.x + (columns - 1) * spacing.x,
                    rows * cellSize.y + (rows - 1) * spacing.y};
    const vec2 avail{r.width - padding.left - padding.right, r.height - padding.top - padding.bottom};
    const int a = static_cast<int>(childAlignment);
    // Relies on TextAnchor being listed row by row: LowerCenter is 7, so 7 % 3 = 1 gives 0.5
    // across and 7 / 3 = 2 gives 1 down.
    const float ax = (a % 3) * 0.5f, ay = (a / 3) * 0.5f;  // 0 left/upper .. 1 right/lower
    const float startX = padding.left + (avail.x - used.x) * ax;
    const float startY = padding.top + (avail.y - used.y) * ay;
    const bool right = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool lower = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    int i = 0;
    for (Transform* c : transform()->children()) {
        if (!c->gameObject()->activeSelf()) continue;
        RectTransform* crt = detail::FindRectTransform(c->gameObject());
        if (!crt) continue;
        int col, row;
        if (startAxis == GridAxis::Horizontal) {
            col = i % columns;
            row = i / columns;
        } else {
            row = i % rows;
            col = i / rows;
        }
        if (right) col = columns - 1 - col;
        if (lower) row = rows - 1 - row;
        ++i;
        // Cells hang from the top-left corner of the grid's rectangle.
        crt->SetAnchorMin({0, 1});
        crt->SetAnchorMax({0, 1});
        crt->SetSizeDelta(cellSize);
        const vec2 pv = crt->pivot();
        // The position is that of the child's pivot, and y is negative because it grows upward
        // from the top edge. With no offset, a first cell of 100 x 100 and pivot 0.5 lands at (50,
        // -50).
        const float x = startX + col * (cellSize.x + spacing.x) + pv.x * cellSize.x;
        const float y = -(startY + row * (cellSize.y + spacing.y)) - (1 - pv.y) * cellSize.y;
        if (crt->anchoredPosition() != vec2(x, y)) crt->SetAnchoredPosition({x, y});
    }
}

}  // namespace engine
