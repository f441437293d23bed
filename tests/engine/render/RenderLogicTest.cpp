// Drawing logic on the headless backend: camera math, culling, materials, meshes, particles and
// the OnGUI pass.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Compares the components one by one, so that a failure shows which axis is off. The tolerance is
// absolute; screen coordinates in the hundreds that went through two conversions are given a wider
// one.
void ExpectNear(vec3 a, vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class RenderLogicTest : public testsupport::EngineTest {
protected:
    Camera* MakeCamera(vec3 pos, vec3 euler, bool ortho = false) {
        GameObject* o = GameObject::Create("Cam");
        o->transform()->SetPosition(pos);
        o->transform()->SetEulerAngles(euler);
        Camera* c = o->AddComponent<Camera>();
        c->orthographic = ortho;
        return c;
    }
    // The renderer gets no material here. Tests that depend on sharing or batching set one
    // themselves, and one test relies on it being absent.
    MeshRenderer* MakeCube(vec3 pos, int layer = 0) {
        GameObject* o = GameObject::Create("Cube");
        o->SetLayer(layer);
        o->transform()->SetPosition(pos);
        o->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Cube));
        return o->AddComponent<MeshRenderer>();
    }
};

TEST_F(RenderLogicTest, CameraProjectionsRoundTrip) {
    struct Case {
        const char* name;
        vec3 pos, euler;
        bool ortho;
        float nearPlane;
    };
    const Case cases[] = {
        {"perspective at origin", {0, 0, 0}, {0, 0, 0}, false, 0.3f},
        {"perspective turned and pitched", {3, 2, -5}, {20, 70, 0}, false, 0.3f},
        {"orthographic pixel camera, near -1", {0, 0, 0}, {0, 0, 0}, true, -1.f},
        {"orthographic turned", {1, 5, 1}, {90, 0, 0}, true, 0.3f},
    };
    // The middle of the 1280 by 720 screen these tests run with.
    const vec3 center(640, 360, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera* cam = MakeCamera(c.pos, c.euler, c.ortho);
        cam->nearClipPlane = c.nearPlane;
        // The orthographic cases get a far plane at 1, yet points 10 and 50 away are converted
        // below. The conversions must therefore work with plain distances and not clamp to the
        // clip range.
        cam->farClipPlane = 1;
        if (!c.ortho) cam->farClipPlane = 1000;
        const vec3 fwd = cam->transform()->forward();
        const Ray ray = cam->ScreenPointToRay(center);
        ExpectNear(ray.direction, fwd);
        // The ray starts on the near plane and not at the camera. With a near plane of -1 that is
        // one unit behind the camera.
        ExpectNear(ray.origin, c.pos + fwd * c.nearPlane);
        // A point straight ahead lands in the middle of the screen at its distance.
        ExpectNear(cam->WorldToScreenPoint(c.pos + fwd * 10.f), {640, 360, 10});
        // Screen -> world -> screen keeps the point, off the centre too.
        for (vec3 s : {vec3(0, 0, 5), vec3(1280, 720, 50), vec3(100, 600, 2)})
            ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 1e-2f);
        // The screen's right and top are the camera's right and up.
        const vec3 right =
            cam->ScreenToWorldPoint({1280, 360, 10}) - cam->ScreenToWorldPoint(center + vec3(0, 0, 10));
        const vec3 up =
            cam->ScreenToWorldPoint({640, 720, 10}) - cam->ScreenToWorldPoint(center + vec3(0, 0, 10));
        // Just the sign matters here: a mirrored axis would survive the round trip above, since
        // both conversions would mirror alike, but it fails this check.
        EXPECT_GT(glm::dot(right, cam->transform()->right()), 0);
        EXPECT_GT(glm::dot(up, cam->transform()->up()), 0);
        DestroyImmediate(cam->gameObject());
    }
}

