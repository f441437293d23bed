// A whole scene file with components of every module, as a level or a screen is written: it
// loads without an error line and every module sees its part; one fault in it gives exactly one
// clear error line and the rest still loads and runs.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "tests/engine/setup/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

// The fault tests search this text literally and change the first match, so a change in spacing,
// spelling or order can break a case or move it to another object. The main camera's mask -33 has
// every bit set but bit 5 (value 32), and the UI camera's mask 32 has just that bit, so layer 5 is
// drawn by the UI camera alone. The canvas names its camera by a path to a child written further
// down, so a reference may point forward in the file.
const char* const kLevel = R"({"objects": [
  {"name": "Main_Camera", "position": [0, 10004, -12], "rotation": [15, 0, 0], "children": [
    {"name": "Main Camera", "tag": "MainCamera",
     "components": [{"type": "Camera", "fieldOfView": 50, "farClipPlane": 300, "cullingMask": -33},
                    {"type": "AudioListener"},
                    {"type": "AudioSource", "clip": "ui_click", "playOnAwake": false},
                    {"type": "TweenAnimation", "animationType": "PunchPosition", "id": "fire", "duration": 0.2,
                     "endValueV3": [0, 0, -0.2], "autoPlay": false, "autoKill": false,
                     "isIndependentUpdate": true}]}]},
  {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light", "lightType": "Directional"}]},
  {"name": "Floor", "navStatic": true, "layer": 15, "position": [0, 10000.1, 0],
   "components": [{"type": "BoxCollider", "size": [30, 1, 30], "center": [0, -0.5, 0]},
                  {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["Ground"]}]},
  {"name": "Ramp", "navStatic": true, "layer": 15, "position": [10, 10000.1, 10], "scale": [0.3, 1, 0.3],
   "components": [{"type": "MeshCollider", "mesh": "Plane"}]},
  {"name": "Zombie", "template": "Zombie", "position": [3, 10000.1, 3]},
  {"name": "Crate", "tag": "WoodBox", "layer": 19, "position": [-3, 10000.6, 2],
   "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true},
                  {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["Ground"]}]},
  {"name": "Pickup", "layer": 20, "position": [0, 10000.6, -4],
   "components": [{"type": "SphereCollider", "radius": 0.5, "isTrigger": true},
                  {"type": "ParticleSystem", "emissionRate": 10},
                  {"type": "LineRenderer", "positions": [[0, 0, 0], [0, 1, 0]]}]},
  {"name": "Gate", "position": [0, 10000.1, 8], "components": [{"type": "Animation", "clip": "GateOpen"}],
   "children": [{"name": "Bar"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "worldCamera": "Canvas/UICamera"},
                                    {"type": "Actor", "label": "screen"}],
   "children": [
     {"name": "UICamera", "layer": 5,
      "components": [{"type": "Camera", "orthographic": true, "clearFlags": "Depth", "depth": 1, "cullingMask": 32}]},
     {"name": "Panel", "layer": 5,
      "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                     {"type": "Image", "sprite": "Panel", "color": [1, 1, 1, 0.5], "raycastTarget": false},
                     {"type": "CanvasGroup"}],
      "children": [
        {"name": "Title", "layer": 5, "components": [{"type": "RectTransform", "sizeDelta": [400, 60]},
                                       {"type": "Text", "text": "已获得", "fontSize": 32}]},
        {"name": "Go", "layer": 5,
         "components": [{"type": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [0, -100]},
                        {"type": "Image", "sprite": "Panel"},
                        {"type": "Button", "onClick": [{"target": "Canvas", "method": "OnClosePressed", "arg": 3}]}]}]}]},
  {"name": "Npc", "position": [-6, 10000.1, -6], "components": [{"type": "Animator", "controller": "Zombie"}]},
  {"name": "EventSystem", "components": [{"type": "EventSystem"}]}
]})";

