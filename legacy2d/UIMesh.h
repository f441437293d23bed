#pragma once
// Gathers the queued quads of a frame into one mesh on its own object: one sub-mesh per run of
// consecutive sprites with the same material, drawn in queue order.
#include <vector>

#include "engine/core/Component.h"
#include "legacy2d/Sprite.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
class Mesh;
}  // namespace engine

namespace legacy2d {

class UIMesh : public engine::Component {
    ENGINE_COMPONENT(UIMesh)
public:
    static void Describe(engine::Describer& d);

    void Initialize(int layer);
    // The sprites stay owned by their controls; the queue lives for one frame.
    void Add(Sprite* sprite);
    void Remove(Sprite* sprite);
    void RemoveAll();
    void Rebuild();

    int layer() const { return m_Layer; }
    int subMeshCount() const { return m_SubMeshCount; }
    const std::vector<Sprite*>& sprites() const { return m_Sprites; }
    const std::vector<std::vector<Sprite*>>& drawGroups() const { return m_DrawGroups; }
    engine::Mesh* mesh() const;
    engine::MeshRenderer* meshRenderer() const { return m_Renderer; }

private:
    int m_Layer = 0;
    std::vector<Sprite*> m_Sprites;
    std::vector<std::vector<Sprite*>> m_DrawGroups;
    int m_SubMeshCount = -1;
    engine::MeshFilter* m_Filter = nullptr;
    engine::MeshRenderer* m_Renderer = nullptr;
};

}  // namespace legacy2d
