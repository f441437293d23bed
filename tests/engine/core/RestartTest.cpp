/*
 * Runs the engine several times in one process, fills a run with state of many kinds, stops it and
 * checks that the next run starts empty. A pass of the loop begins with a running engine, started
 * either before the loop or by the pass before it, so the order of stop, check, start and check
 * has to stay as it is. After the loop come a start without a build list file and a start with an
 * empty asset root.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/setup/EngineSetup.h"
#include "tests/engine/core/CoreProbes.h"

using namespace engine;
using coretest::Probe;

namespace {

class RestartTest : public coretest::CoreTest {};

// Counts before it waits, so ticks is 1 as soon as the routine starts and grows by one with each
// resume.
Routine Forever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await WaitForSecondsRealtime(0.01f);
    }
}

// Every test starts and stops the engine: nothing of one run may reach the next.
TEST_F(RestartTest, NothingLeaksFromOneRunToTheNext) {
    WriteAsset("scenes/build.json", R"({"scenes": ["Menu", "Level"]})");
    WriteAsset("scenes/Menu.json",
               R"({"objects": [{"name": "MenuRoot", "components": [{"type": "Probe", "label": "menu"}]}]})");
    WriteAsset("scenes/Level.json", R"({"objects": [{"name": "LevelRoot"}]})");
    WriteAsset("templates/Crate.json", R"({"name": "Crate"})");
    testsupport::TempDir elsewhere;
    EngineOptions options;
    options.headless = true;
    options.dataRoot = dataRoot();
    options.assetRoot = assetRoot();
    StopEngine();
    ASSERT_TRUE(StartEngine(options));

    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        // Leave state everywhere.
        ASSERT_TRUE(SceneManager::LoadSceneNow("Menu"));
        Probe* kept = Probe::AddTo(GameObject::Create("Kept"), "kept");
        DontDestroyOnLoad(kept->gameObject());
        int ticks = 0;
        // ticks belongs to this pass, so the routine has to be gone before the pass ends, or it
        // would write to a dead local. It counts 1 at the start and 3 in the frames below, which
        // gives the 4 checked after the restart.
        kept->StartRoutine(Forever(&ticks));
        kept->Invoke("Hit", 100);
        Destroy(GameObject::Create("Later"), 100);
        GameObject::Create("Loose", nullptr);
        Template crate = Resources::LoadTemplate("Crate");
        Template made = Resources::MakeTemplate(GameObject::Create("Made"), "Made");
        int loadedEvents = 0;
        // Added after Menu has loaded, so the counter stays 0 unless the listener survives the
        // stop and hears Level load in the next run.
        SceneManager::sceneLoaded().Add([&](Scene*) { ++loadedEvents; });
        RunFrames(3);
        Time::SetTimeScale(0);
        SceneManager::SetBuildList({"Other"});
        SceneManager::LoadScene("Level");  // pending when the engine stops
        // The plain pointer is of no use once the engine stops, so the check goes through a Ref,
        // which reads false for a destroyed object.
        Ref<GameObject> keptRef = kept->gameObject();
        // Cleared so that the OnDestroy counts below cover the stop alone.
        calls().clear();

        StopEngine();
        EXPECT_FALSE(keptRef);
        EXPECT_FALSE(crate);
        EXPECT_FALSE(made);
        EXPECT_EQ(std::count(calls().begin(), calls().end(), "kept.OnDestroy"), 1);
        EXPECT_EQ(std::count(calls().begin(), calls().end(), "menu.OnDestroy"), 1);
        Resources::SetRoot(elsewhere.path());  // a test pointing the assets elsewhere...

        ASSERT_TRUE(StartEngine(options));  // ...does not outlive its run
        EXPECT_EQ(Resources::root(), assetRoot());
        EXPECT_EQ(World::objectCount(), 0u);
        EXPECT_EQ(World::componentCount(), 0u);
        EXPECT_EQ(Routines::Count(), 0);
        EXPECT_EQ(Time::frameCount(), 0);
        EXPECT_EQ(Time::timeAsDouble(), 0);
        EXPECT_EQ(Time::realtimeSinceStartupAsDouble(), 0);
        EXPECT_EQ(Time::timeScale(), 1.f);
        EXPECT_EQ(SceneManager::buildList(), (std::vector<std::string>{"Menu", "Level"}));
        EXPECT_FALSE(SceneManager::hasPending());
        EXPECT_TRUE(Resources::LoadTemplate("Crate"));
        Debug::ClearCapture();
        EXPECT_FALSE(Resources::LoadTemplate("Made")) << "templates made in code belong to their run";
        const size_t hooks = calls().size();
        RunFrames(2);
        EXPECT_EQ(calls().size(), hooks) << "nothing of the last run is called";
        EXPECT_EQ(GameObject::Find("LevelRoot"), nullptr) << "the last run's scene load is dropped";
        EXPECT_EQ(ticks, 4) << "no routine of the last run resumes";
        ASSERT_TRUE(SceneManager::LoadSceneNow("Level"));
        EXPECT_EQ(loadedEvents, 0) << "no listener of the last run is called";
        EXPECT_EQ(SceneManager::activeSceneBuildIndex(), 1);
    }

    // Without a build list file the next run has no build list, not the last run's.
    SceneManager::SetBuildList({"Other"});
    StopEngine();
    // The file goes while the engine is stopped, because the start is what reads the list.
    std::filesystem::remove(assetRoot() / "scenes" / "build.json");
    ASSERT_TRUE(StartEngine(options));
    EXPECT_TRUE(SceneManager::buildList().empty());
    EXPECT_TRUE(LogContains("the scene build list is missing"));

    // A run without an asset root of its own gets the game's assets, not the last run's root.
    StopEngine();
    options.assetRoot.clear();
    ASSERT_TRUE(StartEngine(options));
    EXPECT_EQ(Resources::root(), std::filesystem::path(ROTMARCH_ASSET_DIR));
}

}  // namespace
