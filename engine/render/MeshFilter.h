#pragma once
// Holds the mesh a MeshRenderer on the same object draws. JSON: {"type": "MeshFilter", "mesh": "Cube"}
// (a built-in primitive by name); code sets dynamic meshes with SetMesh.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
    ENGINE_COMPONENT(MeshFilter)
public:
    static void Describe(Describer& d);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