TEST_F(RenderLogicTest, OrthographicExtentsFollowSizeAndExplicitAspect) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0}, true);
    cam->orthographicSize = 2;
    cam->SetAspect(2);
    // The size is half the visible height, so the top is at 2 and, with an aspect of 2, the right
    // edge at 4.
    ExpectNear(cam->ViewportToWorldPoint({1, 1, 0}), {4, 2, 0});
    ExpectNear(cam->ViewportToWorldPoint({0, 0, 0}), {-4, -2, 0});
    EXPECT_FLOAT_EQ(cam->aspect(), 2);
    cam->ResetAspect();
    EXPECT_FLOAT_EQ(cam->aspect(), 1280.f / 720.f);
    EXPECT_EQ(cam->pixelWidth(), 1280);
    EXPECT_EQ(cam->pixelHeight(), 720);
    // The right half of the screen: pixels and rays follow the viewport.
    cam->rect = {0.5f, 0, 0.5f, 1};
    // The derived sizes must follow the viewport without a further call, as the explicit aspect
    // was reset above.
    EXPECT_EQ(cam->pixelWidth(), 640);
    EXPECT_FLOAT_EQ(cam->aspect(), 640.f / 720.f);
    // Screen points count from the window's left edge, not the viewport's: the middle of the right
    // half is 640 + 320 = 960.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 3}), {960, 360, 3});
}

TEST_F(RenderLogicTest, LinesAreCountedAndWorldLinesLastOneFrame) {
    MakeCamera({0, 0, -10}, {0, 0, 0})->gameObject()->SetTag("MainCamera");
    GameObject* o = GameObject::Create("Tracer");
    o->transform()->SetPosition({5, 0, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    // Three points make two segments. In local space they move with the object at x = 5, so the
    // last one, (1, 1, 0), ends up at (6, 1, 0).
    line->SetPositions({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    EXPECT_EQ(line->WorldPositions()[2], vec3(6, 1, 0));
    WorldLines::Add({0, 0, 0}, {1, 0, 0}, Color::Red());
    RunFrames(1);
    // Two segments from the renderer and one world line. Drawing uses the world line up, so the
    // next frame counts two.
    EXPECT_EQ(RenderBackend::current()->stats().lineSegments, 3);
    EXPECT_TRUE(WorldLines::pending().empty());
    RunFrames(1);
    EXPECT_EQ(RenderBackend::current()->stats().lineSegments, 2);
    line->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(RenderBackend::current()->stats().lineSegments, 0);
}

TEST_F(RenderLogicTest, PerspectiveFieldOfViewReachesTheScreenEdge) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    // The angle is the vertical one: half of it is 45 degrees, whose tangent is 1, whatever the
    // aspect of the screen.
    cam->fieldOfView = 90;  // the top edge at distance d is d up
    ExpectNear(cam->ScreenToWorldPoint({640, 720, 4}), {0, 4, 4});
    ExpectNear(cam->WorldToViewportPoint({0, -4, 4}), {0.5f, 0, 4});
}

TEST_F(RenderLogicTest, LayerCullDistancesAndMaskDecideVisibility) {
    Camera* cam = MakeCamera({0, 0, 0}, {0, 0, 0});
    cam->layerCullDistances.fill(100);
    // Layer 17 gets its own, larger limit. The same distance of 150 is then seen on this layer and
    // culled on layer 0, which shows that the limit is looked up by layer.
    cam->layerCullDistances[17] = 1000;
    struct Case {
        vec3 pos;
        int layer;
        bool seen;
    };
    const Case cases[] = {
        {{0, 0, 50}, 0, true},     {{0, 0, 150}, 0, false}, {{0, 0, 150}, 17, true},
        {{0, 0, 1200}, 17, false}, {{0, 0, -5}, 0, false},  // behind the camera
        {{0, 0, 10}, 5, false},                             // layer 5 is masked out below
    };
    cam->cullingMask = ~(1 << 5);
    int expectedDraws = 0;
    for (const Case& c : cases) {
        MeshRenderer* r = MakeCube(c.pos, c.layer);
        EXPECT_EQ(cam->CanSee(*r), c.seen) << "at z " << c.pos.z << " on layer " << c.layer;
        // The cubes stay in the scene, so the frame below draws them together. Two of the six are
        // visible, and the one at z = 50 standing in front of the one at z = 150 does not remove
        // it from the count.
        expectedDraws += c.seen ? 1 : 0;
    }
    EXPECT_FLOAT_EQ(cam->CullDistance(3), 100);
    cam->layerCullDistances[3] = 0;  // 0 means the far plane
    EXPECT_FLOAT_EQ(cam->CullDistance(3), cam->farClipPlane);
    RunFrames(1);
    // Ties the yes-or-no answer of CanSee to what the drawing really does; if the two used
    // different rules, the counts would part.
    EXPECT_EQ(RenderBackend::current()->stats().meshDraws, expectedDraws);
}

TEST_F(RenderLogicTest, MainCameraAndDrawingOrder) {
    Camera* a = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* b = MakeCamera({0, 0, 0}, {0, 0, 0});
    Camera* c = MakeCamera({0, 0, 0}, {0, 0, 0});
    a->depth = 5;
    b->depth = -1;
    c->depth = 0;
    EXPECT_EQ(Camera::main(), nullptr);
    c->gameObject()->SetTag("MainCamera");
    a->gameObject()->SetTag("MainCamera");
    // The tag was given to c first and a has the highest depth, so neither the order of tagging
    // nor the lowest depth decides. a was created first.
    EXPECT_EQ(Camera::main(), a);  // the first enabled one
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), c);
    // The list is sorted by rising depth, -1 then 0, and leaves out the disabled camera. Enabled
    // again, a returns to its place at the end with depth 5.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, c}));
    a->SetEnabled(true);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{b, c, a}));
    RunFrames(1);
    EXPECT_EQ(RenderBackend::current()->stats().cameras, 3);
}

