/*
 * Keeps a sprite's local placement apart from the world placement that its base class draws. The
 * setters change local state and call Update with a step of 0, which recombines it with the parent
 * chain and writes the result to the base. A parent does not notify its children: a child's quad
 * and collision shape catch up at the child's own next Update, so parents should be stepped first.
 * WorldPosition, WorldRotation and picking read the chain directly.
 */
#include "legacy2d/Sprite2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"

namespace legacy2d {

Sprite2D::Sprite2D() = default;

void Sprite2D::SetSize(vec2 size) {
    Sprite::SetSize(size);
    // The collision shape scales with the size, and Update marks it for recalculation.
    Update(0);
}

void Sprite2D::SetPosition(vec2 position) {
    m_LocalPosition = position;
    // A step of 0 adds no velocity but still refreshes the quad. Update is virtual, so a
    // subclass's version runs here as well.
    Update(0);
}

void Sprite2D::SetRotation(float radians) {
    m_LocalRotation = radians;
    Update(0);
}

vec2 Sprite2D::WorldPosition() const {
    // A parent without the mount flag has no effect. The recursion up the chain ends because
    // SetParent refuses cycles.
    return m_Parent && m_MountPosition ? m_Parent->WorldPosition() + m_LocalPosition : m_LocalPosition;
}

float Sprite2D::WorldRotation() const {
    return m_Parent && m_MountRotation ? m_Parent->WorldRotation() + m_LocalRotation : m_LocalRotation;
}

bool Sprite2D::SetParent(Sprite2D* parent) {
    // Walks up from the new parent. If B is mounted on A, A.SetParent(B) visits B and then A
    // itself, and is refused with the old parent kept. A null parent skips the loop and detaches
    // the sprite.
    for (const Sprite2D* p = parent; p; p = p->m_Parent) {
        if (p == this) {
            engine::Debug::LogError("Sprite2D: a sprite cannot be mounted on itself or on a sprite below it");
            return false;
        }
    }
    m_Parent = parent;
    Update(0);
    return true;
}

void Sprite2D::SetMountPosition(bool on) {
    m_MountPosition = on;
    Update(0);
}

void Sprite2D::SetMountRotation(bool on) {
    m_MountRotation = on;
    Update(0);
}

void Sprite2D::SetLocalCollideType(CollideType type) {
    m_LocalCollideType = type;
    m_UpdateCollideInfo = true;
}

void Sprite2D::SetLocalCollidePointers(std::vector<float> numbers) {
    m_LocalCollidePointers = std::move(numbers);
    m_UpdateCollideInfo = true;
}

Sprite2D::CollideType Sprite2D::GlobalCollideType() {
    if (m_UpdateCollideInfo) CalculateCollideInfo();
    return m_GlobalCollideType;
}

const std::vector<float>& Sprite2D::GlobalCollidePointers() {
    if (m_UpdateCollideInfo) CalculateCollideInfo();
    return m_GlobalCollidePointers;
}

// Overwrites whatever SetGlobalCollideType and SetGlobalCollidePointers stored. Since Update
// raises the flag, values set by hand last until the first read after the next Update.
void Sprite2D::CalculateCollideInfo() {
    // Lowered before the early returns, so an empty or refused shape is not worked out again on
    // each read.
    m_UpdateCollideInfo = false;
    m_GlobalCollideType = m_LocalCollideType;
    m_GlobalCollidePointers.clear();
    const std::vector<float>& local = m_LocalCollidePointers;
    // The smallest usable count for each kind; for a polygon that is one point.
    const size_t need = m_LocalCollideType == CollideType::Circle      ? 3
                        : m_LocalCollideType == CollideType::Rectangle ? 4
                        : m_LocalCollideType == CollideType::Polygon   ? 2
                                                                       : 0;
    if (need == 0) return;
    // Too few numbers for the kind: no shape rather than reading past the end.
    if (local.size() < need) {
        m_GlobalCollideType = CollideType::Null;
        return;
    }
    const float hx = m_Size.x / 2, hy = m_Size.y / 2;
    const vec2 c = WorldPosition();
    const float r = WorldRotation();
    const float s = r != 0 ? std::sin(r) : 0, k = r != 0 ? std::cos(r) : 1;
    // Without rotation, a unit point is scaled by the half size and moved to the centre: (1, -1)
    // on a 40 by 20 sprite at (100, 50) becomes (120, 40).
    auto map = [&](float x, float y) {
        if (r == 0) return vec2{c.x + hx * x, c.y + hy * y};
        return vec2{c.x + hx * (x * k - y * s), c.y + hy * (x * s + y * k)};
    };
    auto push = [&](vec2 p) {
        m_GlobalCollidePointers.push_back(p.x);
        m_GlobalCollidePointers.push_back(p.y);
    };
    switch (m_LocalCollideType) {
        case CollideType::Circle:
            push(map(local[0], local[1]));
            // The smaller half extent scales the radius, so radius 1 on a 40 by 20 sprite gives
            // 10.
            m_GlobalCollidePointers.push_back(std::min(hx, hy) * local[2]);
            break;
        case CollideType::Rectangle:
            // Readers must check the count: an unrotated rectangle yields two opposite corners (4
            // numbers), a rotated one all four corners in order around it (8 numbers). The type is
            // Rectangle in both cases.
            if (r == 0) {
                push(map(local[0], local[1]));
                push(map(local[2], local[3]));
            } else {
                push(map(local[0], local[1]));
                push(map(local[2], local[1]));
                push(map(local[2], local[3]));
                push(map(local[0], local[3]));
            }
            break;
        case CollideType::Polygon:
            // A trailing x without its y is dropped.
            for (size_t i = 0; i + 1 < local.size(); i += 2) push(map(local[i], local[i + 1]));
            break;
        case CollideType::Null:
            break;
    }
}

bool Sprite2D::PickNoRotation(vec2 point) const {
    const vec2 w = WorldPosition(), h = m_Size / 2.f;
    return point.x >= w.x - h.x && point.x <= w.x + h.x && point.y >= w.y - h.y && point.y <= w.y + h.y;
}

bool Sprite2D::Pick(vec2 point) const {
    // The quad is drawn at the world rotation, so that is the rotation a point is tested in (a
    // sprite turned only by its parent has a local rotation of 0).
    const float rho = WorldRotation();
    if (rho == 0) return PickNoRotation(point);
    const vec2 w = WorldPosition(), h = m_Size / 2.f;
    // A cheap rejection before the trigonometry. A corner lies at most about 1.414 times the
    // larger half extent from the centre, so 1.5 cuts off no point of the quad.
    const float reach = 1.5f * std::max(h.x, h.y);
    if (point.x < w.x - reach || point.x > w.x + reach || point.y < w.y - reach || point.y > w.y + reach)
        return false;
    const vec2 d = point - w;
    // Turning the point back by the sprite's rotation allows a plain comparison with the half
    // size.
    const float s = std::sin(-rho), c = std::cos(-rho);
    const float x = d.x * c - d.y * s, y = d.x * s + d.y * c;
    return std::abs(x) <= h.x && std::abs(y) <= h.y;
}

void Sprite2D::Update(float deltaTime) {
    m_LocalPosition += m_Velocity * deltaTime;
    m_LocalRotation += m_AngularVelocity * deltaTime;
    // The qualified calls are essential: a plain SetPosition or SetRotation would pick this
    // class's own setter, which calls Update again without end. They come after the integration so
    // that the quad gets the new placement.
    Sprite::SetPosition(WorldPosition());
    Sprite::SetRotation(WorldRotation());
    m_UpdateCollideInfo = true;
}

}  // namespace legacy2d