class SceneFileTest : public ScenarioTest {
protected:
    // Each asset name used in kLevel needs its file here, apart from the meshes "Cube" and
    // "Plane"; a missing one would add an error line to the clean load and a second line to each
    // fault case.
    void WriteAssets() override {
        CopyGameAsset("audio/ui_click.wav");
        Asset("materials/Ground.json", R"({"shader": "Lit", "color": [0.4, 0.5, 0.3, 1]})");
        Asset("sprites/Panel.json", R"({"color": [0.2, 0.2, 0.3, 1], "size": [300, 200]})");
        // A key is the time followed by x, y and z, so Bar rises from y 0 to 2 within one second.
        // The path is relative to Gate, which holds the Animation.
        Asset("animators/GateOpen.anim", R"({"length": 1, "tracks": [{"path": "Bar",
                                              "position": [[0, 0, 0, 0], [1, 0, 2, 0]]}]})");
        Asset("animators/Zombie.json", R"({"parameters": [{"name": "WalkID", "type": "int"}],
          "clips": {"Idle01": {"length": 1, "loop": true}}, "layers": [{"states": [{"name": "Idle", "clip": "Idle01"}]}]})");
        // Layer 9 is kEnemy, which lets the aim ray find the zombie. The Animator sits on the
        // child Model, so it has to be looked up through the children.
        Asset("templates/Zombie.json", R"({"name": "Zombie", "layer": 9,
          "components": [{"type": "NavMeshAgent"}, {"type": "CapsuleCollider", "center": [0, 1, 0]}],
          "children": [{"name": "Model", "components": [{"type": "Animator", "controller": "Zombie"}]}]})");
        Asset("scenes/Level.json", kLevel);
    }

    // Every module has its part of the scene.
    void ExpectTheWholeSceneWorks() {
        SCOPED_TRACE("whole scene");
        // Gives the modules frames to draw in, and moves the gate's animation off its first key
        // before it is checked.
        RunFrames(2);
        GameObject* camera = GameObject::Find("Main_Camera/Main Camera");
        ASSERT_TRUE(camera);
        EXPECT_EQ(Camera::main(), camera->GetComponent<Camera>());
        // The main camera and the canvas's UICamera.
        EXPECT_EQ(RenderBackend::current()->stats().cameras, 2);
        // Floor and Crate have the scene's two mesh renderers. It is a lower bound, as the scene
        // also holds particles and a line.
        EXPECT_GE(RenderBackend::current()->stats().meshDraws, 2);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, kFloor + 5, 0}, {0, -1, 0}, hit, 10, 1 << kFloorLayer));
        // The box's centre is 0.5 below its object and its half height is 0.5, so the top is at
        // the object's own height, kFloor. Floats near 10000 are about 0.001 apart, so the
        // tolerance is roughly one step and cannot be made much tighter.
        EXPECT_NEAR(hit.point.y, kFloor, 1e-3f);
        EXPECT_TRUE(NavMesh::hasData());
        GameObject* zombie = GameObject::Find("Zombie");
        ASSERT_TRUE(zombie);
        EXPECT_TRUE(zombie->GetComponent<NavMeshAgent>()->isOnNavMesh());
        EXPECT_TRUE(zombie->GetComponentInChildren<Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
        // The ray runs along x 3 from z -5 to 15 at height 1 and meets the zombie at z 3. The mask
        // also takes in layer 19, but the crate stands at x -3, out of its way.
        EXPECT_TRUE(Physics::Raycast({3, kFloor + 1, -5}, {0, 0, 1}, hit, 20, kAimMask));
        EXPECT_EQ(hit.gameObject(), zombie);
        // Bar starts at y 0, so a height above 0.01 shows that the clip is playing and that its
        // path found the child.
        EXPECT_GT(GameObject::Find("Gate")->transform()->Find("Bar")->localPosition().y, 0.01f);
        // The tween has autoPlay off, so it must be found by its id without having been played.
        EXPECT_EQ(tween::WithId("fire").size(), 1u);
        auto* music = camera->GetComponent<AudioSource>();
        // playOnAwake is off, so this checks that the clip was loaded, not that it sounds.
        ASSERT_TRUE(music->clip);
        EXPECT_GT(music->clip->length(), 0.f);
        GameObject* canvas = GameObject::Find("Canvas");
        EXPECT_EQ(canvas->GetComponent<Canvas>()->cameraObject(), GameObject::Find("Canvas/UICamera"));
        EXPECT_EQ(GameObject::Find("Canvas/Panel/Title")->GetComponent<Text>()->text, "已获得");
        // A tap on the button reaches the screen's method with its argument (the canvas is the
        // window's size: the button sits 100 px below the centre).
        Trace().clear();
        // The centre is at (640, 360) with y counted upwards, so 100 below it is 260. The button
        // is 80 high and covers y 220 to 300. Press and release get frames of their own, so the
        // button sees one after the other.
        Input::FingerDown(0, {640, 260});
        RunFrames(1);
        Input::FingerUp(0);
        RunFrames(2);
        // The 3 is the binding's "arg", which OnClosePressed adds to its entry. Exactly one entry
        // means that the tap was neither lost nor delivered twice.
        EXPECT_EQ(Count("screen.OnClosePressed3"), 1);
    }
};

TEST_F(SceneFileTest, SceneWithEveryModuleLoadsCleanAndEveryPartWorks) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("Level")) << Errors();
    EXPECT_EQ(ErrorCount(), 0) << Errors();
    // Runs before the frames below, so a warning found here came from loading or from before it.
    for (const LogEntry& e : Debug::Captured())
        if (e.level == LogLevel::Warning) ADD_FAILURE() << "warning: " << e.text;
    ExpectTheWholeSceneWorks();
    // Counted again, because a component may load cleanly and still report an error once frames
    // run.
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

struct Fault {
    const char* what;
    const char* from;  // text of the good scene...
    const char* to;    // ...replaced by this
    // Texts that must each occur in the captured error lines, such as the object, the field and
    // the bad name.
    std::vector<const char*> mentions;
};

