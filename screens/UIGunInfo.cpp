/*
 * Holds the pose in which a gun model is shown in the UI. ModelBounds measures a model in its own
 * space, Frame turns such a box into offset, scale and rotation, and ApplyTo writes these to a
 * transform.
 */
#include "screens/UIGunInfo.h"

#include <algorithm>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIGunInfo)

void UIGunInfo::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("uiLocalOffset", &UIGunInfo::uiLocalOffset);
    d.Field("uiLocalScale", &UIGunInfo::uiLocalScale);
    d.Field("uiLocalRotation", &UIGunInfo::uiLocalRotation);
}

void UIGunInfo::ApplyTo(engine::Transform* model) const {
    if (!model) return;
    model->SetLocalPosition(uiLocalOffset);
    model->SetLocalScale(uiLocalScale);
    model->SetLocalRotation(engine::Quat::Euler(uiLocalRotation));
}

bool UIGunInfo::ModelBounds(const engine::GameObject* model, engine::vec3& min, engine::vec3& max) {
    if (!model) return false;
    const engine::mat4 toModel = model->transform()->worldToLocalMatrix();
    bool any = false;
    for (const engine::MeshRenderer* r : model->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Bounds b = r->worldBounds();
        // A box without size would add just a stray point and could stretch the result.
        if (b.extents == engine::vec3(0.f)) continue;
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i choose the sign on x, y and z, so 0 to 7 visit each corner
            // once.
            const engine::vec3 corner =
                b.center +
                b.extents * engine::vec3(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
            const engine::vec3 p = engine::vec3(toModel * engine::vec4(corner, 1.f));
            // The first corner replaces whatever the caller passed in; with no usable renderer,
            // min and max stay untouched.
            min = any ? glm::min(min, p) : p;
            max = any ? glm::max(max, p) : p;
            any = true;
        }
    }
    return any;
}

void UIGunInfo::Frame(engine::vec3 min, engine::vec3 max, float shownLength, engine::vec3 rotation) {
    const float length = max.z - min.z;
    // Length runs along z. From z -1 to 3 with shownLength 2, k is 0.5; a flat box keeps scale 1.
    const float k = length > 0.f ? shownLength / length : 1.f;
    const engine::vec3 middle = (min + max) * 0.5f;
    uiLocalRotation = rotation;
    uiLocalScale = engine::vec3(k);
    // The middle is scaled and rotated as the model will be, then negated, which brings it to the
    // parent's origin.
    uiLocalOffset = -(engine::Quat::Euler(rotation) * (middle * k));
}

}  // namespace Rotmarch
