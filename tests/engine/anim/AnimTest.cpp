/*
 * Gives the animation tests a headless engine over a throwaway asset folder and one shared log of
 * callbacks. Listener methods and Recorder hooks append text to that log as the animator runs, and
 * a test then compares the log with the order it expects. A test calls WriteAsset first if it
 * needs files, builds an object with MakeAnimated, and steps frames. SetUp and TearDown both empty
 * the log, so no entry passes from one test to the next.
 */
#include "tests/engine/anim/AnimTest.h"

#include <cstdio>

#include "engine/core/FieldTraits.h"

using namespace engine;

namespace animtest {

// The vector is a function-local static, built on first use and shared by the callers, so entries
// from different components and behaviours keep their true relative order.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

int CountCalls(const std::string& entry) {
    int n = 0;
    for (const auto& c : Calls()) n += c == entry;
    return n;
}

ENGINE_REGISTER_COMPONENT(Listener)
void Listener::Describe(Describer& d) {
    Component::Describe(d);
    d.Method("OnFire", &Listener::OnFire);
    d.Method("OnArg", &Listener::OnArg);
}
void Listener::OnFire() {
    ++fired;
    Calls().push_back("Listener.OnFire");
}
void Listener::OnArg(int value) {
    lastArg = value;
    Calls().push_back("Listener.OnArg(" + std::to_string(value) + ")");
}

namespace {
std::string Entry(const std::string& label, const char* hook, float nt) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "@%.2f", nt);
    return label + "." + hook + buf;
}
}  // namespace

ENGINE_REGISTER_BEHAVIOUR(Recorder)
void Recorder::Describe(Describer& d) {
    StateMachineBehaviour::Describe(d);
    d.Field("label", &Recorder::label);
}
void Recorder::OnStateEnter(Animator*, const AnimatorStateInfo& info, int) {
    Calls().push_back(Entry(label, "Enter", info.normalizedTime));
}
void Recorder::OnStateUpdate(Animator*, const AnimatorStateInfo& info, int) {
    // The time goes into the instance's own list, while the shared log gets a plain ".Update"
    // entry that tests can filter out or count.
    updates.push_back(info.normalizedTime);
    Calls().push_back(label + ".Update");
}
void Recorder::OnStateExit(Animator*, const AnimatorStateInfo& info, int) {
    Calls().push_back(Entry(label, "Exit", info.normalizedTime));
}

ENGINE_REGISTER_BEHAVIOUR(SubRecorder)
void SubRecorder::Describe(Describer& d) {
    Recorder::Describe(d);
    d.Field("extra", &SubRecorder::extra);
}

void AnimTest::Configure(EngineOptions& options) {
    assets_ = std::make_unique<testsupport::TempDir>();
    // The scene list and its one empty scene are written before the root is handed over, so the
    // options name a folder that already has content.
    std::filesystem::create_directories(assets_->path() / "scenes");
    std::filesystem::create_directories(assets_->path() / "animators");
    std::ofstream(assets_->path() / "scenes" / "build.json") << R"({"scenes": ["Empty"]})";
    std::ofstream(assets_->path() / "scenes" / "Empty.json") << R"({"objects": []})";
    options.assetRoot = assets_->path();
}

void AnimTest::SetUp() {
    Calls().clear();
    EngineTest::SetUp();
}

void AnimTest::TearDown() {
    // The base teardown goes first, while the folder still exists; the last clear then drops
    // whatever was logged during it.
    EngineTest::TearDown();
    assets_.reset();
    Calls().clear();
}

void AnimTest::WriteAsset(const std::string& relativePath, const std::string& text) {
    const auto p = assets_->path() / relativePath;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    // Setting the same root again makes the resource index pick up the file just written.
    Resources::SetRoot(assets_->path());
}

Animator* AnimTest::MakeAnimated(const std::string& controllerJson, const std::string& name,
                                 const std::vector<std::string>& children) {
    auto controller =
        AnimatorController::FromText(controllerJson, name + "Controller", name + "Controller.json");
    if (!controller) return nullptr;
    GameObject* o = GameObject::Create(name);
    for (const std::string& path : children) {
        // "Body/Arm" splits at the last slash: Arm is created under the Transform found for
        // "Body", which must therefore come earlier in the list.
        const auto slash = path.rfind('/');
        Transform* parent =
            slash == std::string::npos ? o->transform() : o->transform()->Find(path.substr(0, slash));
        GameObject::Create(slash == std::string::npos ? path : path.substr(slash + 1), parent);
    }
    o->AddComponent<Listener>();
    Animator* a = o->AddComponent<Animator>();
    a->SetController(controller);
    return a;
}

}  // namespace animtest
