/*
 * Turns the queued sprites into one mesh with four vertices and six indices per quad. Initialize
 * creates the filter, the mesh and the renderer; after that Add fills the queue and Rebuild writes
 * it out. Rebuild reads the sprites through the stored pointers, so they must stay alive until it
 * is done.
 */
#include "legacy2d/UIMesh.h"

#include <algorithm>

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace legacy2d {

ENGINE_REGISTER_COMPONENT(UIMesh)

void UIMesh::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

void UIMesh::Initialize(int layer) {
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
    m_Sprites.clear();
    m_DrawGroups.clear();
}

// Null until Initialize has made the filter, which turns an early Rebuild into a no-op.
engine::Mesh* UIMesh::mesh() const {
    return m_Filter ? m_Filter->mesh().get() : nullptr;
}

void UIMesh::Add(Sprite* sprite) {
    m_Sprites.push_back(sprite);
}

void UIMesh::Remove(Sprite* sprite) {
    auto it = std::find(m_Sprites.begin(), m_Sprites.end(), sprite);
    if (it != m_Sprites.end()) m_Sprites.erase(it);
}

void UIMesh::RemoveAll() {
    m_Sprites.clear();
}

void UIMesh::Rebuild() {
    engine::Mesh* m = mesh();
    if (!m) return;
    m->Clear();
    // The mesh is already cleared here, so an empty queue draws nothing.
    if (m_Sprites.empty()) return;

    m_DrawGroups.clear();
    size_t n = 0;
    for (Sprite* s : m_Sprites) {
        if (!s->Material()) continue;
        // Compares with the last run only: materials A, A, B, A give three runs, not two. Merging
        // the two A runs would change which sprite covers which.
        if (m_DrawGroups.empty() || m_DrawGroups.back().front()->Material() != s->Material())
            m_DrawGroups.emplace_back();
        m_DrawGroups.back().push_back(s);
        ++n;
    }

    std::vector<engine::vec3> vertices(4 * n);
    std::vector<engine::vec2> uv(4 * n);
    std::vector<engine::Color> colors(4 * n);
    std::vector<std::vector<uint32_t>> indices(m_DrawGroups.size());
    std::vector<MaterialRef> materials(m_DrawGroups.size());
    uint32_t b = 0;
    for (size_t g = 0; g < m_DrawGroups.size(); ++g) {
        indices[g].reserve(6 * m_DrawGroups[g].size());
        for (Sprite* s : m_DrawGroups[g]) {
            const auto& v = s->Vertices();
            const auto& t = s->UV();
            for (int i = 0; i < 4; ++i) {
                vertices[b + i] = v[i];
                uv[b + i] = {t[i].x, t[i].y};
                colors[b + i] = s->GetColor();
            }
            // b is the first vertex of this quad, so the second quad's indices are shifted by 4
            // and the third's by 8.
            for (int i : Sprite::Triangles()) indices[g].push_back(b + uint32_t(i));
            b += 4;
        }
        materials[g] = m_DrawGroups[g].front()->Material();
    }

    const int runs = int(m_DrawGroups.size());
    // m_SubMeshCount starts at -1, so the first Rebuild that gets here replaces the renderer made
    // by Initialize; later ones do so when the number of runs changes.
    if (runs != m_SubMeshCount) {
        m_SubMeshCount = runs;
        if (m_Renderer) engine::DestroyImmediate(m_Renderer);
        m_Renderer = gameObject()->AddComponent<engine::MeshRenderer>();
    }
    m->SetSubMeshCount(runs);
    m->SetVertices(std::move(vertices));
    m->SetUVs(std::move(uv));
    m->SetColors(std::move(colors));
    for (int g = 0; g < runs; ++g) m->SetTriangles(std::move(indices[g]), g);
    m->RecalculateBounds();
    m_Renderer->SetSharedMaterials(std::move(materials));
}

}  // namespace legacy2d
