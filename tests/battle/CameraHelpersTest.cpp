// The small camera components levels place on objects: the screen fade, the view-filling
// backdrop, the delayed camera and the near-clip hider.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "battle/AdapterMainCamera.h"
#include "battle/BaseCameraScript.h"
#include "battle/CameraFadeScript.h"
#include "battle/ClipNearScript.h"
#include "battle/DelayCameraDisplayScript.h"
#include "battle/TPSSimpleCameraScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/PlayerSupport.h"

namespace {

using Rotmarch::CameraFadeScript;

class CameraHelpersTest : public testsupport::GameTest {
protected:
    // The scene text has to be written before the load that reads it, and the asset folder
    // switched in between. The one frame at the end lets the components start and draw, so tests
    // can look at their first results straight away.
    void LoadScene(const std::string& json) {
        WriteTestAsset("scenes/Helpers.json", json);
        UseTestAssets();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Helpers"));
        RunFrames(1);
    }
    // The fade is recognised by its texture: a call in the current list that draws with this very
    // texture object belongs to it.
    static bool FadeDrawn(const CameraFadeScript& f) {
        for (const auto& c : engine::GUI::drawCalls())
            if (c.texture == f.m_FadeTexture.get()) return true;
        return false;
    }
};

TEST_F(CameraHelpersTest, FadeRunsToItsTargetAndLandsExactly) {
    LoadScene(R"({"objects": [{"name": "CameraFade", "components": [
        {"type": "CameraFadeScript", "startColor": [0, 0, 0, 1], "endColor": [0, 0, 0, 0], "duration": 0.5}]}]})");
    CameraFadeScript* fade = CameraFadeScript::GetInstance();
    ASSERT_NE(fade, nullptr);
    // One frame of 1/60 s has already passed in LoadScene, which takes about 0.03 off the alpha in
    // a fade of 0.5 s; hence above 0.9 and not exactly 1.
    EXPECT_GT(fade->GetAlpha(), 0.9f);
    EXPECT_TRUE(FadeDrawn(*fade));
    // Half of the 0.5 s brings the alpha to about half. The tolerance of 0.05 is worth about one
    // and a half frames.
    RunSeconds(0.25f);
    EXPECT_NEAR(fade->GetAlpha(), 0.5f, 0.05f);
    // The last step would overshoot: it lands on the target instead, and nothing is drawn at 0.
    RunSeconds(0.4f);
    // An exact comparison, since 0.65 s have passed and the fade has to land on its target value
    // rather than close to it.
    EXPECT_EQ(fade->GetAlpha(), 0.f);
    EXPECT_EQ(fade->m_CurrentScreenOverlayColor, engine::Color(0, 0, 0, 0));
    EXPECT_FALSE(FadeDrawn(*fade));

    fade->FadeInBlack();
    // Longer than the fade to black takes, so the alpha must have reached exactly 1.
    RunSeconds(1.2f);
    EXPECT_EQ(fade->GetAlpha(), 1.f);
    EXPECT_TRUE(FadeDrawn(*fade));
    const auto& calls = engine::GUI::drawCalls();
    // The last entry is read next, which needs a list that is not empty.
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().depth, -1000);  // drawn over the other GUI
    // The rectangle starts at least 10 to the left of the screen's edge, so no uncovered strip
    // shows there.
    EXPECT_LE(calls.back().rect.x, -10.f);
}

TEST_F(CameraHelpersTest, ZeroLengthFadeHoldsItsColour) {
    LoadScene(R"({"objects": [{"name": "CameraFade", "components": [
        {"type": "CameraFadeScript", "startColor": [0, 0, 0, 1], "endColor": [0, 0, 0, 0], "duration": 2}]}]})");
    CameraFadeScript* fade = CameraFadeScript::GetInstance();
    ASSERT_NE(fade, nullptr);
    // A quarter of the two seconds, so the alpha is near 0.75 and still falling when the next call
    // takes over.
    RunSeconds(0.5f);  // mid-fade
    fade->StartFade(engine::Color(1, 0, 0, 0.4f), 0.f);
    // Checked before another frame runs: with a length of 0 the colour has to be set by the call
    // itself.
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 0.4f);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(fade->GetAlpha(), 0.4f) << "no leftover fade carries on";
    // Changing to a clear colour in no time also ends the drawing; the frames after it renew the
    // list of draw calls that FadeDrawn reads.
    fade->StartFade(engine::Color(0, 0, 0, 0), 0.f);
    RunFrames(2);
    EXPECT_FALSE(FadeDrawn(*fade));
}

