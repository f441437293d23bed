/*
 * Gives the core tests components that log their hook calls to one shared list and describe their
 * fields by name, and a fixture that clears that list around a test. A Probe hook first records
 * itself and then runs the action a test may have set, so an action's own entries follow the
 * hook's. The Describe functions pair names with members, nesting from FieldBag through Squad to
 * Leg.
 */
#include "tests/engine/core/CoreProbes.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/SceneManager.h"

namespace coretest {
using namespace engine;

std::vector<std::string>& Calls() {
    // Built on first use, so it exists even when called during static initialisation of another
    // file.
    static std::vector<std::string> calls;
    return calls;
}

ENGINE_REGISTER_COMPONENT(Probe)
void Probe::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("label", &Probe::label);
    d.Field("other", &Probe::other);
    d.Field("hits", &Probe::hits);
    d.Method("Hit", &Probe::Hit);
    d.Method("HitBy", &Probe::HitBy);
}

Probe* Probe::AddTo(GameObject* o, const std::string& label) {
    // Set before AddComponent because the label is taken during construction; put back after, so
    // probes added without AddTo are still called p.
    nextLabel = label;
    Probe* p = o->AddComponent<Probe>();
    nextLabel = "p";
    return p;
}

void Probe::Awake() {
    Record("Awake");
    // An empty std::function throws when called, so the action is tested first.
    if (onAwake) onAwake(*this);
}
void Probe::OnEnable() {
    Record("OnEnable");
    if (onEnable) onEnable(*this);
}
void Probe::Start() {
    Record("Start");
    if (onStart) onStart(*this);
}
void Probe::Update() {
    Record("Update");
    if (onUpdate) onUpdate(*this);
}
void Probe::LateUpdate() {
    Record("LateUpdate");
}
void Probe::OnDisable() {
    Record("OnDisable");
    if (onDisable) onDisable(*this);
}
void Probe::OnDestroy() {
    Record("OnDestroy");
    if (onDestroy) onDestroy(*this);
}

void Leg::Describe(Describer& d) {
    d.Field("foot", &Leg::foot);
    d.Field("length", &Leg::length);
}

void Squad::Describe(Describer& d) {
    d.Field("name", &Squad::name);
    d.Field("leg", &Squad::leg);
    d.Field("members", &Squad::members);
}

ENGINE_REGISTER_COMPONENT(FieldBag)
void FieldBag::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("flag", &FieldBag::flag);
    d.Field("count", &FieldBag::count);
    d.Field("speed", &FieldBag::speed);
    d.Field("precise", &FieldBag::precise);
    d.Field("text", &FieldBag::text);
    d.Field("mood", &FieldBag::mood);
    d.Field("size", &FieldBag::size);
    d.Field("offset", &FieldBag::offset);
    d.Field("extra", &FieldBag::extra);
    d.Field("tint", &FieldBag::tint);
    d.Field("turn", &FieldBag::turn);
    d.Field("arg", &FieldBag::arg);
    d.Field("spawn", &FieldBag::spawn);
    d.Field("target", &FieldBag::target);
    d.Field("probe", &FieldBag::probe);
    d.Field("anchor", &FieldBag::anchor);
    d.Field("targets", &FieldBag::targets);
    d.Field("numbers", &FieldBag::numbers);
    d.Field("slots", &FieldBag::slots);
    d.Field("squad", &FieldBag::squad);
    d.Field("squads", &FieldBag::squads);
    d.Field("note", &FieldBag::note);
}

void CoreTest::Configure(EngineOptions& options) {
    // Written before the root is handed over, so the root already holds a build file with an empty
    // scene list.
    WriteAsset("scenes/build.json", R"({"scenes": []})");
    options.assetRoot = testAssetRoot();
}

void CoreTest::SetUp() {
    Calls().clear();
    EngineTest::SetUp();
}

void CoreTest::TearDown() {
    // Hooks that run during shutdown still append to the list, so it is cleared only after the
    // base has finished.
    EngineTest::TearDown();
    Calls().clear();
}

void CoreTest::UseAssets(std::vector<std::string> buildList) {
    UseTestAssets();
    SceneManager::SetBuildList(std::move(buildList));
}

}  // namespace coretest
