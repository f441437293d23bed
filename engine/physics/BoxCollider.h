#pragma once
// A box collider. JSON: "size" ([x, y, z], default 1 m cube), plus the Collider fields.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    static void Describe(Describer& d);

    vec3 size() const { return size_; }
    void SetSize(vec3 s);

    void AppendWorldTriangles(std::vector<vec3>& vertices, std::vector<int>& indices) const override;

protected:
    AABB ComputeBounds() const override;

private:
    vec3 size_{1, 1, 1};
};

}  // namespace engine
