#pragma once
// Shared by the cross-module scenario tests: a component that records its hooks and can be told
// to act inside them, level builders at the play-field height, and a fixture whose asset folder
// is the test's own.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

namespace scenario {

inline constexpr float kFloor = 10000.1f;  // the play field's height
inline constexpr int kEnemy = 9, kWall = 11, kFloorLayer = 15, kDeadBody = 18;
inline constexpr int kAimMask = 0x88a00;  // enemies, walls, floor, wood boxes

// Every recorded call in order, "label.What".
std::vector<std::string>& Trace();
int Count(const std::string& entry);
// The entries starting with a prefix, in order.
std::vector<std::string> With(const std::string& prefix);
// Labels that recorded anything after their own OnDestroy (nothing may be called on a destroyed
// component).
std::vector<std::string> CalledAfterDestroy();

class Actor : public engine::Component {
    ENGINE_COMPONENT(Actor)
public:
    static void Describe(engine::Describer& d);
    static Actor* AddTo(engine::GameObject* o, const std::string& label);

    std::string label = "actor";
    int fired = 0;
    // Optional actions inside hooks (not fields: copies do not get them).
    std::function<void(Actor&)> onUpdate, onLateUpdate, onGUI, onEvent;
    std::function<void(Actor&, engine::Collider*)> onTriggerEnter;

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override;
    void LateUpdate() override;
    void OnGUI() override;
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // Called by name (animation events, bindings).
    void OnFire();
    void DestroySelf();     // at the end of the frame
    void DestroySelfNow();  // at once, then goes on using itself
    void OnClosePressed(int index);

    void Record(const std::string& what) { Trace().push_back(label + "." + what); }
};

// A box collider object (level geometry when navStatic).
engine::GameObject* Box(const std::string& name, engine::vec3 center, engine::vec3 size, int layer = 0,
                        bool navStatic = false);
// A character: a capsule standing on its object's position, radius 0.4, 1.8 tall.
engine::GameObject* Character(const std::string& name, engine::vec3 feet, int layer = kEnemy);

class ScenarioTest : public testsupport::EngineTest {
protected:
    // Runs before the engine starts: the asset folder is this test's own, filled by WriteAssets.
    void Configure(engine::EngineOptions& options) override;
    virtual void WriteAssets() {}
    // Writes a file and indexes the asset folder again.
    void Asset(const std::string& relativePath, const std::string& text);
    // Copies one of the game's own asset files into the test's folder.
    void CopyGameAsset(const std::string& relativePath);
    void SetUp() override;

    // Error lines captured so far, joined (for failure messages).
    static std::string Errors();
};

}  // namespace scenario
