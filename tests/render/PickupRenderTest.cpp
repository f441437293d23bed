// Real OpenGL frames of the pick-up test level: the row of pick-ups before the player, bobbing
// over the floor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/ItemScript.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RenderSupport.h"

using namespace engine;

namespace {

// Checks the ten pick-ups by their heights in the scene and by their pixels. A frame with them is
// compared with one where they are hidden, around each projected position, and a third frame half
// a second later shows that they moved. The lists of objects, screen points and heights share one
// index, so they must be filled in the same order. Heights are measured from this floor level.
constexpr float kFloor = 10000.1f;

TEST(PickupRender, PickUpsAreDrawnBobbingOverTheFloorBeforeThePlayer) {
    constexpr int kW = 640, kH = 360;
    testsupport::GlEngine gl(true);
    if (!gl.Start(kW, kH)) GTEST_SKIP() << testsupport::kNoGlContext;
    ASSERT_TRUE(SceneManager::LoadSceneNow("PickupTest")) << testsupport::CapturedLines();
    Engine::RunFrames(60, testsupport::kFrame);
    std::vector<GameObject*> items;
    for (Rotmarch::ItemScript* s : FindObjectsOfType<Rotmarch::ItemScript>())
        items.push_back(s->gameObject());
    ASSERT_EQ(items.size(), 10u);

    const auto png = std::filesystem::current_path() / "PickupRender.png";
    auto with = testsupport::CaptureFrame(png);
    ASSERT_TRUE(std::filesystem::exists(png));
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // Filled before the items are hidden or moved on, so the values match the first captured
    // frame.
    std::vector<vec3> at, heights;
    for (GameObject* o : items) {
        at.push_back(cam->WorldToScreenPoint(o->transform()->position()));
        heights.push_back(o->transform()->position());
    }
    for (GameObject* o : items) o->SetActive(false);
    auto without = testsupport::CaptureFrame();
    ASSERT_NE(with, nullptr);
    ASSERT_NE(without, nullptr);
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(items[i]->name());
        // The allowed band is 1 to 1.2 above the floor. Floats near 10000 lie about 0.001 apart,
        // so the tolerance is roughly one rounding step.
        EXPECT_GE(heights[i].y, kFloor + 1.f - 1e-3f);
        EXPECT_LE(heights[i].y, kFloor + 1.2f + 1e-3f);
        EXPECT_GT(testsupport::ChangedPixelsAround(*with, *without, at[i], 4), 20) << "drawn where it floats";
        // The floor shows under it: a metre below, nothing of it is drawn.
        const vec3 below = cam->WorldToScreenPoint(heights[i] - vec3(0, 0.75f, 0));
        // The tested point is 0.75 under the item's position, which puts it 0.25 to 0.45 above the
        // floor.
        EXPECT_LT(testsupport::ChangedPixelsAround(*with, *without, below, 1), 3) << "a gap above the floor";
    }

    // Half a second later every one has moved by the bob's speed, and is drawn there.
    for (GameObject* o : items) o->SetActive(true);
    // The items must be active again before these frames run, or the bob would not carry them on.
    Engine::RunFrames(30, testsupport::kFrame);
    const auto later = testsupport::CaptureFrame(std::filesystem::current_path() / "PickupRenderLater.png");
    ASSERT_NE(later, nullptr);
    int moved = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const float dy = std::fabs(items[i]->transform()->position().y - heights[i].y);
        EXPECT_GT(dy, 0.03f) << items[i]->name();
        // At 0.2 units a second, 30 frames plus the captured one give about 0.103; the limit of
        // 0.11 leaves a little room.
        EXPECT_LE(dy, 0.2f * 0.55f) << items[i]->name();
        // Looks at the old screen point, where a moved item changes the picture.
        moved += testsupport::ChangedPixelsAround(*with, *later, at[i], 6) > 0;
    }
    EXPECT_EQ(moved, 10);
    EXPECT_EQ(Debug::CapturedCount(LogLevel::Error), 0) << testsupport::CapturedLines();
}

}  // namespace
