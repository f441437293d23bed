#pragma once
// Stretches a flat mesh so that it exactly fills a camera's view at the mesh's distance.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Mesh;
class Transform;
}  // namespace engine

namespace Rotmarch {

class AdapterMainCamera : public engine::Component {
    ENGINE_COMPONENT(AdapterMainCamera)
public:
    static void Describe(engine::Describer& d);

    void Awake() override;

    std::shared_ptr<engine::Mesh> mesh;
    engine::Transform* tx = nullptr;
    engine::Ref<engine::Camera> theCamera;  // the main camera when not set
};

}  // namespace Rotmarch
