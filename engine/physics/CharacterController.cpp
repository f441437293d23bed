/*
 * Moves an upright capsule by sweeping it through the physics world. Move pushes the capsule out
 * of overlaps, then Attempt runs up to three sweeps through Slide: up, sideways and down. These
 * fill hits_, collisionFlags_ and landed_, which each attempt resets. Afterwards Move shifts the
 * transform, derives the velocity and delivers the hits to receivers on the same object.
 * SimpleMove adds gravity on top and keeps the fall speed between calls.
 */
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(CharacterController)

namespace {
constexpr int kMaxSlides = 4;
constexpr int kMaxPushes = 4;
constexpr float kTiny = 1e-6f;
}  // namespace

GameObject* ControllerColliderHit::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}

Rigidbody* ControllerColliderHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

void CharacterController::Describe(Describer& d) {
    CapsuleCollider::Describe(d);
    d.Field("slopeLimit", &CharacterController::slopeLimit_);
    d.Field("stepOffset", &CharacterController::stepOffset_);
    d.Field("skinWidth", &CharacterController::skinWidth_);
    d.Field("minMoveDistance", &CharacterController::minMoveDistance_);
    d.Field("collisionMask", &CharacterController::collisionMask_);
}

void CharacterController::OnEnable() {
    SetDirection(1);  // a character stands upright whatever the data says
    CapsuleCollider::OnEnable();
}

// The straight part is the length between the cap centres: radius 0.5 and height 2 at unit scale
// give 1. The object's rotation is ignored, as the character stays upright.
CharacterController::Shape CharacterController::WorldShape() const {
    const vec3 s = glm::abs(transform()->lossyScale());
    const float r = std::fabs(radius()) * std::max(s.x, s.z);
    return {r, std::max(0.f, std::fabs(height()) * s.y - 2 * r)};
}

// A limit of 45 degrees accepts normals with y of at least about 0.707; the small margin keeps a
// slope exactly at the limit walkable.
bool CharacterController::Walkable(vec3 normal) const {
    return normal.y >= std::cos(glm::radians(std::clamp(slopeLimit_, 0.f, 90.f))) - 1e-4f;
}

void CharacterController::Record(Collider* c, vec3 point, vec3 normal) {
    if (normal.y > 1e-3f)
        collisionFlags_ |= CollisionFlags::Below;
    else if (normal.y < -1e-3f)
        collisionFlags_ |= CollisionFlags::Above;
    else
        collisionFlags_ |= CollisionFlags::Sides;
    // Flags gather from every contact, but a collider is reported once, with its first contact. A
    // single mesh that is both floor and wall sets two flags and gives one hit.
    for (const ControllerColliderHit& h : hits_)
        if (h.collider == c) return;
    ControllerColliderHit h;
    h.controller = this;
    h.collider = c;
    h.point = point;
    h.normal = normal;
    h.moveDirection = moveDirection_;
    hits_.push_back(h);
}

vec3 CharacterController::Depenetrate(vec3 centre, const Shape& s) {
    PhysicsWorld* w = PhysicsWorld::instance();
    static thread_local std::vector<PhysicsWorld::Penetration> found;
    for (int i = 0; i < kMaxPushes; ++i) {
        w->CapsulePenetrations(centre, s.radius, s.straight, collisionMask_, gameObject(), found);
        if (found.empty()) break;
        for (const PhysicsWorld::Penetration& p : found) centre += p.normal * (p.depth + skinWidth_ * 0.5f);
    }
    return centre;
}

// Sweeps by delta and bends what is left along the surfaces it meets. Phase 0 is up, 1 is sideways
// and 2 is down; the phase decides what ends the move and whether it can land.
vec3 CharacterController::Slide(vec3 centre, vec3 delta, int phase, const Shape& s) {
    PhysicsWorld* w = PhysicsWorld::instance();
    vec3 remaining = delta;
    vec3 planes[kMaxSlides];
    int planeCount = 0;
    for (int i = 0; i < kMaxSlides; ++i) {
        const float len = glm::length(remaining);
        if (len < kTiny) break;
        const vec3 dir = remaining / len;
        // Look a little further than the move: a floor within the skin still carries the capsule.
        const float probe = len + skinWidth_ * (phase == 2 ? 2.f : 1.f);
        PhysicsWorld::SweepHit hit;
        if (!w->SweepCapsule(centre, s.radius, s.straight, dir * probe, collisionMask_, gameObject(), hit)) {
            centre += remaining;
            break;
        }
        // Stop where the gap along the surface's normal is one skin width.
        const float facing = std::max(-glm::dot(dir, hit.normal), 0.05f);
        // With a skin of 0.08, a head-on hit at 0.5 allows 0.42. At a facing of 0.5 the back-off
        // doubles to 0.16 and allows 0.34. The floor of 0.05 on facing limits it to 20 skins.
        const float allowed = hit.distance - skinWidth_ / facing;
        // The surface lies within the probe but not in the way, so the whole move fits. Going
        // down, a walkable one still counts as landing, which keeps a resting character grounded.
        if (allowed >= len) {
            centre += remaining;
            if (phase == 2 && Walkable(hit.normal)) {
                Record(hit.collider, hit.point, hit.normal);
                landed_ = true;
            }
            break;
        }
        const float move = std::max(0.f, allowed);
        centre += dir * move;
        remaining -= dir * move;
        Record(hit.collider, hit.point, hit.normal);
        if (phase == 0) break;  // a ceiling ends the rise
        // Ending here stops the downward motion from turning into a slide along a walkable slope.
        if (phase == 2 && Walkable(hit.normal)) {
            landed_ = true;
            break;
        }
        vec3 n = hit.normal;
        if (phase == 1 && !Walkable(n)) {
            // Walls and steep slopes block sideways; they never lift the character.
            n.y = 0;
            const float nl = glm::length(n);
            if (nl < kTiny) break;
            n /= nl;
        }
        // Removes the part that runs into the surface: (1, 0, 0) against normal (-0.8, 0, 0.6)
        // leaves (0.36, 0, 0.48).
        remaining -= n * glm::dot(remaining, n);
        for (int p = 0; p < planeCount; ++p) {
            if (glm::dot(remaining, planes[p]) >= -kTiny) continue;
            // Pushed back into an earlier surface: follow the crease of the two, or stop in a corner.
            const vec3 crease = glm::cross(planes[p], n);
            const float cl = glm::length(crease);
            // With two earlier surfaces, or parallel ones, there is no direction left to follow.
            // Two upright walls have a vertical crease, so a sideways move along it also comes to
            // zero.
            if (planeCount > 1 || cl < kTiny) {
                remaining = vec3(0);
            } else {
                remaining = crease / cl * glm::dot(remaining, crease / cl);
            }
            break;
        }
        // Each pass adds at most one plane, so the array of kMaxSlides cannot overflow.
        planes[planeCount++] = n;
    }
    return centre;
}

