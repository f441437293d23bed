// Stopping and starting the engine in one process, as every test does: nothing any module holds
// (assets of the old asset folder, colliders, the navigation mesh, tweens, input, cameras,
// canvases, audio and physics settings, settings of the old data folder) reaches the next run.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/setup/EngineSetup.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/setup/ScenarioSupport.h"
#include "tests/support/UiSupport.h"

using namespace engine;
using namespace scenario;

namespace {

class RestartScenarioTest : public ScenarioTest {
protected:
    // The same asset names with different content in each folder.
    static void Fill(const std::filesystem::path& root, const std::string& state, bool collider) {
        // An ofstream creates no folders, so the parents come first. The stream is a temporary
        // that closes at the end of its statement, so the file is complete when the lambda
        // returns.
        auto write = [&](const std::string& rel, const std::string& text) {
            std::filesystem::create_directories((root / rel).parent_path());
            std::ofstream(root / rel) << text;
        };
        write("scenes/build.json", R"({"scenes": []})");
        // With collider true the Thing carries a BoxCollider, with false it has nothing but its
        // name, so a template kept from the other folder is noticed.
        write("templates/Thing.json", collider ? R"({"name": "Thing", "components": [{"type": "BoxCollider"}]})"
                                               : R"({"name": "Thing"})");
        write("animators/Walker.json", R"({"layers": [{"states": [{"name": ")" + state + R"("}]}]})");
    }

    // Leaves state in every module.
    void Play() {
        // The box is 1 tall and centred 0.5 below kFloor, so its top lies at kFloor. It reaches 10
        // to each side and so covers the walker's goal at (5, 5). It must stand before the bake.
        Box("Floor", {0, kFloor - 0.5f, 0}, {20, 1, 20}, kFloorLayer, true);
        ASSERT_TRUE(NavMesh::Bake());
        Character("Walker", {0, kFloor, 0})->AddComponent<NavMeshAgent>()->SetDestination({5, kFloor, 5});
        GameObject* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
        testsupport::MakeCanvas();
        tween::MoveLocal(cam->transform(), {0, 5, 0}, 10).SetUpdate(true);
        auto* source = cam->AddComponent<AudioSource>();
        source->clip = AudioClip::Create("hum", 30);
        source->loop = true;
        source->Play();
        Instantiate(Resources::LoadTemplate("Thing"));
        // This and the two physics settings below differ from the defaults that ExpectFresh looks
        // for (0.2 against 1, -1 against -9.81, false against true); a value equal to its default
        // would hide a leak.
        AudioListener::SetVolume(0.2f);
        Physics::SetGravity({0, -1, 0});
        Physics::SetQueriesHitTriggers(false);
        Prefs::SetInt("coins", 7);
        Input::PressKey('a');
        Input::FingerDown(1, {10, 10});
        RunFrames(3);
        Time::SetTimeScale(0);
        // Without these two, the later checks that key and touch are gone could pass for nothing.
        // A failed ASSERT leaves Play but not the test that called it.
        ASSERT_TRUE(Input::GetKey('a'));
        ASSERT_EQ(Input::touchCount(), 1);
    }

    void ExpectFresh(bool collider, const std::string& state) {
        Template thing = Resources::LoadTemplate("Thing");
        ASSERT_TRUE(thing);
        EXPECT_EQ(thing.root()->GetComponent<BoxCollider>() != nullptr, collider) << "the template of this folder";
        auto controller = Resources::Load<AnimatorController>("Walker");
        ASSERT_TRUE(controller);
        EXPECT_EQ(controller->layers.at(0).states.at(0).name, state);
        // The template loaded above may hold a BoxCollider, which must not count as a collider of
        // the world.
        EXPECT_TRUE(Physics::AllColliders().empty());
        EXPECT_EQ(Physics::gravity(), vec3(0, -9.81f, 0));
        EXPECT_TRUE(Physics::queriesHitTriggers());
        EXPECT_FALSE(NavMesh::hasData());
        EXPECT_EQ(tween::ActiveCount(), 0);
        EXPECT_EQ(Camera::main(), nullptr);
        EXPECT_TRUE(Camera::allCameras().empty());
        EXPECT_EQ(EventSystem::current(), nullptr);
        EXPECT_TRUE(UiSystem::Canvases().empty());
        EXPECT_EQ(AudioListener::volume(), 1.f);
        EXPECT_EQ(Time::timeScale(), 1.f);
        // The frame comes after the checks above, so they see the state as start-up left it, while
        // input gets a frame in which an old key or finger could show up.
        RunFrames(1);
        EXPECT_FALSE(Input::GetKey('a'));
        EXPECT_EQ(Input::touchCount(), 0);
    }
};

TEST_F(RestartScenarioTest, NothingOfOneRunReachesTheNext) {
    testsupport::TempDir otherAssets, otherData;
    Fill(testAssetRoot(), "First", true);
    Fill(otherAssets.path(), "Second", false);
    UseTestAssets();
    EngineOptions first;
    first.headless = true;
    first.assetRoot = testAssetRoot();
    first.dataRoot = dataRoot();
    EngineOptions second = first;
    second.assetRoot = otherAssets.path();
    second.dataRoot = otherData.path();

    ExpectFresh(true, "First");
    EXPECT_FALSE(Prefs::HasKey("coins"));
    // Counts restarts. At 1 the engine is on otherData, where nothing was saved yet, so there are
    // no coins. At 2 it is back on the first data folder, where the first Play saved them. At 3 it
    // is on otherData again, where the second Play did.
    int run = 0;
    for (const EngineOptions* options : {&second, &first, &second}) {
        SCOPED_TRACE(options->assetRoot.string());
        Play();
        StopEngine();
        // Drops what Play and the shutdown logged, so the error count below covers the start and
        // the checks after it.
        Debug::ClearCapture();
        ASSERT_TRUE(StartEngine(*options));
        const bool isFirst = options == &first;
        ExpectFresh(isFirst, isFirst ? "First" : "Second");
        // Settings belong to their data folder: the first run here finds none, later ones their own.
        EXPECT_EQ(Prefs::HasKey("coins"), ++run > 1);
        EXPECT_EQ(ErrorCount(), 0) << Errors();
    }
}

}  // namespace
