#pragma once
// Position, rotation and scale in a parent/child hierarchy. World values are computed from the
// chain of parents. Every change bumps a global change counter so systems that mirror transforms
// (physics, navigation) can tell cheaply whether anything moved since they last looked.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
    ENGINE_COMPONENT(Transform)
public:
    static void Describe(Describer& d);

    vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(vec3 p);
    quat localRotation() const { return localRotation_; }
    void SetLocalRotation(quat q);
    vec3 localScale() const { return localScale_; }
    void SetLocalScale(vec3 s);
    vec3 localEulerAngles() const;
    void SetLocalEulerAngles(vec3 degrees);

    vec3 position() const;
    void SetPosition(vec3 p);
    quat rotation() const;
    void SetRotation(quat q);
    vec3 eulerAngles() const;
    void SetEulerAngles(vec3 degrees);
    void SetPositionAndRotation(vec3 p, quat q);
    vec3 lossyScale() const;

    vec3 forward() const;
    vec3 right() const;
    vec3 up() const;
    // Turns the object to look along a (not necessarily normalised) direction, world up.
    void SetForward(vec3 dir);
    void SetUp(vec3 dir);
    void SetRight(vec3 dir);

    mat4 localToWorldMatrix() const;
    mat4 worldToLocalMatrix() const;
    mat4 localMatrix() const;

    vec3 TransformPoint(vec3 p) const;
    vec3 InverseTransformPoint(vec3 p) const;
    vec3 TransformDirection(vec3 d) const;  // rotation only
    vec3 InverseTransformDirection(vec3 d) const;
    vec3 TransformVector(vec3 v) const;  // rotation and scale
    vec3 InverseTransformVector(vec3 v) const;

    void Translate(vec3 offset, Space relativeTo = Space::Self);
    void Rotate(vec3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(vec3 axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(vec3 point, vec3 axis, float degrees);
    void LookAt(vec3 worldPosition, vec3 worldUp = Vec3::up);
    void LookAt(const Transform* target, vec3 worldUp = Vec3::up);

    Transform* parent() const { return parent_; }
    Transform* root() const;
    // Keeps the world pose by default; with false keeps the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;  // true for itself too
    // A direct child by name, or a slash path of names ("主角2/Model/Bip001"). Inactive ones too.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Bumped by every change of any transform (pose, parent, sibling order, activation).
    static unsigned long changeCount() { return changeCount_; }
    static void MarkChanged() { ++changeCount_; }

private:
    friend class GameObject;
    friend class World;
    vec3 localPosition_{0};
    quat localRotation_{1, 0, 0, 0};
    vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The world matrix as of change count worldAt_: between changes (the draw, the queries of a
    // frame) a hierarchy is multiplied out once, not once per question.
    mutable mat4 world_{1};
    mutable unsigned long worldAt_ = ~0UL;
    // The world rotation and scale, kept the same way (bones of one skeleton share their chain).
    mutable quat worldRotation_{1, 0, 0, 0};
    mutable vec3 worldScale_{1};
    mutable unsigned long rotationAt_ = ~0UL, scaleAt_ = ~0UL;
    static inline unsigned long changeCount_ = 0;
};

}  // namespace engine
