#include "battle/AdapterMainCamera.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(AdapterMainCamera)

void AdapterMainCamera::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("theCamera", &AdapterMainCamera::theCamera);
}

void AdapterMainCamera::Awake() {
    if (auto* mf = GetComponent<engine::MeshFilter>()) mesh = mf->mesh();
    if (!theCamera) theCamera = engine::Camera::main();
    engine::Camera* cam = theCamera.get();
    if (!cam || !mesh || mesh->vertexCount() == 0) {
        engine::Debug::LogError(engine::Str("AdapterMainCamera on '", gameObject()->name(),
                                            "': needs a camera and a mesh with vertices"));
        return;
    }
    tx = cam->transform();
    const glm::vec3 first = mesh->vertices()[0];
    if (first.x == 0.f || first.y == 0.f) {
        engine::Debug::LogError(engine::Str("AdapterMainCamera on '", gameObject()->name(),
                                            "': the mesh's first vertex lies on an axis"));
        return;
    }
    const float dist = transform()->localPosition().z;
    const float h = std::tan(glm::radians(cam->fieldOfView * 0.5f)) * dist;
    const float w = h * cam->aspect();
    // The view's corners at that distance are centre +- right * w +- up * h, so their distances
    // are 2w and 2h. Taken from the world positions instead they would lose the last pixel rows
    // at the play field's height (10000 units up, where a float keeps about a millimetre).
    transform()->SetLocalScale({2.f * w / std::abs(2.f * first.x), 2.f * h / std::abs(2.f * first.y), 1.f});
}

}  // namespace Rotmarch