TEST_F(RenderLogicTest, MaterialInstancesBelongToOneRenderer) {
    auto shared = std::make_shared<Material>("Lit");
    shared->SetColor("_MainColor", {1, 1, 1, 1});
    MeshRenderer* r1 = MakeCube({0, 0, 5});
    MeshRenderer* r2 = MakeCube({1, 0, 5});
    r1->SetSharedMaterial(shared);
    r2->SetSharedMaterial(shared);
    EXPECT_EQ(r1->sharedMaterial(), r2->sharedMaterial());

    // The first call to material() copies the shared material and puts the copy in its place on
    // this renderer, which is why sharedMaterial() returns the copy from then on.
    auto own = r1->material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(r1->material(), own) << "the instance is made once";
    EXPECT_EQ(r1->sharedMaterial(), own);
    own->SetColor("_MainColor", Color::Red());
    EXPECT_EQ(r1->material()->GetColor("_MainColor"), Color::Red());
    // r2 still points at the original. Had material() handed out the shared object itself, the
    // second cube would have turned red too.
    EXPECT_EQ(r2->sharedMaterial()->GetColor("_MainColor"), Color::White());
    EXPECT_EQ(shared->GetColor("_MainColor"), Color::White());

    // A renderer without materials still gets a material to colour.
    MeshRenderer* bare = MakeCube({2, 0, 5});
    ASSERT_NE(bare->material(), nullptr);
    // The value is set through one call and read through another, so the material made for the
    // bare renderer has to be kept and not created anew each time.
    bare->material()->SetFloat("_Alpha", 0.25f);
    EXPECT_FLOAT_EQ(bare->material()->EffectiveColor().a, 0.25f);
}

