#pragma once
// A quad of the 2D sprite world: a local position and rotation (relative to a parent when
// mounted), velocities the owner integrates by stepping the sprite, a collision shape in units of
// the half size, and picking by a point. The quad itself (Sprite's position and rotation) is the
// world placement, refreshed by Update.
#include <vector>

#include "legacy2d/Sprite.h"

namespace legacy2d {

class Sprite2D : public Sprite {
public:
    enum class CollideType { Null = 0, Circle = 1, Rectangle = 2, Polygon = 3 };

    Sprite2D();

    void SetSize(vec2 size) override;
    // Local: relative to the parent when mounted. These hide Sprite's, which hold the world placement.
    vec2 Position() const { return m_LocalPosition; }
    void SetPosition(vec2 position) override;
    float Rotation() const { return m_LocalRotation; }
    void SetRotation(float radians);
    // The parent's rotation does not turn the offset: a mounted position follows, it does not orbit.
    vec2 WorldPosition() const;
    float WorldRotation() const;

    vec2 Velocity() const { return m_Velocity; }
    void SetVelocity(vec2 v) { m_Velocity = v; }
    float AngularVelocity() const { return m_AngularVelocity; }
    void SetAngularVelocity(float w) { m_AngularVelocity = w; }

    // Not owned. A parent that is this sprite or hangs below it is refused (logged): the world
    // placement would never end.
    Sprite2D* Parent() const { return m_Parent; }
    bool SetParent(Sprite2D* parent);
    bool MountPosition() const { return m_MountPosition; }
    void SetMountPosition(bool on);
    bool MountRotation() const { return m_MountRotation; }
    void SetMountRotation(bool on);

    // Shape numbers are in units of the half size: -1..1 spans the sprite. Circle (x, y, radius),
    // Rectangle (x0, y0, x1, y1), Polygon (x0, y0, x1, y1, ...).
    CollideType LocalCollideType() const { return m_LocalCollideType; }
    void SetLocalCollideType(CollideType type);
    const std::vector<float>& LocalCollidePointers() const { return m_LocalCollidePointers; }
    void SetLocalCollidePointers(std::vector<float> numbers);
    // The shape in world units, recalculated when read after a change.
    CollideType GlobalCollideType();
    const std::vector<float>& GlobalCollidePointers();
    void SetGlobalCollideType(CollideType type) { m_GlobalCollideType = type; }
    void SetGlobalCollidePointers(std::vector<float> numbers) {
        m_GlobalCollidePointers = std::move(numbers);
    }
    bool collideInfoMarked() const { return m_UpdateCollideInfo; }

    // Edges count as inside. Rotated sprites are tested in their own frame.
    bool Pick(vec2 point) const;
    bool PickNoRotation(vec2 point) const;

    // Integrates the velocities over dt and places the quad; nothing steps a sprite but its owner.
    virtual void Update(float deltaTime);

protected:
    void CalculateCollideInfo();

    vec2 m_LocalPosition{0};
    float m_LocalRotation = 0;
    vec2 m_Velocity{0};
    float m_AngularVelocity = 0;
    Sprite2D* m_Parent = nullptr;
    bool m_MountPosition = false;
    bool m_MountRotation = false;
    CollideType m_LocalCollideType = CollideType::Null;
    std::vector<float> m_LocalCollidePointers;
    CollideType m_GlobalCollideType = CollideType::Null;
    std::vector<float> m_GlobalCollidePointers;
    bool m_UpdateCollideInfo = true;
};

}  // namespace legacy2d