class SceneFaultTest : public SceneFileTest {
protected:
    // Each fault in its own copy of the scene: one error line naming the file and what is wrong
    // (object, field, name), the scene loads and runs, and the rest of it is there.
    void ExpectOneLineEach(const std::vector<Fault>& faults) {
        for (const Fault& f : faults) {
            SCOPED_TRACE(f.what);
            // A new copy for each fault, so that faults do not add up.
            std::string text = kLevel;
            // Finds the first match only, so a fault's text must be long enough to pick out its
            // place. If it no longer occurs in the scene, the ASSERT ends this helper and the
            // faults after it are not tried.
            const size_t at = text.find(f.from);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, std::string(f.from).size(), f.to);
            // Each case gets a file name of its own (Broken1, Broken2 and so on), so the error
            // line can be matched to the scene that caused it.
            const std::string name = "Broken" + std::to_string(++scenes_);
            Asset("scenes/" + name + ".json", text);
            // Cleared after the asset is written and just before the load, so the count covers the
            // load and the frames after it.
            Debug::ClearCapture();
            const bool loaded = SceneManager::LoadSceneNow(name);
            // Several frames, so a fault that is reported again on each frame fails the count of
            // one.
            RunFrames(5);
            EXPECT_TRUE(loaded);
            EXPECT_EQ(ErrorCount(), 1) << Errors();
            const std::string errors = Errors();
            EXPECT_NE(errors.find(name + ".json"), std::string::npos) << "names the file: " << errors;
            for (const char* m : f.mentions) EXPECT_NE(errors.find(m), std::string::npos) << m << " in " << errors;
            // These lie at the start of the file, deep in the canvas, at the very end and near the
            // top. A loader that stopped at the fault, or dropped the children next to it, would
            // lose one of them.
            EXPECT_TRUE(GameObject::Find("Main_Camera/Main Camera"));
            EXPECT_TRUE(GameObject::Find("Canvas/Panel/Go"));
            EXPECT_TRUE(GameObject::Find("EventSystem"));
            EXPECT_TRUE(GameObject::Find("Floor"));
            EXPECT_TRUE(NavMesh::hasData());
        }
    }
    // GoogleTest makes a new fixture for each test, so the numbering starts again at Broken1 in
    // each.
    int scenes_ = 0;
};

TEST_F(SceneFaultTest, BadTypesReferencesAndValuesGiveOneLineEach) {
    // The material case spans a line break up to the Ramp's name, which ties it to the Floor and
    // not the Crate; its line break and indent must match kLevel exactly. "Spot" and "Lamp" serve
    // as unknown names, so if the loader ever learns one of them, that case needs another name.
    ExpectOneLineEach({
        {"unknown component", R"({"type": "Light", "lightType": "Directional"})",
         R"({"type": "Light", "lightType": "Directional"}, {"type": "Lamp"})", {"Sun", "Lamp"}},
        {"missing object reference", R"("worldCamera": "Canvas/UICamera")", R"("worldCamera": "Canvas/NoCamera")",
         {"Canvas", "worldCamera", "Canvas/NoCamera"}},
        {"missing binding target", R"("target": "Canvas")", R"("target": "Screen")", {"Go", "onClick", "Screen"}},
        {"missing template", R"("template": "Zombie")", R"("template": "Zomby")", {"Zombie", "Zomby"}},
        {"field of the wrong kind", R"("fieldOfView": 50)", R"("fieldOfView": "wide")", {"Main Camera", "fieldOfView"}},
        {"unknown enum name", R"("lightType": "Directional")", R"("lightType": "Spot")", {"Sun", "lightType", "Spot"}},
        {"missing material", R"("materials": ["Ground"]}]},
  {"name": "Ramp")", R"("materials": ["Grass"]}]},
  {"name": "Ramp")", {"Floor", "materials", "Grass"}},
        {"missing controller", R"("controller": "Zombie")", R"("controller": "Walker")", {"Npc", "controller", "Walker"}},
        {"missing animation clip", R"("clip": "GateOpen")", R"("clip": "GateShut")", {"Gate", "clip", "GateShut"}},
    });
}

// Sprites, sounds and fonts fall back to a visible or audible default; the one line about it must
// still say which file and object asked for the missing name.
TEST_F(SceneFaultTest, MissingAssetsWithAFallbackAlsoNameTheFileAndObject) {
    // The sprite case includes the following "color" key to pick the Panel's image and not the
    // button's, which uses the same sprite. The scene sets no font, so the font case adds the
    // field to Title.
    ExpectOneLineEach({
        {"missing sprite", R"("sprite": "Panel", "color")", R"("sprite": "Backdrop", "color")",
         {"Panel", "sprite", "Backdrop"}},
        {"missing clip", R"("clip": "ui_click")", R"("clip": "ui_tick")", {"Main Camera", "clip", "ui_tick"}},
        {"missing font", R"("fontSize": 32)", R"("fontSize": 32, "font": "Brush")", {"Title", "font", "Brush"}},
    });
}

}  // namespace
