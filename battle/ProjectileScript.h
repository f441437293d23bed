#pragma once
// The flying shot of the older gun kinds: the rocket, the homing sniper shot, the laser beam and the
// grenade, and an enemy spit kind. The launcher sets the values after making a copy of the template;
// the shot then flies each step, blasts (or burns, for the laser) on trigger contact and removes
// itself when its life is over.
#include "core/WeaponType.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace Rotmarch {

class ResourceConfigScript;

class ProjectileScript : public engine::Component {
    ENGINE_COMPONENT(ProjectileScript)
public:
    static void Describe(engine::Describer& d);

    engine::Template resObject;
    engine::Template explodeObject;
    engine::Template smallExplodeObject;
    engine::Template laserHitObject;
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::Transform> proTransform;
    ResourceConfigScript* rConf = nullptr;
    engine::vec3 dir{0.f};
    float hitForce = 0.f;
    float explodeRadius = 0.f;
    float flySpeed = 0.f;
    engine::vec3 speed{0.f};
    float life = 2.f;
    float damage = 0.f;
    float createdTime = 0.f;
    float deltaTime = 0.f;
    engine::vec3 targetPos{0.f};
    engine::vec3 lastPos{0.f};
    float initAngel = 40.f;
    float lastCheckPosTime = 0.f;
    // The object that launched the shot (the player's character): a shot starts inside its
    // colliders, and touching them is no hit.
    engine::Ref<engine::Transform> launcher;

    WeaponType GunType() const { return gunType; }
    void SetGunType(WeaponType t) { gunType = t; }

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;

    // The blast of a rocket, sniper shot or grenade at `at`: full damage within half the radius,
    // half damage out to the radius; boxes within the radius are shot too.
    void Blast(engine::vec3 at);

private:
    bool FromLauncher(const engine::Collider* other) const;
    void RemoveSelf();

    WeaponType gunType = WeaponType::NoGun;
    bool removed = false;
};

// Makes a laser beam flicker in width: x scale swings between minScaleX and maxScaleX.
class LaserTrembleScript : public engine::Component {
    ENGINE_COMPONENT(LaserTrembleScript)
public:
    static void Describe(engine::Describer& d);

    float minScaleX = 0.01f;
    float maxScaleX = 0.02f;
    float scaleSpeed = 0.1f;
    bool increasing = false;

    void Update() override;
};

// A cubic curve from p0 to p3 whose inner control points are p0 + p1 and p3 + p2.
class Bezier {
public:
    Bezier(engine::vec3 v0, engine::vec3 v1, engine::vec3 v2, engine::vec3 v3)
        : p0(v0), p1(v1), p2(v2), p3(v3) {}
    engine::vec3 GetPointAtTime(float t);

    engine::vec3 p0, p1, p2, p3;
    float ti = 0.f;

private:
    void SetConstant();
    engine::vec3 b0{0.f}, b1{0.f}, b2{0.f}, b3{0.f};
    float Ax = 0.f, Ay = 0.f, Az = 0.f, Bx = 0.f, By = 0.f, Bz = 0.f, Cx = 0.f, Cy = 0.f, Cz = 0.f;
    bool computed = false;
};

}  // namespace Rotmarch