TEST_F(RenderLogicTest, ShaderNamesMapOntoTheEngineShaders) {
    const std::pair<const char*, ShaderKind> cases[] = {
        {"iPhone/AlphaBlend_Color", ShaderKind::UnlitAlpha},
        {"iPhone/SolidTexture", ShaderKind::Unlit},
        {"iPhone/SolidTextureBright", ShaderKind::Unlit},
        {"iPhone/LightMap", ShaderKind::Lit},
        {"Mobile/Particles/Additive", ShaderKind::Additive},
        {"Legacy Shaders/Transparent/Diffuse", ShaderKind::UnlitAlpha},
        {"Unlit/Texture", ShaderKind::Unlit},
        {"Mobile/Diffuse", ShaderKind::Lit},
        {"Unlit/VertexColor", ShaderKind::VertexColor2D},
    };
    for (const auto& [name, kind] : cases) {
        // Starts as false, so the check below passes only when the lookup itself reports the name
        // as known.
        bool known = false;
        EXPECT_EQ(ShaderKindForName(name, &known), kind) << name;
        EXPECT_TRUE(known) << name;
    }
    Material m("iPhone/SolidTexture");
    m.name = "Wall";
    EXPECT_EQ(m.shader(), ShaderKind::Unlit);
    // Clears what was logged before, so that the single warning counted below belongs to the
    // unknown shader name.
    Debug::ClearCapture();
    m.SetShader("Custom/Mystery");
    // An unknown name is not an error: the material falls back to Lit and keeps the name it was
    // given, so the warning and later readers can still show it.
    EXPECT_EQ(m.shader(), ShaderKind::Lit);
    EXPECT_EQ(m.shaderName(), "Custom/Mystery");
    EXPECT_EQ(Debug::CapturedCount(LogLevel::Warning), 1);
    EXPECT_TRUE(LogContains("Custom/Mystery"));
}

TEST_F(RenderLogicTest, MaterialFilesAndTheirErrors) {
    const auto dir = dataRoot();
    auto write = [&](const char* name, const char* text) {
        // The stream is a temporary that closes at the end of this statement, so the text is fully
        // written before the path is handed to the loader.
        std::ofstream(dir / name) << text;
        return dir / name;
    };
    auto good = Material::LoadFile(write("Fader.json", R"({"shader": "iPhone/AlphaBlend_Color",
        "colors": {"_TintColor": [0, 0, 0, 0.5]}, "floats": {"_Alpha": 0.5},
        "mainTextureOffset": [0.25, 0], "mainTextureScale": [2, 1], "renderQueue": 3100})"),
                                   "Fader");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->shader(), ShaderKind::UnlitAlpha);
    EXPECT_EQ(good->GetColor("_TintColor"), Color(0, 0, 0, 0.5f));
    // The tint's alpha and the _Alpha value multiply: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(good->EffectiveColor().a, 0.25f);
    EXPECT_EQ(good->mainTextureOffset(), vec2(0.25f, 0));
    EXPECT_EQ(good->GetTextureScale("_MainTex"), vec2(2, 1));
    EXPECT_EQ(good->renderQueue(), 3100);
    EXPECT_EQ(ErrorCount(), 0);

    // One text that is not JSON at all, one with a colour of two numbers, and one with a string
    // where a number belongs. Each must give null and exactly one error.
    const char* broken[] = {"{not json", R"({"color": [1, 0]})", R"({"floats": {"_Alpha": "x"}})"};
    int i = 0;
    for (const char* text : broken) {
        Debug::ClearCapture();
        // A number in the file name sets the cases apart, and the log check looks for the full
        // name, so the plain "Broken" passed as the material's name cannot satisfy it.
        const std::string file = "Broken" + std::to_string(i++) + ".json";
        EXPECT_EQ(Material::LoadFile(write(file.c_str(), text), "Broken"), nullptr) << text;
        EXPECT_EQ(ErrorCount(), 1) << text;
        EXPECT_TRUE(LogContains(file)) << "the line names the file";
    }
}

