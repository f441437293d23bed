/*
 * Gives the scenario tests a log of component callbacks, builders for level objects and an asset
 * folder of their own. Hooks that can run a test's action first append "label.What" to the log and
 * then call the action, so the entry stands even if the action destroys the actor. Count, With and
 * CalledAfterDestroy read that log. It is one list for the whole process, emptied by the fixture
 * before the base class sets up the engine. Assets written before the engine runs are just put in
 * the folder; later ones make it index the folder again.
 */
#include "tests/engine/setup/ScenarioSupport.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"

using namespace engine;

namespace scenario {

std::vector<std::string>& Trace() {
    static std::vector<std::string> t;
    return t;
}

int Count(const std::string& entry) {
    return static_cast<int>(std::count(Trace().begin(), Trace().end(), entry));
}

// Searching backwards from position 0 can match nowhere but at the start, so "can.Enter:" finds
// "can.Enter:Wall" but not "tincan.Enter:Wall".
std::vector<std::string> With(const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& e : Trace())
        if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
}

// The label is the text before the first dot, so labels must hold no dot, and actors sharing a
// label are taken for one.
std::vector<std::string> CalledAfterDestroy() {
    std::vector<std::string> destroyed, out;
    for (const std::string& e : Trace()) {
        const std::string label = e.substr(0, e.find('.'));
        // Looks before adding the label, so an actor's first OnDestroy is not reported but a
        // second one is. From "a.Update", "a.OnDestroy", "a.Update" the last entry comes back.
        if (std::find(destroyed.begin(), destroyed.end(), label) != destroyed.end()) out.push_back(e);
        if (e == label + ".OnDestroy") destroyed.push_back(label);
    }
    return out;
}

ENGINE_REGISTER_COMPONENT(Actor)

void Actor::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("label", &Actor::label);
    d.Method("OnFire", &Actor::OnFire);
    d.Method("DestroySelf", &Actor::DestroySelf);
    d.Method("DestroySelfNow", &Actor::DestroySelfNow);
    d.Method("OnClosePressed", &Actor::OnClosePressed);
}

Actor* Actor::AddTo(GameObject* o, const std::string& label) {
    // The label is set after this call, so a hook that runs inside it is recorded under the
    // default "actor".
    Actor* a = o->AddComponent<Actor>();
    a->label = label;
    return a;
}

void Actor::Update() {
    Record("Update");
    if (onUpdate) onUpdate(*this);
}

void Actor::LateUpdate() {
    Record("LateUpdate");
    if (onLateUpdate) onLateUpdate(*this);
}

void Actor::OnGUI() {
    Record("OnGUI");
    if (onGUI) onGUI(*this);
}

void Actor::OnTriggerEnter(Collider* other) {
    Record("Enter:" + other->name());
    if (onTriggerEnter) onTriggerEnter(*this, other);
}
void Actor::OnTriggerStay(Collider* other) { Record("Stay:" + other->name()); }
void Actor::OnTriggerExit(Collider* other) { Record("Exit:" + other->name()); }

void Actor::OnFire() {
    ++fired;
    Record("OnFire");
    if (onEvent) onEvent(*this);
}

void Actor::DestroySelf() {
    Record("DestroySelf");
    Destroy(gameObject());
}

void Actor::DestroySelfNow() {
    // Fetched before the destroy, because the actor goes together with its object.
    GameObject* self = gameObject();
    DestroyImmediate(self);
    // The handler goes on after closing its own object: memory stays valid until the frame ends.
    Record("DestroySelfNow:" + std::string(self->alive() ? "alive" : "gone") + ":" + self->name());
}

void Actor::OnClosePressed(int index) {
    Record("OnClosePressed" + std::to_string(index));
    if (onEvent) onEvent(*this);
}

GameObject* Box(const std::string& name, vec3 center, vec3 size, int layer, bool navStatic) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->SetNavigationStatic(navStatic);
    o->transform()->SetPosition(center);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
}

GameObject* Character(const std::string& name, vec3 feet, int layer) {
    GameObject* o = GameObject::Create(name);
    o->SetLayer(layer);
    o->transform()->SetPosition(feet);
    auto* c = o->AddComponent<CapsuleCollider>();
    c->SetRadius(0.4f);
    c->SetHeight(1.8f);
    // Half the height of 1.8, which puts the capsule's lowest point at the object's position.
    c->SetCenter({0, 0.9f, 0});
    return o;
}

void ScenarioTest::SetUp() {
    Trace().clear();
    EngineTest::SetUp();
}

void ScenarioTest::Configure(EngineOptions& options) {
    // Written before WriteAssets, so a test that has its own scene list replaces this empty one.
    WriteTestAsset("scenes/build.json", R"({"scenes": []})");
    WriteAssets();
    options.assetRoot = testAssetRoot();
}

void ScenarioTest::Asset(const std::string& relativePath, const std::string& text) {
    WriteTestAsset(relativePath, text);
    if (Engine::initialized()) UseTestAssets();
}

void ScenarioTest::CopyGameAsset(const std::string& relativePath) {
    const auto to = testAssetRoot() / relativePath;
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy_file(std::filesystem::path(ROTMARCH_ASSET_DIR) / relativePath, to,
                               std::filesystem::copy_options::overwrite_existing);
    if (Engine::initialized()) UseTestAssets();
}

std::string ScenarioTest::Errors() {
    std::string out;
    for (const LogEntry& e : Debug::Captured())
        if (e.level == LogLevel::Error) out += e.text + "\n";
    return out;
}

}  // namespace scenario
