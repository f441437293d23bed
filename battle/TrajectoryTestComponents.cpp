/*
 * Computes test paths, draws them and moves objects along two of them. The path components share
 * one pattern in LateUpdate: fill m_List with world points, hand it to SegmentLines, which spreads
 * the points over reusable line renderers, then empty the list for the next frame. The remaining
 * components bend a bone, set animator parameters and cast a ray between two objects found by
 * name.
 */
#include "battle/TrajectoryTestComponents.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "core/PhysicsLayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Str.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(Parabola)
ENGINE_REGISTER_COMPONENT(TestParabola)
ENGINE_REGISTER_COMPONENT(TestBezier)
ENGINE_REGISTER_COMPONENT(test)
ENGINE_REGISTER_COMPONENT(TestRole)
ENGINE_REGISTER_COMPONENT(RayCastScript)

using engine::vec3;

namespace {
// A vector as "(x, y, z)" with one decimal.
std::string VectorText(vec3 v) {
    char buf[96];
    // snprintf cuts the text at the buffer's size, so huge coordinates shorten the log text and
    // cannot overrun it.
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f, %.1f)", v.x, v.y, v.z);
    return buf;
}
}  // namespace

// Each call makes a new material. The callers hold it in m_LineMat and call again only while that
// is null.
std::shared_ptr<engine::Material> MakeLineMaterial(const char* tag) {
    engine::Debug::Log(tag);
    return std::make_shared<engine::Material>("UnlitAlpha");  // alpha blended, no depth writes
}

// Renderers are added on demand and stay in the list; surplus ones are deactivated and come back
// when a later drawing needs more segments.
void SegmentLines::Draw(engine::GameObject* owner, const std::vector<vec3>& points,
                        const std::shared_ptr<engine::Material>& material) {
    // An odd last point has no partner and is not drawn: five points give two segments.
    const size_t segments = points.size() / 2;
    while (lines.size() < segments) {
        engine::GameObject* o = engine::GameObject::Create("Segment", owner->transform());
        auto* line = o->AddComponent<engine::LineRenderer>();
        // The points are world positions while the line objects are children of the owner, so
        // local space would apply the owner's transform a second time.
        line->useWorldSpace = true;
        line->SetWidth(0.03f, 0.03f);
        lines.emplace_back(line);
    }
    shown = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        engine::LineRenderer* line = lines[i].get();
        // An empty reference keeps its slot and is not replaced, so shown can end up below the
        // number of segments asked for.
        if (!line) continue;
        const bool on = i < segments;
        line->gameObject()->SetActive(on);
        if (!on) continue;
        if (material && line->sharedMaterial() != material) line->SetSharedMaterial(material);
        line->SetPositions({points[2 * i], points[2 * i + 1]});
        ++shown;
    }
}

// --- Parabola ---

void Parabola::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("gravity", &Parabola::gravity);
    d.Field("maxLength", &Parabola::maxLength);
}

void Parabola::CreateLineMaterial() {
    if (!m_LineMat) m_LineMat = MakeLineMaterial("shader0");
}

void Parabola::LateUpdate() {
    CreateLineMaterial();
    vec3 p = transform()->position();
    const vec3 s = transform()->forward() * length;
    float sum = 0.f;
    // Every step adds the same forward piece and a drop that grows with the step number. With
    // gravity 0.13 the first step falls 0.013 and the second 0.026, whatever the frame time.
    for (int a = 1;; ++a) {
        m_List.push_back(p);
        // Tested after the push, so the last point lies at or just beyond maxLength and there is
        // at least one point. The step limit ends the loop when the sum cannot reach maxLength,
        // for example when that is NaN.
        if (sum >= maxLength || a > 100000) break;
        const vec3 next = p + s + engine::Vec3::up * static_cast<float>(a) * (-gravity) * 0.1f;
        sum += glm::length(next - p);
        p = next;
    }
    drawn.Draw(gameObject(), m_List, m_LineMat);
    // The swap keeps the drawn points readable through LastPoints and hands m_List the older
    // buffer to refill.
    lastPoints.swap(m_List);
    m_List.clear();
}

// --- TestParabola ---

void TestParabola::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("obj", &TestParabola::obj);
    d.Field("moveObj", &TestParabola::moveObj);
    d.Field("target", &TestParabola::target);
    d.Field("gravity", &TestParabola::gravity);
    d.Field("speed", &TestParabola::speed);
    d.Field("maxVirtNum", &TestParabola::maxVirtNum);
    d.Field("elevation", &TestParabola::elevation);
    d.Method("StartMove", &TestParabola::StartMove);
    d.Method("Clear", &TestParabola::Clear);
}

void TestParabola::CreateLineMaterial() {
    if (!m_LineMat) m_LineMat = MakeLineMaterial("shader2");
}

// The result is not normalised, so a steeper elevation also launches faster. A negative elevation
// acts like the positive one. Callers check obj first.
vec3 TestParabola::LaunchDirection() const {
    return obj->forward() + obj->up() * std::atan(std::fabs(elevation) * engine::Mathf::Deg2Rad);
}

// Calling this during a flight starts it over from obj's present position and direction.
void TestParabola::StartMove() {
    if (!obj || !moveObj) return;
    dir = LaunchDirection();
    moveObj->SetPosition(obj->position());
    isStart = true;
}

