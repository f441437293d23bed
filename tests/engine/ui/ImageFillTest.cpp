/*
 * Sets a filled Image to one fill method, origin, direction and amount after another, runs a frame
 * for each, and measures what was drawn. The measurement reads the triangles the current
 * RenderBackend recorded, so it checks the drawn geometry and not the Image's own fields. Area
 * tells how much is filled and the centroid tells which part, since two fills of equal area can
 * lie on opposite sides.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/RenderBackend.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiSupport.h"

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

namespace {
class ImageFillTest : public testsupport::EngineTest {
protected:
    // Area and centroid of what the canvas drew this frame, from the recorded batches.
    void Drawn(float& area, vec2& centroid) {
        // Both results start from zero here, so callers may pass uninitialised variables.
        area = 0;
        centroid = vec2(0);
        for (const RecordedUIBatch& b : RenderBackend::current()->recordedUI())
            for (size_t i = 0; i + 2 < b.indices.size(); i += 3) {
                const vec2 p0(b.vertices[b.indices[i]].position), p1(b.vertices[b.indices[i + 1]].position),
                    p2(b.vertices[b.indices[i + 2]].position);
                // Half the cross product of two edges is the triangle's area; the absolute value
                // makes the winding irrelevant. Overlapping triangles would count twice and push
                // the area over the expected value.
                const float a =
                    std::fabs((p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y)) * 0.5f;
                area += a;
                centroid += a * (p0 + p1 + p2) / 3.f;
            }
        // An empty fill has no area, so the division is skipped and the centroid stays at zero.
        if (area > 0) centroid /= area;
    }
};

struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    vec2 centroid;  // of the drawn part, in canvas units; the image is 200x100 at the canvas centre
};
}  // namespace

TEST_F(ImageFillTest, FilledImagesDrawTheirFillAmountOfTheRectangle) {
    Canvas* canvas = MakeCanvas("Canvas", 0, false);
    RectTransform* rt = MakeRect(canvas->transform(), "Bar", {0, 0}, {200, 100});
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->type = ImageType::Filled;
    // A quarter of Horizontal from origin 0 covers x -100 to -50, so its centroid is at -75. The
    // Radial180 quarter is the triangle (-100, -50), (-100, 50), (0, -50): its area is 5000 and
    // the mean of its corners is (-66.7, -16.7).
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, {-75, 0}},
        {FillMethod::Horizontal, 1, true, 0.5f, {50, 0}},
        {FillMethod::Vertical, 0, true, 0.5f, {0, -25}},
        {FillMethod::Vertical, 1, true, 0.2f, {0, 40}},
        // A clock sweep from the bottom: clockwise takes the left half first.
        {FillMethod::Radial360, 0, true, 0.5f, {-50, 0}},
        {FillMethod::Radial360, 0, false, 0.5f, {50, 0}},
        {FillMethod::Radial360, 2, true, 0.5f, {50, 0}},
        {FillMethod::Radial360, 0, true, 0.25f, {-50, -25}},
        {FillMethod::Radial360, 0, true, 1, {0, 0}},
        {FillMethod::Radial180, 0, true, 0.5f, {-50, 0}},
        {FillMethod::Radial180, 0, true, 0.25f, {-200.f / 3, -50 + 100.f / 3}},
        {FillMethod::Radial90, 0, true, 1, {0, 0}},
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                          << (c.clockwise ? " cw " : " ccw ") << c.amount);
        // The image is shared by all cases, so each one sets all four fill fields; one left out
        // would carry over from the case before.
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        img->fillClockwise = c.clockwise;
        img->fillAmount = c.amount;
        RunFrames(1);
        float area;
        vec2 centroid;
        Drawn(area, centroid);
        EXPECT_NEAR(area, 200 * 100 * c.amount, 1);
        EXPECT_NEAR(centroid.x, c.centroid.x, 0.5);
        EXPECT_NEAR(centroid.y, c.centroid.y, 0.5);
    }
    img->fillAmount = 0;
    RunFrames(1);
    float area;
    vec2 centroid;
    Drawn(area, centroid);
    EXPECT_EQ(area, 0);
}