TEST_F(RenderLogicTest, MeshesKeepSubMeshesAndRefuseBadIndices) {
    const std::pair<PrimitiveType, vec3> sizes[] = {
        {PrimitiveType::Cube, {1, 1, 1}},    {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const auto& [type, size] : sizes) ExpectNear(Mesh::Primitive(type)->bounds().size(), size, 1e-3f);
    // The pointers are compared, not the contents: loading a primitive by name has to return the
    // very object Primitive() hands out.
    EXPECT_EQ(Resources::Load<Mesh>("Capsule"), Mesh::Primitive(PrimitiveType::Capsule));

    Mesh m;
    m.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    m.SetColors({Color::Red(), Color::Red(), Color::White(), Color::White()});
    m.SetSubMeshCount(2);
    m.SetTriangles({0, 1, 2}, 0);
    m.SetTriangles({0, 2, 3}, 1);
    EXPECT_EQ(m.subMeshCount(), 2);
    EXPECT_EQ(m.GetTriangles(1), (std::vector<uint32_t>{0, 2, 3}));
    // With four vertices the valid indices are 0 to 3. One bad index refuses the whole list, and
    // the sub-mesh keeps its former triangles instead of being left empty or half filled.
    m.SetTriangles({0, 1, 9}, 1);
    EXPECT_EQ(m.GetTriangles(1), (std::vector<uint32_t>{0, 2, 3})) << "kept after a refused list";
    EXPECT_EQ(ErrorCount(), 1);
    m.RecalculateNormals();
    ExpectNear(m.normals()[0], {0, 0, -1});  // clockwise seen from -z faces -z
    m.Clear();
    EXPECT_EQ(m.vertexCount(), 0);
    // Asking a cleared mesh for its triangles yields an empty list, not an access out of range.
    EXPECT_TRUE(m.GetTriangles(0).empty());

    // Each sub-mesh is one draw.
    GameObject* o = GameObject::Create("Dyn");
    o->transform()->SetPosition({0, 0, 5});
    auto dyn = std::make_shared<Mesh>();
    dyn->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    dyn->SetSubMeshCount(2);
    dyn->SetTriangles({0, 1, 2}, 0);
    dyn->SetTriangles({0, 2, 3}, 1);
    o->AddComponent<MeshFilter>()->SetMesh(dyn);
    o->AddComponent<MeshRenderer>();
    MakeCamera({0, 0, 0}, {0, 0, 0});
    RunFrames(1);
    EXPECT_EQ(RenderBackend::current()->stats().meshDraws, 2);
}

TEST_F(RenderLogicTest, WorldBoundsFollowRotationScaleAndMirroring) {
    // A box off its origin, of three different sizes: x 1..3, y 0..1, z 0..4.
    auto box = std::make_shared<Mesh>();
    // Three vertices are enough to span the box, because bounds take the smallest and largest
    // value on each axis. The centre is (2, 0.5, 2) and the extents are (1, 0.5, 2).
    box->SetVertices({{1, 0, 0}, {3, 1, 4}, {3, 0, 0}});
    box->SetTriangles({0, 1, 2});
    struct Case {
        const char* name;
        vec3 euler, scale, extents;
    };
    const float diagonal = 3 * std::sqrt(0.5f);  // 1 and 2 both turned 45 degrees
    // The world bounds enclose the turned local box, not the turned vertices, so the eighth turn
    // gives (1 + 2) * 0.707 = 2.12 on both axes. A negative scale must not make extents negative:
    // -3 turns 2 into 6.
    const Case cases[] = {
        {"as it is", {0, 0, 0}, {1, 1, 1}, {1, 0.5f, 2}},
        {"quarter turn", {0, 90, 0}, {1, 1, 1}, {2, 0.5f, 1}},
        {"eighth turn", {0, 45, 0}, {1, 1, 1}, {diagonal, 0.5f, diagonal}},
        {"mirrored and stretched", {0, 0, 0}, {2, 1, -3}, {2, 0.5f, 6}},
    };
    for (const Case& c : cases) {
        GameObject* o = GameObject::Create("Box");
        o->transform()->SetPosition({0, 0, 5});
        o->transform()->SetEulerAngles(c.euler);
        o->transform()->SetLocalScale(c.scale);
        o->AddComponent<MeshFilter>()->SetMesh(box);
        const Bounds b = o->AddComponent<MeshRenderer>()->worldBounds();
        SCOPED_TRACE(c.name);
        // As the box lies off its origin, the centre moves with rotation and scale too. In the
        // mirrored case it goes from (2, 0.5, 2) to (4, 0.5, -6), plus the position: (4, 0.5, -1).
        ExpectNear(b.center, o->transform()->TransformPoint(box->bounds().center));
        ExpectNear(b.extents, c.extents);
    }
}

// The drawing keeps what it found on an object between frames: every change after the first
// frame must still reach the picture.
TEST_F(RenderLogicTest, LaterFilterMeshAndQueueChangesReachTheDraws) {
    MakeCamera({0, 0, 0}, {0, 0, 0});
    auto shared = std::make_shared<Material>("Lit");
    std::vector<MeshRenderer*> cubes;
    for (int i = 0; i < 3; ++i) {
        cubes.push_back(MakeCube({static_cast<float>(i) * 1.5f, 0, 5}));
        // One material for the lot lets equal meshes go out in a single draw call; the counts
        // below depend on it.
        cubes.back()->SetSharedMaterial(shared);
    }
    GameObject* bare = GameObject::Create("NoFilterYet");
    bare->transform()->SetPosition({-2, 0, 5});
    bare->AddComponent<MeshRenderer>()->SetSharedMaterial(shared);
    const long long cube = 12;
    const long long sphere =
        static_cast<long long>(Mesh::Primitive(PrimitiveType::Sphere)->GetTriangles(0).size() / 3);
    auto filterOf = [&](int i) { return cubes[static_cast<size_t>(i)]->GetComponent<MeshFilter>(); };

    struct Step {
        const char* name;
        std::function<void()> change;
        int frames;  // a destruction at the end of a frame shows in the next
        // meshDraws counts the meshes drawn, meshDrawCalls the calls left after batching.
        int meshDraws, meshDrawCalls;
        long long triangles;
    };
    // The steps build on each other, so their order matters. Once the sphere is in, the three
    // cubes share one call and the sphere needs its own. Calling material() for the transparent
    // cube gives it a separate instance, which splits it off as a third call. Destroying the two
    // filters then takes these calls away again, leaving two cubes in one batch.
    const Step steps[] = {
        {"three cubes batched, one renderer without a filter", [] {}, 1, 3, 1, 3 * cube},
        {"a filter added to it",
         [&] { bare->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Cube)); }, 1, 4, 1,
         4 * cube},
        {"one cube's mesh swapped for a sphere",
         [&] { filterOf(0)->SetMesh(Mesh::Primitive(PrimitiveType::Sphere)); }, 1, 4, 2, 3 * cube + sphere},
        {"one cube made transparent", [&] { cubes[1]->material()->SetRenderQueue(3000); }, 1, 4, 3,
         3 * cube + sphere},
        {"the sphere's filter destroyed at once", [&] { DestroyImmediate(filterOf(0)); }, 1, 3, 2, 3 * cube},
        {"the transparent cube's filter destroyed", [&] { Destroy(filterOf(1)); }, 2, 2, 1, 2 * cube},
    };
    for (const Step& step : steps) {
        step.change();
        // DestroyImmediate shows in the next frame drawn, while the object given to Destroy is
        // still drawn once more, so that step runs two frames.
        RunFrames(step.frames);
        const FrameStats& s = RenderBackend::current()->stats();
        EXPECT_EQ(s.meshDraws, step.meshDraws) << step.name;
        EXPECT_EQ(s.meshDrawCalls, step.meshDrawCalls) << step.name;
        EXPECT_EQ(s.meshTriangles, step.triangles) << step.name;
    }
}