void TestParabola::Update() {
    if (!isStart || !moveObj) return;
    const float dt = engine::Time::deltaTime();
    // The direction changes before the move, the same order as in the drawn preview, so flight and
    // drawing agree at 60 frames a second.
    dir -= engine::Vec3::up * gravity * dt;
    // The arc is in world space; moving along the object's own axes would bend it with the
    // object's turn.
    moveObj->Translate(dir * speed * dt, engine::Space::World);
}

void TestParabola::LateUpdate() {
    if (!obj) return;
    CreateLineMaterial();
    vec3 v = LaunchDirection();
    vec3 p = obj->position();
    // Gives maxVirtNum + 1 points at fixed steps of 1/60 second. The default 100 gives 101 points,
    // drawn as 50 segments with the last point left over.
    for (int i = 0; i <= maxVirtNum; ++i) {
        m_List.push_back(p);
        v = v - engine::Vec3::up * gravity / 60.f;
        p = p + v * speed / 60.f;
    }
    drawn.Draw(gameObject(), m_List, m_LineMat);
    lastPoints.swap(m_List);
    m_List.clear();
}

// --- TestBezier ---

void TestBezier::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("target", &TestBezier::target);
    d.Field("deltaY", &TestBezier::deltaY);
    d.Field("moveObject", &TestBezier::moveObject);
    d.Field("reset", &TestBezier::reset);
}

void TestBezier::CreateLineMaterialBezier() {
    if (!m_LineMat) m_LineMat = MakeLineMaterial("shader1");
}

void TestBezier::Update() {
    // The curve exists once it has been drawn; until then there is nothing to follow.
    if (!moveObject || !bz) return;
    if (reset) {
        percent = 0.f;
        reset = false;
    }
    // The position is set before percent advances, so a reset shows the start of the curve for one
    // frame. Going from 0 to 1 takes one second.
    moveObject->transform()->SetPosition(bz->GetPointAtTime(percent));
    percent += engine::Time::deltaTime();
}

void TestBezier::LateUpdate() {
    if (!target) return;
    CreateLineMaterialBezier();
    const vec3 from = transform()->position();
    // The control point stands deltaY above the middle of the straight line: from (0, 0, 0) to
    // (10, 0, 0) with deltaY 4 it is (5, 4, 0).
    control = from + (target->position() - from) * 0.5f + engine::Vec3::up * deltaY;
    // Rebuilt each frame so the curve follows both ends as they move; Update therefore follows the
    // curve of the frame before.
    bz = ThreePointBezier(from, control, target->position());
    for (int i = 0; i < 100; ++i) m_List.push_back(bz->GetPointAtTime(static_cast<float>(i) * 0.01f));
    drawn.Draw(gameObject(), m_List, m_LineMat);
    m_List.clear();
}

// --- test ---

void test::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("bone", &test::bone);
    d.Field("player", &test::player);
    d.Field("rotateIndex", &test::rotateIndex);
}

void test::LateUpdate() {
    if (!bone || !player) return;
    axisPoint = bone->position() + player->right() * 1.f;
    // The bone is the origin of its own space, so the converted point one unit to the player's
    // right is also the direction of the axis.
    rotateAxis = bone->InverseTransformPoint(axisPoint);
    // The turn is relative to the current pose, so it adds up over frames unless something sets
    // the bone anew in between.
    bone->Rotate(rotateAxis, -rotateIndex, engine::Space::Self);
}

// --- TestRole ---

void TestRole::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("player", &TestRole::player);
}

void TestRole::Awake() {
    animator = player ? player->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

void TestRole::ChangeGun(int index) {
    if (!animator) return;
    // The type is set before the trigger, so the transition it sets off can already read the new
    // value.
    animator->SetInteger("WeaponType", index);
    animator->SetTrigger("ChangeGun");
}

void TestRole::SetMove(bool on) {
    if (animator) animator->SetBool("isMoving", on);
}

void TestRole::SetShoot(bool on) {
    if (animator) animator->SetBool("isShooting", on);
}

// --- RayCastScript ---

void RayCastScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("life", &RayCastScript::life);
}

void RayCastScript::Update() {
    engine::GameObject* begin = engine::GameObject::Find("Begin");
    engine::GameObject* end = engine::GameObject::Find("End");
    if (!begin || !end) {
        // The flag limits the error to one entry per loss; finding both objects clears it, so a
        // later loss is logged again.
        if (!reportedMissing) {
            reportedMissing = true;
            engine::Debug::LogError(engine::Str("RayCastScript on \"", gameObject()->name(),
                                                "\": the scene has no \"", begin ? "End" : "Begin",
                                                "\" object; no ray is cast"));
        }
        return;
    }
    reportedMissing = false;
    const vec3 a = begin->transform()->position();
    const vec3 b = end->transform()->position();
    engine::RaycastHit hit;
    // The ray runs 100 units towards End and does not stop there, so a wall behind End is logged
    // too.
    if (engine::Physics::Raycast(a, engine::Vec3::Normalized(b - a), 100.f, LayerMask(PhysicsLayer::WALL),
                                 hit))
        engine::Debug::Log(VectorText(a) + "," + VectorText(b));
}

}  // namespace Rotmarch