TEST_F(CameraHelpersTest, BackdropFillsTheView) {
    LoadScene(R"({"objects": [{"name": "Cam", "tag": "MainCamera",
        "components": [{"type": "Camera", "fieldOfView": 50, "aspect": 1.5}],
        "children": [{"name": "Backdrop", "position": [0, 0, 12], "components": [
            {"type": "MeshFilter", "mesh": "Quad"}, {"type": "MeshRenderer"},
            {"type": "AdapterMainCamera", "theCamera": "Cam"}]}]}]})");
    engine::GameObject* backdrop = engine::GameObject::Find("Cam/Backdrop");
    ASSERT_NE(backdrop, nullptr);
    auto* cam = engine::GameObject::Find("Cam")->GetComponent<engine::Camera>();
    // The quad's corners land on the view's corners.
    const glm::vec3 corners[2] = {backdrop->transform()->TransformPoint({-0.5f, -0.5f, 0}),
                                  backdrop->transform()->TransformPoint({0.5f, 0.5f, 0})};
    // The view runs from (0, 0) at the lower left to (1, 1) at the upper right. The backdrop is
    // parallel to the view, so two opposite corners settle its width, its height and its centre.
    const glm::vec3 lo = cam->WorldToViewportPoint(corners[0]);
    const glm::vec3 hi = cam->WorldToViewportPoint(corners[1]);
    EXPECT_NEAR(lo.x, 0.f, 1e-3f);
    EXPECT_NEAR(lo.y, 0.f, 1e-3f);
    EXPECT_NEAR(hi.x, 1.f, 1e-3f);
    EXPECT_NEAR(hi.y, 1.f, 1e-3f);
}

// High above the origin, where the levels are, the backdrop still fills the view exactly (a hurt
// overlay a little short leaves the top and bottom pixel rows uncovered).
TEST_F(CameraHelpersTest, BackdropFillsTheViewAtThePlayFieldsHeight) {
    LoadScene(R"({"objects": [{"name": "Cam", "tag": "MainCamera", "position": [3, 10002.5, -7],
        "rotation": [12, 30, 0], "components": [{"type": "Camera", "fieldOfView": 50, "aspect": 1.5}],
        "children": [{"name": "Overlay", "position": [0, 0, 0.35], "components": [
            {"type": "MeshFilter", "mesh": "Quad"}, {"type": "MeshRenderer"},
            {"type": "AdapterMainCamera", "theCamera": "Cam"}]}]}]})");
    engine::GameObject* overlay = engine::GameObject::Find("Cam/Overlay");
    ASSERT_NE(overlay, nullptr);
    // The height of the view at distance 0.35 with a 50 degree angle: 0.7 times the tangent of 25
    // degrees, about 0.326, and 1.5 times that, about 0.490, for the width. The local scale is
    // checked instead of world corners because near 10000 a float moves in steps of about 0.001,
    // far coarser than the allowed error of about 0.000003.
    const float h = 2.f * 0.35f * std::tan(glm::radians(25.f));
    const glm::vec3 scale = overlay->transform()->localScale();
    EXPECT_NEAR(scale.y, h, h * 1e-5f);
    EXPECT_NEAR(scale.x, h * 1.5f, h * 1.5e-5f);
}

TEST_F(CameraHelpersTest, DelayedCameraComesOnAfterItsDelay) {
    LoadScene(R"({"objects": [{"name": "Late", "components": [
        {"type": "Camera"}, {"type": "DelayCameraDisplayScript", "delayTime": 0.5}]}]})");
    auto* cam = engine::GameObject::Find("Late")->GetComponent<engine::Camera>();
    // One frame has run and the camera is already off, although the scene does not ask for that:
    // the delay component turned it off.
    EXPECT_FALSE(cam->enabled());
    // Together with the frame from loading about 0.42 s have passed, still short of 0.5; the next
    // 0.2 s bring it to about 0.62 and past the delay.
    RunSeconds(0.4f);
    EXPECT_FALSE(cam->enabled());
    RunSeconds(0.2f);
    EXPECT_TRUE(cam->enabled());
}

