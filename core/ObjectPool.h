#pragma once
// Copies of one template handed out, positioned and deactivated again after a fixed life time
// (hit blood, tracers, sparks, bullets, enemies). A copy is free while it is inactive. All times
// are game time.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Rotmarch {

class ObjectPool {
public:
    // A new folder object poolName holding initNum inactive copies of the template. A missing
    // template is logged and leaves the pool empty (it cannot grow either).
    void Init(std::string poolName, const engine::Template& templateObject, int initNum, float life);

    // The first free copy, placed and handed out; null when every copy is in use (never grows).
    engine::GameObject* ShowObject(engine::vec3 position, engine::quat rotation);
    // As ShowObject, but grows the pool by one copy when none is free.
    engine::GameObject* CreateObject(engine::vec3 position, engine::quat rotation);
    // Facing along lookAt.
    engine::GameObject* CreateObject(engine::vec3 position, engine::vec3 lookAt);
    // Deactivates every handed-out copy that has been out for more than its life time. The owner
    // calls it once per frame.
    void AutoDestruct();
    engine::GameObject* DeleteObject(engine::GameObject* obj);

    int count() const { return static_cast<int>(objects_.size()); }
    const std::vector<engine::Ref<engine::GameObject>>& objects() const { return objects_; }
    const std::vector<engine::Ref<engine::Transform>>& transforms() const { return transforms_; }
    // When each copy was last handed out; 0 for a copy never handed out.
    const std::vector<float>& createdTime() const { return createdTime_; }
    float life() const { return life_; }
    bool hasAnimation() const { return hasAnimation_; }
    bool hasParticleEmitter() const { return hasParticleEmitter_; }
    engine::GameObject* folderObject() const { return folderObject_.get(); }
    const engine::Template& templateObject() const { return templateObject_; }

private:
    engine::GameObject* MakeCopy(engine::vec3 position, engine::quat rotation);
    engine::GameObject* HandOut(size_t index, engine::vec3 position, engine::quat rotation);
    int FirstFree() const;

    std::vector<engine::Ref<engine::GameObject>> objects_;
    std::vector<engine::Ref<engine::Transform>> transforms_;
    std::vector<float> createdTime_;
    float life_ = 0;
    bool hasAnimation_ = false;
    bool hasParticleEmitter_ = false;
    engine::Ref<engine::GameObject> folderObject_;
    engine::Template templateObject_;
};

}  // namespace Rotmarch
