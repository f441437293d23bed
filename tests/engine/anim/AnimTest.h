#pragma once
// Fixture for the animation tests: a headless engine over a temporary asset folder that tests
// fill with controller and clip files, plus a component and a behaviour that record their calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace animtest {

// Every recorded call, in order: "Listener.OnFire", "Idle.Enter@0.00", ...
std::vector<std::string>& Calls();
int CountCalls(const std::string& entry);

// Receives clip events.
class Listener : public engine::Component {
    ENGINE_COMPONENT(Listener)
public:
    static void Describe(engine::Describer& d);
    void OnFire();
    void OnArg(int value);
    int fired = 0;
    int lastArg = 0;
};

// Records enter / update / exit with the state's name and normalised time.
class Recorder : public engine::StateMachineBehaviour {
    ENGINE_BEHAVIOUR(Recorder)
public:
    static void Describe(engine::Describer& d);
    std::string label;
    std::vector<float> updates;  // normalised times seen by OnStateUpdate
    void OnStateEnter(engine::Animator* a, const engine::AnimatorStateInfo& info, int layer) override;
    void OnStateUpdate(engine::Animator* a, const engine::AnimatorStateInfo& info, int layer) override;
    void OnStateExit(engine::Animator* a, const engine::AnimatorStateInfo& info, int layer) override;
};

// A subclass, to find behaviours by base type.
class SubRecorder : public Recorder {
    ENGINE_BEHAVIOUR(SubRecorder)
public:
    static void Describe(engine::Describer& d);
    int extra = 0;
};

class AnimTest : public testsupport::EngineTest {
protected:
    void Configure(engine::EngineOptions& options) override;
    void SetUp() override;
    void TearDown() override;

    // Writes a file under the temporary asset folder and indexes the folder again.
    void WriteAsset(const std::string& relativePath, const std::string& text);
    std::filesystem::path assetPath(const std::string& relativePath) const {
        return assets_->path() / relativePath;
    }

    // An object with a Listener and an Animator playing a controller given as JSON text; the
    // children (slash paths, parents first) exist before the animator binds its bones.
    engine::Animator* MakeAnimated(const std::string& controllerJson, const std::string& name = "Model",
                                   const std::vector<std::string>& children = {});

    std::unique_ptr<testsupport::TempDir> assets_;
};

}  // namespace animtest