TEST_F(RenderLogicTest, TexturePixelsCountFromTheBottomLeft) {
    Texture t(2, 2);
    t.SetPixel(0, 0, Color::Red());
    t.SetPixel(1, 1, {0, 0, 1, 1});
    t.Apply();
    EXPECT_EQ(t.GetPixel(0, 0), Color::Red());
    // Stored top row first: the bottom-left pixel is the third of four.
    EXPECT_EQ(t.rgba()[8], 255);
    EXPECT_EQ(t.rgba()[6], 255);  // (1,1) is top-right: blue at byte 4 + 2
    const auto png = ScreenCapture::EncodeToPNG(t);
    ASSERT_GT(png.size(), 8u);
    // A PNG begins with an eight-byte signature whose second byte is the letter P; a longer result
    // means that data follows it.
    EXPECT_EQ(png[1], 'P');
}

TEST_F(RenderLogicTest, RgbPngHasThreeChannelsAndKeepsColours) {
    Texture t(2, 1);
    t.SetPixel(0, 0, {1, 0, 0, 0});  // transparent red must stay red, not vanish
    // The blue pixel's green value of 0.2 becomes 0.2 * 255 = 51 in the file.
    t.SetPixel(1, 0, {0, 0.2f, 1, 1});
    t.Apply();
    const auto png = ScreenCapture::EncodeToPNGRGB(t);
    ASSERT_GT(png.size(), 26u);
    // The signature takes 8 bytes, then come the header's length, type, width and height with 4
    // bytes each. The bit depth is therefore at offset 24 and the colour type at 25.
    EXPECT_EQ(png[24], 8) << "8 bits a channel";
    EXPECT_EQ(png[25], 2) << "colour type RGB, no alpha";
    int w = 0, h = 0, n = 0;
    // The final 0 asks for the channels as stored, with no conversion, so n and the pixel layout
    // show what was really written.
    unsigned char* px = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 0);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(w, 2);
    // Two pixels of three channels. They are copied out before the decoder's buffer is freed on
    // the next line.
    const std::vector<int> got(px, px + 6);
    stbi_image_free(px);
    EXPECT_EQ(got, (std::vector<int>{255, 0, 0, 0, 51, 255}));
    // A texture without pixels gives an empty result instead of an unusable file.
    EXPECT_TRUE(ScreenCapture::EncodeToPNGRGB(Texture(0, 0)).empty());
}