// The rig component as the level carries it: every field name and texture reference resolves.
TEST_F(CameraHelpersTest, RigComponentLoadsFromSceneJson) {
    // LoadScene switches to the test's own asset folder, so the real crosshair textures are copied
    // there first; otherwise the names in the scene text would find nothing.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(ROTMARCH_ASSET_DIR) /
                                                             "textures" / "crosshair")) {
        // Opened as binary so that the image bytes are copied unchanged on every platform.
        std::ifstream in(e.path(), std::ios::binary);
        WriteTestAsset("textures/crosshair/" + e.path().filename().string(),
                       std::string(std::istreambuf_iterator<char>(in), {}));
    }
    LoadScene(R"({"objects": [{"name": "Main_Camera", "components": [{"type": "TPSSimpleCameraScript",
        "shakeAni": "Main_Camera/Main Camera",
        "cameraDistanceFromPlayerWhenIdle": [0.8, 2.4, -3.5], "minAngelV": -30, "maxAngelV": 35,
        "reticleX": "crosshair/reticle_x", "reticleY": "crosshair/reticle_y",
        "reticleX_red": "crosshair/reticle_x_red", "reticleY_red": "crosshair/reticle_y_red",
        "shootPoint": "crosshair/shoot_point", "shootPoint_red": "crosshair/shoot_point_red",
        "shootReticle": ["crosshair/shoot_reticle_0", "crosshair/shoot_reticle_1",
                         "crosshair/shoot_reticle_2", "crosshair/shoot_reticle_3"],
        "shotGunReticle": ["crosshair/shotgun_0", "crosshair/shotgun_1", "crosshair/shotgun_2",
                           "crosshair/shotgun_3"],
        "shotGunReticle_red": ["crosshair/shotgun_red_0", "crosshair/shotgun_red_1",
                               "crosshair/shotgun_red_2", "crosshair/shotgun_red_3"],
        "aimOutRange": "crosshair/aim_out_range"}],
        "children": [{"name": "Main Camera", "components": [{"type": "Camera"},
            {"type": "TweenAnimation", "id": "shake", "animationType": "ShakePosition", "autoPlay": false,
             "autoKill": false}]}]}]})");
    EXPECT_EQ(ErrorCount(), 0);
    auto* cam = engine::GameObject::Find("Main_Camera")->GetComponent<Rotmarch::TPSSimpleCameraScript>();
    ASSERT_NE(cam, nullptr);
    // The scene names this by the path of the child object, and get() must give the component
    // found there.
    EXPECT_NE(cam->shakeAni.get(), nullptr);
    EXPECT_EQ(cam->cameraDistanceFromPlayerWhenIdle, glm::vec3(0.8f, 2.4f, -3.5f));
    EXPECT_FLOAT_EQ(cam->minAngelV, -30.f);
    // The list holds the addresses of the fields, so each one is looked at where it is stored. It
    // asserts because the widths are read right after.
    for (const auto* t : {&cam->reticleX, &cam->reticleY, &cam->reticleX_red, &cam->reticleY_red,
                          &cam->shootPoint, &cam->shootPoint_red, &cam->aimOutRange})
        ASSERT_NE(*t, nullptr);
    // The normal and the red arm have the same width, so changing between them does not alter the
    // crosshair's size.
    EXPECT_EQ(cam->reticleX->width(), cam->reticleX_red->width());
    EXPECT_GT(cam->reticleX->width(), cam->reticleX->height()) << "the horizontal arm";
    for (const auto* list : {&cam->shootReticle, &cam->shotGunReticle, &cam->shotGunReticle_red}) {
        // The size is fixed at four before the entries are checked, since an empty list would pass
        // the loop below without a single check.
        ASSERT_EQ(list->size(), 4u);
        for (const auto& t : *list) EXPECT_NE(t, nullptr);
    }
}

class ClipNearTest : public testsupport::PlayerBattleTest {};

TEST_F(ClipNearTest, HiddenWhileTheCameraIsCloserThanFiveUnits) {
    StartBattle({});
    Script();
    RunFrames(30);  // the rig settles behind the idle character
    // Read once after the rig has settled; the cubes are placed from this point, so the distances
    // hold only while the character stays idle and the rig keeps still.
    const glm::vec3 rig = scene->GetCamera()->transform()->position();
    // Builds a cube straight above the rig, so its distance from the rig is simply the given
    // offset. It returns the renderer, whose enabled flag is what the script switches.
    auto make = [&](const char* name, float distance) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(rig + glm::vec3(0.f, distance, 0.f));
        go->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::PrimitiveByName("Cube"));
        go->AddComponent<engine::MeshRenderer>();
        go->AddComponent<Rotmarch::ClipNearScript>();
        return go->GetComponent<engine::Renderer>();
    };
    // The two distances lie close on either side of 5. At the height of the levels, near 10000,
    // floats step by about 0.001, so the margin of 0.01 is still some ten steps wide.
    engine::Renderer* far = make("Far", 5.01f);
    engine::Renderer* near = make("Near", 4.9f);
    // The script has to run before its effect can be seen; the far cube must then still be drawn,
    // which shows that hiding depends on the distance.
    RunFrames(3);
    EXPECT_TRUE(far->enabled());
    EXPECT_FALSE(near->enabled());
}

}  // namespace