// Lifts by the step height, goes sideways, then comes down by the lift actually gained plus the
// requested fall. If a ceiling allows 0.2 of a 0.3 step, only 0.2 is taken back. The results are
// cleared first so that a second attempt keeps nothing of the first.
vec3 CharacterController::Attempt(vec3 c, vec3 motion, float step, const Shape& s) {
    hits_.clear();
    collisionFlags_ = CollisionFlags::None;
    landed_ = false;
    const vec3 side(motion.x, 0, motion.z);
    const float rise = std::max(0.f, motion.y);
    const float fall = std::max(0.f, -motion.y);
    float stepped = 0;
    if (rise + step > 0) {
        const float before = c.y;
        c = Slide(c, vec3(0, rise + step, 0), 0, s);
        stepped = std::clamp(c.y - before - rise, 0.f, step);
    }
    if (glm::length(side) > kTiny) c = Slide(c, side, 1, s);
    if (stepped + fall > 0) c = Slide(c, vec3(0, -(stepped + fall), 0), 2, s);
    return c;
}

int CharacterController::Move(vec3 motion) {
    // Read first, because Attempt resets the landing state and flags.
    const bool wasGrounded = isGrounded();
    hits_.clear();
    PhysicsWorld* w = PhysicsWorld::instance();
    // One NaN or infinite component makes the sum non-finite, so a single test covers all three.
    // This return and the next keep the flags of the last real move.
    if (!w || !registered() || !std::isfinite(motion.x + motion.y + motion.z)) {
        velocity_ = vec3(0);
        return collisionFlags_;
    }
    const float total = glm::length(motion);
    if (total < minMoveDistance_) {
        velocity_ = vec3(0);
        return collisionFlags_;
    }
    moveDirection_ = motion / total;
    const Shape s = WorldShape();
    const vec3 start = WorldCenter();
    const vec3 from = Depenetrate(start, s);
    const bool sideways = glm::length(vec3(motion.x, 0, motion.z)) > kTiny;
    // Steps are climbed only from the ground, while moving sideways and not upwards, so a jump
    // gains no extra height.
    const float step = (wasGrounded && sideways && motion.y <= 0) ? std::max(0.f, stepOffset_) : 0.f;
    vec3 c = Attempt(from, motion, step, s);
    // A step that leaves the character hanging on an edge instead of standing on it is not taken.
    if (step > 0 && !landed_) c = Attempt(from, motion, 0, s);

    // Measured from the position before Depenetrate, so the transform and the velocity include the
    // push out of overlaps.
    const vec3 moved = c - start;
    transform()->SetPosition(transform()->position() + moved);
    const float dt = Time::deltaTime();
    velocity_ = dt > 0 ? moved / dt : vec3(0);

    if (!hits_.empty()) {
        const float travelled = glm::length(moved);
        for (ControllerColliderHit& h : hits_) h.moveLength = travelled;
        // A receiver may call Move again, which clears hits_, so the loop runs over a copy.
        const std::vector<ControllerColliderHit> delivered = hits_;
        GameObject* own = gameObject();
        for (const ControllerColliderHit& h : delivered) {
            // The size is read again on each pass because a receiver may add or remove components.
            for (size_t i = 0; i < own->components().size(); ++i) {
                Component* comp = own->components()[i].get();
                auto* receiver = dynamic_cast<ControllerColliderHitReceiver*>(comp);
                // Checked for each delivery: an earlier receiver may have disabled this component
                // or destroyed the collider.
                if (!receiver || !comp->alive() || !comp->enabled() || !h.collider->alive()) continue;
                World::Guard(comp, "OnControllerColliderHit",
                             [receiver, &h] { receiver->OnControllerColliderHit(h); });
            }
        }
    }
    return collisionFlags_;
}

bool CharacterController::SimpleMove(vec3 speed) {
    const float dt = Time::deltaTime();
    const float g = Physics::gravity().y;
    // On the ground the fall restarts from one step of gravity, which presses the character to the
    // floor. At -9.81 and 0.02 s that is a speed of -0.196 and a move of about -0.004; in the air
    // the speed builds up. The y of the given speed is ignored.
    fallSpeed_ = isGrounded() ? g * dt : fallSpeed_ + g * dt;
    Move(vec3(speed.x * dt, fallSpeed_ * dt, speed.z * dt));
    if (isGrounded()) fallSpeed_ = 0;
    return isGrounded();
}

}  // namespace engine
