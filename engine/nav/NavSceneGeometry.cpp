// The level geometry the mesh is baked from: enabled, solid colliders of active objects marked
// navigation-static.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace engine {

void GatherNavigationGeometry(std::vector<vec3>& vertices, std::vector<int>& indices) {
    World::ForEachObject([&](GameObject* go) {
        if (!go->navigationStatic() || !go->activeInHierarchy()) return;
        for (Collider* c : go->GetComponents<Collider>())
            if (c->enabled() && !c->isTrigger()) c->AppendWorldTriangles(vertices, indices);
    });
}

}  // namespace engine
