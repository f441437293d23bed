#pragma once
// Where a gun's display model sits on the weapon screen's turntable: local offset, scale and
// rotation (Euler angles in degrees) under the turntable.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Rotmarch {

class UIGunInfo : public engine::Component {
    ENGINE_COMPONENT(UIGunInfo)
public:
    static void Describe(engine::Describer& d);

    engine::vec3 uiLocalOffset{0.f};
    engine::vec3 uiLocalScale{1.f};
    engine::vec3 uiLocalRotation{0.f};

    // Sets the model's local position, scale and rotation from these values.
    void ApplyTo(engine::Transform* model) const;

    // The model's box in its own space, from its mesh renderers; false when it draws nothing.
    static bool ModelBounds(const engine::GameObject* model, engine::vec3& min, engine::vec3& max);
    // Values for a model that brings none: turned by `rotation`, scaled so that its length (along
    // z, the barrel) is `shownLength` units, and its middle on the turntable's axis.
    void Frame(engine::vec3 min, engine::vec3 max, float shownLength, engine::vec3 rotation);
};

}  // namespace Rotmarch
