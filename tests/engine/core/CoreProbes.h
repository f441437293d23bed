#pragma once
// Components and a fixture shared by the core tests: a probe that records its hooks (and can be
// told to act inside them), a component with one field of every kind, and a temporary asset root.
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace coretest {

// Hook calls in order, as "label.Hook".
std::vector<std::string>& Calls();

class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    // The label a new probe starts with, so that its Awake is already recorded under it.
    static inline std::string nextLabel = "p";
    static Probe* AddTo(engine::GameObject* o, const std::string& label);

    std::string label = nextLabel;
    engine::Ref<engine::GameObject> other;
    int hits = 0;
    // Optional actions run inside a hook (not fields: copies do not get them).
    std::function<void(Probe&)> onAwake, onEnable, onStart, onUpdate, onDisable, onDestroy;

    static void Describe(engine::Describer& d);
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Called by name.
    void Hit() {
        Record("Hit");
        ++hits;
    }
    void HitBy(int n) {
        Record("HitBy" + std::to_string(n));
        hits += n;
    }
    void Record(const std::string& what) { Calls().push_back(label + "." + what); }
};

enum class Mood { Calm, Angry, Sleepy };
ENGINE_ENUM(Mood, {"Calm", Mood::Calm}, {"Angry", Mood::Angry}, {"Sleepy", Mood::Sleepy})

struct Leg {
    engine::Ref<engine::GameObject> foot;
    float length = 0;
    static void Describe(engine::Describer& d);
};

struct Squad {
    std::string name;
    Leg leg;
    std::vector<engine::Ref<Probe>> members;
    static void Describe(engine::Describer& d);
};

// An asset kind of the tests' own (its loader is registered by the test that needs it).
class Note : public engine::Asset {
public:
    std::string text;
};

// One field of each kind the loader and Instantiate handle.
class FieldBag : public engine::Component {
    ENGINE_COMPONENT(FieldBag)
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    double precise = 0;
    std::string text;
    Mood mood = Mood::Calm;
    engine::vec2 size{0};
    engine::vec3 offset{0};
    engine::vec4 extra{0};
    engine::Color tint;
    engine::quat turn{1, 0, 0, 0};
    engine::Value arg;
    engine::Template spawn;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Probe> probe;
    engine::Ref<engine::Transform> anchor;
    std::vector<engine::Ref<engine::GameObject>> targets;
    std::vector<int> numbers;
    std::array<int, 3> slots{};
    Squad squad;
    std::vector<Squad> squads;
    std::shared_ptr<Note> note;
    static void Describe(engine::Describer& d);
};

// A started headless engine whose asset root is a fresh temporary folder.
class CoreTest : public testsupport::EngineTest {
protected:
    void Configure(engine::EngineOptions& options) override;
    void SetUp() override;
    void TearDown() override;

    void WriteAsset(const std::string& relativePath, const std::string& text) {
        WriteTestAsset(relativePath, text);
    }
    // Re-indexes the asset root after files were written, and sets the build list.
    void UseAssets(std::vector<std::string> buildList = {});
    std::filesystem::path assetRoot() const { return testAssetRoot(); }
    std::vector<std::string>& calls() { return Calls(); }
};

}  // namespace coretest