TEST_F(RenderLogicTest, ParticleBurstLifetimeAndStop) {
    GameObject* o = GameObject::Create("Fx");
    // Inactive while it is set up, so that playing on awake begins with the final settings and not
    // with the defaults.
    o->SetActive(false);
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->looping = false;
    ps->duration = 1;
    ps->emissionRate = 0;
    // 20 particles at the start and 10 more at 0.5 s. With a lifetime of 0.3 s the two groups
    // never overlap, so each count below belongs to one burst.
    ps->bursts = {{0, 20}, {0.5f, 10}};
    ps->minLifetime = ps->maxLifetime = 0.3f;
    GameObject* child = GameObject::Create("Sub", o->transform());
    auto* sub = child->AddComponent<ParticleSystem>();
    sub->playOnAwake = false;
    sub->emissionRate = 60;
    sub->minLifetime = sub->maxLifetime = 10;
    o->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(sub->isPlaying());

    RunFrames(1);
    EXPECT_EQ(ps->particleCount(), 20);
    RunSeconds(0.35f);  // the first burst has died, the second not yet fired
    EXPECT_EQ(ps->particleCount(), 0);
    // About 0.57 s have now passed: the second burst fired at 0.5 s and lives until 0.8 s.
    RunSeconds(0.2f);
    EXPECT_EQ(ps->particleCount(), 10);
    RunSeconds(1.f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying()) << "a finished one-shot stops once its particles are gone";

    // Play with children starts both; stop ends emission and lets particles live out.
    ps->Play();
    EXPECT_TRUE(sub->isPlaying());
    RunSeconds(1.f);
    // 60 a second for one second, give or take what falls on the edge of a frame. Their lifetime
    // of 10 s means that none has died yet.
    EXPECT_NEAR(sub->particleCount(), 60, 2);
    ps->Stop();
    EXPECT_FALSE(sub->isPlaying());
    const int alive = sub->particleCount();
    RunSeconds(0.5f);
    // An unchanged count shows both halves of stopping: nothing new is emitted, and the living
    // particles are not removed.
    EXPECT_EQ(sub->particleCount(), alive);
    // Emission off: playing, but nothing new.
    sub->Clear();
    sub->emissionEnabled = false;
    // With false the call concerns this system alone and not its children.
    sub->Play(false);
    RunSeconds(0.5f);
    EXPECT_TRUE(sub->isPlaying());
    EXPECT_EQ(sub->particleCount(), 0);
    // Stop then play restarts the one-shot: its burst fires again.
    ps->Stop(false);
    ps->Play(false);
    RunFrames(1);
    // The earlier particles are long dead, so these 20 come from the burst at time 0, fired again.
    EXPECT_EQ(ps->particleCount(), 20);
}

