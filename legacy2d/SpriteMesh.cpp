/*
 * Batches the registered sprites into a single mesh after the frame's updates. Add and Remove just
 * edit a list of borrowed pointers; Rebuild sorts them into groups by sprite layer and material,
 * then writes the groups out as sub-meshes. The pointers are dereferenced on each rebuild, so a
 * sprite must be removed before it is destroyed.
 */
#include "legacy2d/SpriteMesh.h"

#include <algorithm>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace legacy2d {

ENGINE_REGISTER_COMPONENT(SpriteMesh)

void SpriteMesh::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void SpriteMesh::Initialize(int layer, int maxSpriteLayer) {
    transform()->SetLocalPosition(engine::vec3(0));
    transform()->SetLocalRotation(engine::quat(1, 0, 0, 0));
    transform()->SetLocalScale(engine::vec3(1));
    m_Layer = layer;
    gameObject()->SetLayer(layer);
    m_Filter = gameObject()->AddComponent<engine::MeshFilter>();
    m_Filter->SetMesh(std::make_shared<engine::Mesh>());
    m_Renderer = gameObject()->AddComponent<engine::MeshRenderer>();
    m_Renderer->castShadows = false;
    m_Renderer->receiveShadows = false;
    // Sprites added before this call are forgotten.
    m_Sprites.clear();
    // A negative count becomes 0, which leaves no valid layer, so no sprite is drawn.
    m_MaxSpriteLayer = std::max(0, maxSpriteLayer);
    m_SpritesGroup.assign(size_t(m_MaxSpriteLayer), {});
}

engine::Mesh* SpriteMesh::mesh() const {
    return m_Filter ? m_Filter->mesh().get() : nullptr;
}

void SpriteMesh::Add(Sprite* sprite) {
    m_Sprites.push_back(sprite);
}

void SpriteMesh::Remove(Sprite* sprite) {
    auto it = std::find(m_Sprites.begin(), m_Sprites.end(), sprite);
    // Erases one entry, so a sprite added twice is still drawn once; an unknown sprite is ignored.
    if (it != m_Sprites.end()) m_Sprites.erase(it);
}

void SpriteMesh::RemoveAll() {
    m_Sprites.clear();
}

void SpriteMesh::LateUpdate() {
    Rebuild();
}

void SpriteMesh::Rebuild() {
    engine::Mesh* m = mesh();
    if (!m) return;
    // Clearing comes before the empty check so that removing the last sprite also removes its
    // geometry.
    m->Clear();
    if (m_Sprites.empty()) return;

    for (auto& layer : m_SpritesGroup) layer.clear();
    size_t n = 0, groups = 0;
    for (Sprite* s : m_Sprites) {
        const int l = s->Layer();
        // Skipped sprites stay registered and are tested again on the next rebuild, so they appear
        // once their layer and material are valid.
        if (l < 0 || l >= m_MaxSpriteLayer || !s->Material()) continue;
        auto& layer = m_SpritesGroup[size_t(l)];
        // The linear search keeps groups in first-use order, which a map keyed by material would
        // lose.
        auto g = std::find_if(layer.begin(), layer.end(),
                              [&](const Group& x) { return x.material == s->Material(); });
        if (g == layer.end()) {
            layer.push_back({s->Material(), {}});
            g = layer.end() - 1;
            ++groups;
        }
        g->sprites.push_back(s);
        ++n;
    }

    // n counts just the accepted sprites, so the loops below fill these arrays exactly, four
    // corners per sprite.
    std::vector<engine::vec3> vertices(4 * n);
    std::vector<engine::vec2> uv(4 * n);
    std::vector<engine::Color> colors(4 * n);
    std::vector<std::vector<uint32_t>> indices;
    std::vector<MaterialRef> materials;
    indices.reserve(groups);
    materials.reserve(groups);
    uint32_t b = 0;
    for (const auto& layer : m_SpritesGroup) {
        for (const Group& g : layer) {
            auto& tri = indices.emplace_back();
            tri.reserve(6 * g.sprites.size());
            for (Sprite* s : g.sprites) {
                const auto& v = s->Vertices();
                const auto& t = s->UV();
                for (int i = 0; i < 4; ++i) {
                    vertices[b + i] = v[i];
                    uv[b + i] = {t[i].x, t[i].y};
                    colors[b + i] = s->GetColor();
                }
                // Triangle indices are relative to the sprite's own four corners; b shifts them
                // into the shared array, so index 2 of the second sprite written becomes 6.
                for (int i : Sprite::Triangles()) tri.push_back(b + uint32_t(i));
                b += 4;
            }
            // Pushed once per group alongside its index list, so sub-mesh g is drawn with material
            // g.
            materials.push_back(g.material);
        }
    }

    m->SetSubMeshCount(int(groups));
    m->SetVertices(std::move(vertices));
    m->SetUVs(std::move(uv));
    m->SetColors(std::move(colors));
    for (size_t g = 0; g < groups; ++g) m->SetTriangles(std::move(indices[g]), int(g));
    m->RecalculateBounds();
    m_Renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace legacy2d
