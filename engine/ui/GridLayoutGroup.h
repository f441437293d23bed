#pragma once
// Places the active children of its object in a grid of equal cells (left to right, top to bottom
// by default). A constraint fixes the number of columns or rows; otherwise as many columns fit as
// the width allows.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Font.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    static void Describe(Describer& d);
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
ENGINE_ENUM(GridCorner, {"UpperLeft", GridCorner::UpperLeft}, {"UpperRight", GridCorner::UpperRight},
            {"LowerLeft", GridCorner::LowerLeft}, {"LowerRight", GridCorner::LowerRight})
enum class GridAxis { Horizontal, Vertical };
ENGINE_ENUM(GridAxis, {"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical})
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
ENGINE_ENUM(GridConstraint, {"Flexible", GridConstraint::Flexible},
            {"FixedColumnCount", GridConstraint::FixedColumnCount},
            {"FixedRowCount", GridConstraint::FixedRowCount})

class GridLayoutGroup : public Component {
    ENGINE_COMPONENT(GridLayoutGroup)
public:
    static void Describe(Describer& d);

    RectOffset padding;
    vec2 cellSize{100, 100};
    vec2 spacing{0, 0};
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    // Columns and rows the current children take.
    void GetGridSize(int& columns, int& rows) const;
    // The height (width) the grid needs, padding included.
    float preferredHeight() const;
    float preferredWidth() const;
    // Places the children now (the UI system calls it before drawing and events).
    void SetLayout();
};

}  // namespace engine