// Draws one tinted texture per OnGUI call. The depth is set only on request, so a probe that
// leaves it alone shows whether another one's depth leaks into it. The colour is put back after
// drawing, because it is shared GUI state that the next component would otherwise inherit.
class GuiProbe : public Component {
    ENGINE_COMPONENT(GuiProbe)
public:
    static void Describe(Describer& d) { Component::Describe(d); }
    std::shared_ptr<Texture> tex;
    int setDepth = 0;
    bool changesDepth = false;
    Color tint = Color::White();
    void OnGUI() override {
        if (changesDepth) GUI::SetDepth(setDepth);
        const Color saved = GUI::color();
        GUI::SetColor(tint);
        GUI::DrawTexture(Rect(0, 0, 10, 10), tex);
        GUI::SetColor(saved);
    }
};
ENGINE_REGISTER_COMPONENT(GuiProbe)

TEST_F(RenderLogicTest, GuiPassRecordsColourAndOrdersByDepth) {
    auto fadeTex = Texture::FromRGBA(1, 1, nullptr);
    // The names tell the recorded draw calls apart later on.
    fadeTex->name = "fade";
    auto crossTex = Texture::FromRGBA(1, 1, nullptr);
    crossTex->name = "cross";
    auto plainTex = Texture::FromRGBA(1, 1, nullptr);
    plainTex->name = "plain";
    // The fader runs first and sets -1000; the others never set a depth and stay at 0.
    auto* fade = GameObject::Create("Fade")->AddComponent<GuiProbe>();
    fade->tex = fadeTex;
    fade->changesDepth = true;
    fade->setDepth = -1000;
    fade->tint = {0, 0, 0, 0.5f};
    auto* cross = GameObject::Create("Cross")->AddComponent<GuiProbe>();
    cross->tex = crossTex;
    auto* plain = GameObject::Create("Plain")->AddComponent<GuiProbe>();
    plain->tex = plainTex;
    plain->changesDepth = true;
    plain->setDepth = 5;

    // Two rounds, so that draw calls piling up from one frame to the next would show as six
    // instead of three.
    for (int frame = 0; frame < 2; ++frame) {
        RunFrames(1);
        const auto& calls = GUI::drawCalls();
        ASSERT_EQ(calls.size(), 3u) << "one pass per frame";
        // Higher depths come first: 5, then 0, then -1000. That is the reverse of the order in
        // which the probes were created, so the order can come only from sorting.
        EXPECT_EQ(calls[0].texture->name, "plain");
        EXPECT_EQ(calls[1].texture->name, "cross");
        EXPECT_EQ(calls[1].depth, 0);
        EXPECT_EQ(calls[2].texture->name, "fade") << "lowest depth drawn last, on top";
        EXPECT_EQ(calls[2].color, Color(0, 0, 0, 0.5f));
        EXPECT_EQ(calls[1].color, Color::White()) << "the colour was restored";
        EXPECT_EQ(calls[2].rect, Rect(0, 0, 10, 10));
    }
    EXPECT_EQ(RenderBackend::current()->stats().guiDraws, 3);
}

TEST_F(RenderLogicTest, StartSceneLoadsWithCameraLightsAndRenderers) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Start"));
    EXPECT_EQ(ErrorCount(), 0);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_GE(Light::active().size(), 1u);
    // Gives the scene's particle systems some time to emit before quads are counted. The limits
    // below are minimums, so the scene may gain objects without breaking the test.
    RunFrames(10);
    const FrameStats& s = RenderBackend::current()->stats();
    EXPECT_GE(s.meshDraws, 4);
    EXPECT_GT(s.particleQuads, 0);
    // Headless there is no frame to capture: one line, no file.
    ScreenCapture::CaptureScreenshot(dataRoot() / "shot.png");
    // The check for the file and the message comes after a further frame, so a capture that is
    // carried out at the end of a frame would have had its chance.
    RunFrames(1);
    EXPECT_FALSE(std::filesystem::exists(dataRoot() / "shot.png"));
    EXPECT_TRUE(LogContains("no frame"));
}

}  // namespace
