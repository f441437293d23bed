/*
 * Hooks one NavWorld into the engine's system callbacks; the system owns it by value, so
 * NavWorld::instance() is set from construction until the system is destroyed, even after Shutdown
 * clears the mesh.
 */
#include "engine/nav/NavSystem.h"

#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/NavWorld.h"

namespace engine {
namespace {

class NavSystem final : public System {
public:
    const char* name() const override { return "nav"; }
    void SceneLoaded() override { NavMesh::Bake(); }
    void PostAnimate(float dt) override { world_.Update(dt); }
    void Shutdown() override { world_.ClearMesh(); }

private:
    NavWorld world_;
};

}  // namespace

std::unique_ptr<System> CreateNavSystem(const EngineOptions& options) {
    (void)options;
    return std::make_unique<NavSystem>();
}

}  // namespace engine
