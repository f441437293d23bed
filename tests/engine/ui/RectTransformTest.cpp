/*
 * Checks how anchors, pivot, size and anchored position become a rectangle and a local position,
 * and how canvases map their units to pixels. The first tests place elements in a 400x300 parent,
 * the parameterised one repeats its checks for several window sizes, and the last puts a camera
 * under the canvas and compares projected points with canvas points. After a parent or canvas
 * changes, the tests call UiSystem::UpdateLayout before they read child Transforms, because that
 * pass brings them up to date.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiSupport.h"

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

namespace {
struct RectCase {
    const char* name;
    vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect rect;     // expected, in the element's space
    vec2 localXY;  // expected pivot position in the 400x300 parent's space
};

// The parent spans -200..200 by -150..150. In "stretch inset" the anchors span 400x300 and
// sizeDelta (-20, -40) is added to that, giving 380x260 around a central pivot. In "top left" the
// anchor point is (-200, 150), and the offset (10, -10) puts the pivot at (-190, 140).
const RectCase kRectCases[] = {
    {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, 20}, {100, 50}, {-50, -25, 100, 50}, {10, 20}},
    {"stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {-200, -150, 400, 300}, {0, 0}},
    {"stretch inset", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {-190, -130, 380, 260}, {0, 0}},
    {"top left", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {50, 50}, {0, -50, 50, 50}, {-190, 140}},
    {"bottom right", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {20, 30}, {-20, 0, 20, 30}, {195, -145}},
    {"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 60}, {-200, -60, 400, 60}, {0, 150}},
    {"pivot corner", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {80, 40}, {0, 0, 80, 40}, {0, 0}},
};

class RectTransformTest : public testsupport::EngineTest {};
}  // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheRectangleAndPosition) {
    Canvas* canvas = MakeCanvas("Canvas", 0, false);
    RectTransform* parent = MakeRect(canvas->transform(), "Parent", {0, 0}, {400, 300});
    for (const RectCase& c : kRectCases) {
        SCOPED_TRACE(c.name);
        GameObject* o = GameObject::Create(c.name, parent->transform());
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        // The rectangle is relative to the pivot, and localPosition is that pivot in the parent's
        // space, so the two checks together fix where the element lies.
        EXPECT_EQ(rt->rect(), c.rect);
        EXPECT_EQ(vec2(o->transform()->localPosition()), c.localXY);
    }
}

TEST_F(RectTransformTest, ParentResizeKeepsAnchoredPositionAndTransformWritesShowThrough) {
    Canvas* canvas = MakeCanvas("Canvas", 0, false);
    RectTransform* parent = MakeRect(canvas->transform(), "Parent", {0, 0}, {400, 300});
    RectTransform* corner = MakeRect(parent->transform(), "Corner", {10, -10}, {50, 50}, {0, 1}, {0, 1});
    // The anchored position runs from the anchor to the pivot, so with the pivot at the top-left
    // it is the element's own corner that sits 10 units in.
    corner->SetPivot({0, 1});
    corner->SetAnchoredPosition({10, -10});
    ASSERT_EQ(vec2(corner->transform()->localPosition()), vec2(-190, 140));

    // The parent grows: the element stays 10 units in from the top-left corner.
    parent->SetSizeDelta({600, 300});
    UiSystem::UpdateLayout();
    // The parent's left edge moved from -200 to -300, so x is -300 + 10; its height did not
    // change, so y stays.
    EXPECT_EQ(vec2(corner->transform()->localPosition()), vec2(-290, 140));
    EXPECT_EQ(corner->anchoredPosition(), vec2(10, -10));

    // A direct Transform write (a tween) is the new anchored position.
    corner->transform()->SetLocalPosition({-280, 100, 5});
    // The new offset is measured from the parent's corner at (-300, 150): -280 + 300 = 20 and 100
    // - 150 = -50.
    EXPECT_EQ(corner->anchoredPosition(), vec2(20, -50));
    // The layout pass must keep the written position, including z, which the anchored position
    // does not hold.
    UiSystem::UpdateLayout();
    EXPECT_EQ(corner->transform()->localPosition(), vec3(-280, 100, 5));

    // World corners follow the hierarchy (the canvas is 1 unit per world unit here).
    vec3 k[4];
    corner->GetWorldCorners(k);
    // Corner 0 is the lower left and corner 2 the upper right. The pivot at (-280, 100) is the
    // top-left of a 50x50 element, so they lie 50 below it and 50 to its right.
    EXPECT_EQ(k[0], vec3(-280, 50, 5));
    EXPECT_EQ(k[2], vec3(-230, 100, 5));
}

namespace {
// The scale is the window width over 1280, and the canvas size is the window divided by that
// scale. For 800x600 the scale is 0.625 and the height is 600 / 0.625 = 960.
struct ScaleCase {
    int width, height;
    float scale;
    vec2 size;
};

class CanvasScaleTest : public testsupport::EngineTest, public ::testing::WithParamInterface<ScaleCase> {
protected:
    // Passes the case's window size to the engine through its options, so the canvas is measured
    // against that window.
    void Configure(EngineOptions& o) override {
        o.width = GetParam().width;
        o.height = GetParam().height;
    }
};
}  // namespace

TEST_P(CanvasScaleTest, CanvasIs1280UnitsWideWithTheWindowsAspect) {
    const ScaleCase& c = GetParam();
    Canvas* canvas = MakeCanvas("Canvas", 0, false);
    // A full-screen panel and a button anchored to the top-right corner.
    RectTransform* panel = MakeRect(canvas->transform(), "Panel", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    RectTransform* corner = MakeRect(canvas->transform(), "Corner", {-50, -50}, {100, 100}, {1, 1}, {1, 1});
    UiSystem::UpdateLayout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    EXPECT_EQ(canvas->size(), c.size);
    EXPECT_EQ(RectSize(panel->rect()), c.size);
    // The corner button's centre is 50 units in from the window's top-right corner, in pixels.
    const vec2 px = canvas->CanvasToScreen(vec2(corner->transform()->localPosition()));
    // In a 2560x1440 window the button's centre is at (590, 310) in canvas units and 50 * 2 = 100
    // pixels in from each edge, at (2460, 1340). Screen y grows upwards.
    EXPECT_NEAR(px.x, c.width - 50 * c.scale, 1e-3);
    EXPECT_NEAR(px.y, c.height - 50 * c.scale, 1e-3);
    // Screen origin is the window's lower-left corner, while canvas units are counted from the
    // centre.
    EXPECT_EQ(canvas->ScreenToCanvas({0, 0}), -c.size * 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, CanvasScaleTest,
    ::testing::Values(ScaleCase{1280, 720, 1, {1280, 720}}, ScaleCase{2560, 1440, 2, {1280, 720}},
                      ScaleCase{1920, 1080, 1.5f, {1280, 720}}, ScaleCase{1280, 1024, 1, {1280, 1024}},
                      ScaleCase{800, 600, 0.625f, {1280, 960}}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) {
        // The name becomes part of the test's name, so it must be unique within the suite and hold
        // only letters, digits and underscores.
        return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
    });

TEST_F(RectTransformTest, CameraCanvasFillsItsCamerasViewSoMeshesUnderItLineUp) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho ? "orthographic" : "perspective");
        GameObject* root = GameObject::Create("Canvas");
        // With the canvas away from the world origin, a mix-up of world and canvas positions shows
        // up in the pixel checks.
        root->transform()->SetPosition({3, 1, 50});
        auto* canvas = root->AddComponent<Canvas>();
        Camera* cam = GameObject::Create("UICamera", root->transform())->AddComponent<Camera>();
        cam->orthographic = ortho;
        cam->orthographicSize = 4;
        cam->fieldOfView = 50;
        UiSystem::UpdateLayout();
        ASSERT_EQ(canvas->cameraObject(), cam->gameObject());
        // An element and a mesh-like child placed in canvas units land on the same pixels.
        RectTransform* item = MakeRect(root->transform(), "Gun", {300, -120}, {10, 10});
        item->transform()->SetLocalPosition({300, -120, -20});  // a little in front of the canvas
        UiSystem::UpdateLayout();
        const vec3 onScreen = cam->WorldToScreenPoint(item->transform()->position());
        const vec2 expected = canvas->CanvasToScreen({300, -120});
        // An orthographic view ignores depth, so moving the item 20 units towards the camera
        // leaves its pixels unchanged. In perspective the nearer item moves away from the centre,
        // here to the right and down.
        if (ortho) {
            EXPECT_NEAR(onScreen.x, expected.x, 0.05);
            EXPECT_NEAR(onScreen.y, expected.y, 0.05);
        } else {
            // In front of the plane it sits a bit further from the centre, as perspective does.
            EXPECT_GT(onScreen.x, expected.x);
            EXPECT_LT(onScreen.y, expected.y);
        }
        // (640, 360) is the upper-right corner of a 1280x720 canvas, so it must land on the last
        // pixel corner, at the canvas's plane distance from the camera.
        const vec3 corner = cam->WorldToScreenPoint(root->transform()->TransformPoint({640, 360, 0}));
        EXPECT_NEAR(corner.x, 1280, 0.05);
        EXPECT_NEAR(corner.y, 720, 0.05);
        EXPECT_NEAR(corner.z, canvas->planeDistance, 1e-3);
        // Removes the canvas with its child camera, so the second round does not run beside the
        // first one's.
        DestroyImmediate(root);
    }
}
