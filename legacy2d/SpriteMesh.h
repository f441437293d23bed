#pragma once
// Draws the 2D world's sprites as one mesh on its own object: one sub-mesh per (sprite layer,
// material) group, lower layers first and, within a layer, the materials in the order their
// first sprite was added. Rebuilt from scratch every frame after all per-frame work.
#include <vector>

#include "engine/core/Component.h"
#include "legacy2d/Sprite.h"

namespace engine {
class MeshFilter;
class MeshRenderer;
class Mesh;
}  // namespace engine

namespace legacy2d {

class SpriteMesh : public engine::Component {
    ENGINE_COMPONENT(SpriteMesh)
public:
    static void Describe(engine::Describer& d);

    struct Group {
        MaterialRef material;
        std::vector<Sprite*> sprites;  // in add order
    };

    void Initialize(int layer, int maxSpriteLayer);
    // The sprites stay owned by the caller.
    void Add(Sprite* sprite);
    void Remove(Sprite* sprite);
    void RemoveAll();
    void LateUpdate() override;
    void Rebuild();

    int layer() const { return m_Layer; }
    int maxSpriteLayer() const { return m_MaxSpriteLayer; }
    const std::vector<Sprite*>& sprites() const { return m_Sprites; }
    // The groups of the last rebuild, one list per sprite layer, in draw order.
    const std::vector<std::vector<Group>>& spritesGroup() const { return m_SpritesGroup; }
    engine::Mesh* mesh() const;
    engine::MeshRenderer* meshRenderer() const { return m_Renderer; }

private:
    int m_Layer = 0;
    std::vector<Sprite*> m_Sprites;
    int m_MaxSpriteLayer = 0;
    // Per layer, kept in insertion order so the draw order between materials is the same every
    // frame and on every machine.
    std::vector<std::vector<Group>> m_SpritesGroup;
    engine::MeshFilter* m_Filter = nullptr;
    engine::MeshRenderer* m_Renderer = nullptr;
};

}  // namespace legacy2d
