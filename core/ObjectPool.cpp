/*
 * Reuses copies of one template instead of creating and destroying them. A copy's active flag is
 * its state: inactive means free, active means handed out. MakeCopy appends to objects_,
 * transforms_ and createdTime_ together, so one index names the same copy in all three. Init must
 * run first, and AutoDestruct has to be called repeatedly for lifetimes to take effect.
 */
#include "core/ObjectPool.h"

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

void ObjectPool::Init(std::string poolName, const engine::Template& templateObject, int initNum, float life) {
    objects_.clear();
    transforms_.clear();
    createdTime_.clear();
    life_ = life;
    templateObject_ = templateObject;
    folderObject_ = engine::GameObject::Create(poolName);
    if (!templateObject_) {
        engine::Debug::LogError(
            engine::Str("ObjectPool \"", poolName, "\": the template is missing; the pool stays empty"));
        return;
    }
    for (int i = 0; i < initNum; ++i) {
        engine::GameObject* copy = MakeCopy(engine::Vec3::zero, engine::Quat::identity);
        if (!copy) return;
        // Marks the copy as free, so that FirstFree can find it.
        copy->SetActive(false);
    }
}

engine::GameObject* ObjectPool::MakeCopy(engine::vec3 position, engine::quat rotation) {
    engine::GameObject* folder = folderObject_.get();
    engine::GameObject* copy =
        engine::Instantiate(templateObject_, position, rotation, folder ? folder->transform() : nullptr);
    if (!copy) return nullptr;
    // Set as soon as one copy has the component; a later copy without it does not clear the flag.
    if (copy->GetComponent("Animation")) hasAnimation_ = true;
    if (copy->GetComponent("ParticleSystem")) hasParticleEmitter_ = true;
    objects_.emplace_back(copy);
    transforms_.emplace_back(copy->transform());
    createdTime_.push_back(0.f);
    return copy;
}

int ObjectPool::FirstFree() const {
    // Takes the lowest free index and skips entries whose object is gone; their slots stay, so the
    // indexes of the three lists keep matching.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (engine::GameObject* o = objects_[i].get(); o && !o->activeSelf()) return static_cast<int>(i);
    return -1;
}

engine::GameObject* ObjectPool::HandOut(size_t index, engine::vec3 position, engine::quat rotation) {
    engine::GameObject* obj = objects_[index].get();
    // Placed before it wakes, so whatever starts on enable (effects, agents) starts at its new spot.
    obj->transform()->SetPositionAndRotation(position, rotation);
    obj->SetActive(true);
    createdTime_[index] = engine::Time::time();
    return obj;
}

engine::GameObject* ObjectPool::ShowObject(engine::vec3 position, engine::quat rotation) {
    const int free = FirstFree();
    return free < 0 ? nullptr : HandOut(static_cast<size_t>(free), position, rotation);
}

engine::GameObject* ObjectPool::CreateObject(engine::vec3 position, engine::quat rotation) {
    if (engine::GameObject* shown = ShowObject(position, rotation)) return shown;
    if (!templateObject_) return nullptr;
    std::string name;
    // A copy added later takes the name of the first pooled object, so code that goes by name sees
    // the same one on both.
    if (!objects_.empty())
        if (engine::GameObject* first = objects_.front().get()) name = first->name();
    engine::GameObject* copy = MakeCopy(position, rotation);
    if (!copy) return nullptr;
    if (!name.empty()) copy->SetName(name);
    copy->SetActive(true);
    // back() belongs to this copy, because MakeCopy has just appended its entry.
    createdTime_.back() = engine::Time::time();
    return copy;
}

engine::GameObject* ObjectPool::CreateObject(engine::vec3 position, engine::vec3 lookAt) {
    // lookAt goes to LookRotation as it is, without subtracting position, so it is a direction and
    // not a point to face.
    return CreateObject(position, engine::Quat::LookRotation(lookAt));
}

void ObjectPool::AutoDestruct() {
    const float now = engine::Time::time();
    for (size_t i = 0; i < objects_.size(); ++i) {
        engine::GameObject* o = objects_[i].get();
        // The comparison is strict: with a life of 5, a copy handed out at 12 is still active at
        // 17 and is switched off at the first call after that.
        if (o && o->activeSelf() && life_ < now - createdTime_[i]) o->SetActive(false);
    }
}

engine::GameObject* ObjectPool::DeleteObject(engine::GameObject* obj) {
    // Nothing is destroyed: a pooled copy stays in objects_ and can be handed out again.
    if (obj && obj->alive()) obj->SetActive(false);
    return obj;
}

}  // namespace Rotmarch
