// A 3D model under a screen-space-camera canvas (the weapon screen's turning gun): the canvas
// places itself before its UI camera, and a ray from that camera through a viewport point hits the
// model's collider where the camera draws it, also after the turntable turned it.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/setup/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

class CanvasModelTest : public ScenarioTest {};

TEST_F(CanvasModelTest, RayFromTheUiCameraHitsTheModelWhereItIsDrawn) {
    GameObject* root = GameObject::Create("Canvas");
    root->SetLayer(5);
    root->AddComponent<Canvas>();
    GameObject* camObject = GameObject::Create("UICamera", root->transform());
    auto* cam = camObject->AddComponent<Camera>();
    cam->cullingMask = 1 << 5;
    GameObject* turntable = GameObject::Create("Turntable", root->transform());
    turntable->AddComponent<RectTransform>();
    GameObject* gun = GameObject::Create("GunModel", turntable->transform());
    gun->SetLayer(5);
    gun->AddComponent<BoxCollider>()->SetSize({300, 60, 60});  // canvas units
    gun->AddComponent<MeshFilter>()->SetMesh(Resources::Load<Mesh>("Cube"));
    gun->AddComponent<MeshRenderer>();
    gun->transform()->SetLocalScale({1, 1, 1});
    RunFrames(2);
    EXPECT_GE(RenderBackend::current()->stats().meshDraws, 1) << "the UI camera draws the model";

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(cam->ViewportPointToRay({0.5f, 0.5f, 0}), hit));
    EXPECT_EQ(hit.gameObject(), gun);
    const vec3 back = cam->WorldToViewportPoint(hit.point);
    EXPECT_NEAR(back.x, 0.5f, 1e-3f);
    EXPECT_NEAR(back.y, 0.5f, 1e-3f);
    // 300 of the canvas's 1280 units wide: 0.38..0.62 of the view, centred.
    EXPECT_TRUE(Physics::Raycast(cam->ViewportPointToRay({0.6f, 0.5f, 0}), hit));
    EXPECT_FALSE(Physics::Raycast(cam->ViewportPointToRay({0.66f, 0.5f, 0}), hit));
    EXPECT_FALSE(Physics::Raycast(cam->ViewportPointToRay({0.5f, 0.56f, 0}), hit));

    // Turned a quarter round by the turntable drag: now it is 60 units wide on screen.
    turntable->transform()->Rotate({0, 1, 0}, 90, Space::Self);
    RunFrames(1);
    EXPECT_FALSE(Physics::Raycast(cam->ViewportPointToRay({0.6f, 0.5f, 0}), hit));
    EXPECT_TRUE(Physics::Raycast(cam->ViewportPointToRay({0.51f, 0.5f, 0}), hit));
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

}  // namespace
