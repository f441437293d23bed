#pragma once
// Holds the mesh a MeshRenderer on the same object draws. JSON: {"type": "MeshFilter", "mesh": "Cube"}
// (a built-in primitive by name); code sets dynamic meshes with SetMesh.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter)
public:
    static void Describe(Describer& d);

    MeshFilter();
    ~MeshFilter() override;
    // Moves whenever a MeshFilter is made or freed: a MeshRenderer keeps the filter it found
    // until then.
    static uint64_t lifeVersion() { return lifeVersion_; }

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }

private:
    static inline uint64_t lifeVersion_ = 0;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
