#pragma once
// A sphere collider. JSON: "radius" (default 0.5), plus the Collider fields. The radius scales
// with the largest axis of the object's lossy scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    static void Describe(Describer& d);

    float radius() const { return radius_; }
    void SetRadius(float r);

    void AppendWorldTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const override;

protected:
    AABB ComputeBounds() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
