/*
 * Drives the collision world from the engine's system hooks: built with the system, stepped at the
 * fixed rate and given a new origin when a scene has loaded.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {
namespace {

class PhysicsSystemImpl : public System {
public:
    const char* name() const override { return "physics"; }
    void FixedStep(float dt) override {
        // world_ is null after Shutdown, so a late call does nothing.
        if (world_) world_->Step(dt);
    }
    void SceneLoaded() override {
        if (world_) world_->Reorigin();
    }
    void Shutdown() override {
        world_.reset();
        // Settings are per run of the engine.
        Physics::SetGravity(vec3(0, -9.81f, 0));
        Physics::SetQueriesHitTriggers(true);
    }

private:
    std::unique_ptr<PhysicsWorld> world_ = std::make_unique<PhysicsWorld>();
};

}  // namespace

std::unique_ptr<System> CreatePhysicsSystem(const EngineOptions&) {
    return std::make_unique<PhysicsSystemImpl>();
}

}  // namespace engine
