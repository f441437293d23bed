#pragma once
// A capsule collider: a cylinder with hemispherical caps along one local axis. JSON: "radius"
// (default 0.5), "height" (whole length including the caps, default 2), "direction" (0 = x,
// 1 = y, 2 = z; default 1), plus the Collider fields. A height below twice the radius gives a
// sphere. The height scales with the axis scale, the radius with the larger of the other two.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    static void Describe(Describer& d);

    float radius() const { return radius_; }
    void SetRadius(float r);
    float height() const { return height_; }
    void SetHeight(float h);
    int direction() const { return direction_; }
    void SetDirection(int axis);  // 0, 1 or 2

    // World-space radius and the two centres of the caps.
    void WorldSegment(vec3& a, vec3& b, float& radius) const;

    void AppendWorldTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const override;
    void OnEnable() override;

protected:
    AABB ComputeBounds() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace engine
