/*
 * Keeps position, rotation and scale relative to a parent and derives world values from them on
 * demand. Local setters write the field and call MarkChanged; world setters first convert the
 * value into the parent's space. World matrix, rotation and scale are cached with the changeCount_
 * they were computed at and rebuilt through the parent chain when it differs. SetParent keeps
 * parent_, children_ and the scene's root list in step, then activates or deactivates the moved
 * tree.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Transform)

void Transform::Describe(Describer& d) {
    d.Field("localPosition", &Transform::localPosition_);
    d.Field("localRotation", &Transform::localRotation_);
    d.Field("localScale", &Transform::localScale_);
}

void Transform::SetLocalPosition(vec3 p) {
    localPosition_ = p;
    MarkChanged();
}
void Transform::SetLocalRotation(quat q) {
    // A quaternion of length 2 is halved; one that is nearly zero or not finite has no usable
    // direction and becomes the identity.
    const float len = glm::length(q);
    localRotation_ = len > 1e-12f && std::isfinite(len) ? q / len : Quat::identity;  // never NaN
    MarkChanged();
}
void Transform::SetLocalScale(vec3 s) {
    localScale_ = s;
    MarkChanged();
}
vec3 Transform::localEulerAngles() const {
    return Quat::ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(vec3 d) {
    SetLocalRotation(Quat::Euler(d));
}

// Equals translation * rotation * scale: scaling the three rotation columns applies the scale
// before the rotation, and the fourth column holds the position.
mat4 Transform::localMatrix() const {
    mat4 m = glm::mat4_cast(localRotation_);
    m[0] *= localScale_.x;
    m[1] *= localScale_.y;
    m[2] *= localScale_.z;
    m[3] = vec4(localPosition_, 1);
    return m;
}

mat4 Transform::localToWorldMatrix() const {
    // The cache is only right if a change in any ancestor moves this count as well as a change
    // made here.
    if (worldAt_ != changeCount_) {
        world_ = parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
        worldAt_ = changeCount_;
    }
    return world_;
}
mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

vec3 Transform::position() const {
    // localPosition_ is already in the parent's space, so this object's own rotation and scale
    // play no part.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
void Transform::SetPosition(vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
quat Transform::rotation() const {
    if (rotationAt_ != changeCount_) {
        worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
        rotationAt_ = changeCount_;
    }
    return worldRotation_;
}
void Transform::SetRotation(quat q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}
vec3 Transform::eulerAngles() const {
    return Quat::ToEuler(rotation());
}
void Transform::SetEulerAngles(vec3 d) {
    SetRotation(Quat::Euler(d));
}
void Transform::SetPositionAndRotation(vec3 p, quat q) {
    SetPosition(p);
    SetRotation(q);
}
// Multiplies scales axis by axis and ignores rotation: parent (2, 1, 1) and local (3, 1, 1) give
// (6, 1, 1) even when the child is turned.
vec3 Transform::lossyScale() const {
    if (scaleAt_ != changeCount_) {
        worldScale_ = parent_ ? parent_->lossyScale() * localScale_ : localScale_;
        scaleAt_ = changeCount_;
    }
    return worldScale_;
}

vec3 Transform::forward() const {
    return rotation() * Vec3::forward;
}
vec3 Transform::right() const {
    return rotation() * Vec3::right;
}
vec3 Transform::up() const {
    return rotation() * Vec3::up;
}
void Transform::SetForward(vec3 dir) {
    SetRotation(Quat::LookRotation(dir, Vec3::up));
}
void Transform::SetUp(vec3 dir) {
    SetRotation(Quat::FromToRotation(Vec3::up, dir));
}
void Transform::SetRight(vec3 dir) {
    SetRotation(Quat::FromToRotation(Vec3::right, dir));
}

vec3 Transform::TransformPoint(vec3 p) const {
    return vec3(localToWorldMatrix() * vec4(p, 1));
}
vec3 Transform::InverseTransformPoint(vec3 p) const {
    return vec3(worldToLocalMatrix() * vec4(p, 1));
}
vec3 Transform::TransformDirection(vec3 d) const {
    return rotation() * d;
}
vec3 Transform::InverseTransformDirection(vec3 d) const {
    return glm::inverse(rotation()) * d;
}
vec3 Transform::TransformVector(vec3 v) const {
    // w = 0 drops the translation but keeps the scale: under a uniform scale of 2 a unit vector
    // comes out with length 2, while TransformDirection keeps it at 1.
    return vec3(localToWorldMatrix() * vec4(v, 0));
}
vec3 Transform::InverseTransformVector(vec3 v) const {
    return vec3(worldToLocalMatrix() * vec4(v, 0));
}

void Transform::Translate(vec3 offset, Space relativeTo) {
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(vec3 euler, Space relativeTo) {
    const quat q = Quat::Euler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(vec3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quat::AngleAxis(degrees, axis));
    else
        SetRotation(Quat::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(vec3 point, vec3 axis, float degrees) {
    const quat q = Quat::AngleAxis(degrees, axis);
    // Turns the offset from the pivot: for pivot (1, 0, 0), position (3, 0, 0) and a half turn
    // about y, the offset (2, 0, 0) becomes (-2, 0, 0) and the object lands at (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(vec3 target, vec3 worldUp) {
    const vec3 d = target - position();
    // A target at this very position gives no direction, so the rotation is left alone.
    if (glm::length(d) < 1e-9f) return;
    SetRotation(Quat::LookRotation(d, worldUp));
}
void Transform::LookAt(const Transform* target, vec3 worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// The refusals all come before the first change, so a rejected call leaves the hierarchy as it
// was.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    GameObject* self = gameObject();
    if (!alive() || (newParent && !newParent->alive())) {
        Debug::LogError(Str("SetParent: '", self->Path(), "' or its new parent has been destroyed"));
        return;
    }
    // IsChildOf counts the transform itself, so this refuses self-parenting as well as a cycle,
    // which would make the walks up parent_ endless.
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError(
            Str("SetParent: '", newParent->gameObject()->Path(), "' is inside '", self->Path(), "'"));
        return;
    }
    if (newParent && newParent->gameObject()->isTemplate() != self->isTemplate()) {
        Debug::LogError(Str("SetParent: '", self->Path(), "' and '", newParent->gameObject()->Path(),
                            "' are not both templates or both scene objects"));
        return;
    }
    const bool wasActive = self->activeInHierarchy();
    // The world pose is taken before parent_ changes; afterwards these getters would answer for
    // the new parent.
    const vec3 wp = position();
    const quat wr = rotation();
    const vec3 ws = lossyScale();
    Scene* oldScene = self->scene();

    if (parent_) {
        auto& kids = parent_->children_;
        kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
    } else {
        World::RemoveRoot(self);
    }
    parent_ = newParent;
    GameObject::HierarchyChanged();
    if (newParent) {
        newParent->children_.push_back(this);
    } else if (!self->isTemplate()) {
        World::SetRootScene(self, oldScene ? oldScene : World::activeScene());
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent is 0
        // gets 0 instead of a division by zero.
        const vec3 ps = parent_ ? parent_->lossyScale() : vec3(1);
        localScale_ =
            vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
    }
    // Needed in both cases: localScale_ was written directly above, and without worldPositionStays
    // the same local values now mean a different world pose.
    MarkChanged();
    // Callbacks come last, once links and pose are final, and only if the active state really
    // changed.
    const bool nowActive = self->activeInHierarchy();
    if (wasActive && !nowActive) {
        // Deactivate as if it were still where it was: the callbacks see the new place.
        World::DeactivateTree(self);
    } else if (!wasActive && nowActive) {
        World::ActivateTree(self);
    }
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        if (Scene* sc = gameObject()->scene()) {
            const auto& r = sc->rootObjects();
            return static_cast<int>(std::find(r.begin(), r.end(), gameObject()) - r.begin());
        }
        return 0;
    }
    const auto& k = parent_->children_;
    return static_cast<int>(std::find(k.begin(), k.end(), this) - k.begin());
}

// Roots are left alone. The index counts slots after this child is taken out: in [A, B, C], moving
// A to 1 gives [B, A, C], and larger values clamp to the end.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& k = parent_->children_;
    k.erase(std::remove(k.begin(), k.end(), this), k.end());
    index = std::clamp(index, 0, static_cast<int>(k.size()));
    k.insert(k.begin() + index, this);
    MarkChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Each segment names a direct child. Empty segments are skipped, so "a//b" equals "a/b", and an
// empty path returns this transform. Only the first live match on a level is followed, with no way
// back to a later sibling of the same name.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view seg = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (seg.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == seg && c->alive()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    // Copied, because each SetParent call erases from children_ during the walk.
    const auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine
