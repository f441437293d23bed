// A mesh under a camera canvas sits among the canvas's elements: the elements before it are
// depth-tested against it (it hides them where it is in front of the plane), the elements after
// it are drawn over it. A mesh the canvas's camera does not draw changes nothing.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiSupport.h"

using namespace engine;
using testsupport::MakeRect;

namespace {

constexpr int kUiLayer = 5;

class CanvasMeshOrderTest : public testsupport::EngineTest {
protected:
    // A camera canvas with its child camera, and two panels with a mesh between them.
    void Build(bool meshActive, int meshLayer) {
        GameObject* root = GameObject::Create("Canvas");
        root->SetLayer(kUiLayer);
        root->AddComponent<Canvas>()->renderMode = RenderMode::ScreenSpaceCamera;
        GameObject* camObj = GameObject::Create("UICamera", root->transform());
        Camera* cam = camObj->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::Depth;
        cam->cullingMask = 1 << kUiLayer;
        MakeRect(root->transform(), "Below", {-100, 0}, {200, 200})->gameObject()->AddComponent<Image>();
        GameObject* mesh = GameObject::Create("Model", root->transform());
        mesh->SetLayer(meshLayer);
        mesh->transform()->SetLocalPosition({0, 0, -100});
        mesh->transform()->SetLocalScale(vec3(100));
        mesh->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Cube));
        mesh->AddComponent<MeshRenderer>();
        mesh->SetActive(meshActive);
        MakeRect(root->transform(), "Above", {100, 0}, {200, 200})->gameObject()->AddComponent<Image>();
        RunFrames(1);
    }
    // The depth test of each UI batch of the last frame, with the middle x of what it draws.
    std::vector<std::pair<bool, float>> Batches() const {
        std::vector<std::pair<bool, float>> out;
        for (const RecordedUIBatch& b : RenderBackend::current()->recordedUI()) {
            float x = 0;
            for (uint32_t i : b.indices) x += b.vertices.at(i).position.x;
            out.emplace_back(b.depthTest, b.indices.empty() ? 0.f : x / static_cast<float>(b.indices.size()));
        }
        return out;
    }
};

TEST_F(CanvasMeshOrderTest, ElementsAfterADrawnMeshAreDrawnOverIt) {
    Build(true, kUiLayer);
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_TRUE(batches[0].first) << "the panel before the mesh";
    EXPECT_LT(batches[0].second, 0.f);
    EXPECT_FALSE(batches[1].first) << "the panel after the mesh";
    EXPECT_GT(batches[1].second, 0.f);
}

TEST_F(CanvasMeshOrderTest, MeshTheCameraDoesNotDrawLeavesEveryElementDepthTested) {
    for (auto [active, layer] : {std::pair{false, kUiLayer}, std::pair{true, 0}}) {
        SCOPED_TRACE(active ? "on a layer the camera leaves out" : "inactive");
        Build(active, layer);
        for (auto [depthTest, x] : Batches()) EXPECT_TRUE(depthTest) << x;
        for (Canvas* c : FindObjectsOfType<Canvas>()) DestroyImmediate(c->gameObject());
        RunFrames(1);
    }
}

}  // namespace
