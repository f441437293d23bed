#pragma once
// The triangles a canvas draws, in canvas space, cut into runs of one texture and one scissor
// rectangle (each run becomes one batch of the drawing backend).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine::detail {

struct UiRun {
    const Texture* texture = nullptr;
    bool scissor = false;
    Rect clip;  // canvas space
    size_t firstIndex = 0, indexCount = 0;
};

struct UiMesh {
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiRun> runs;
    // Textures made while drawing (string textures) stay alive until the frame is submitted.
    std::vector<std::shared_ptr<Texture>> keepAlive;

    // Current clip for what is added next (set by the canvas walk for masks).
    bool scissor = false;
    Rect clip;

    void Clear() {
        vertices.clear();
        indices.clear();
        runs.clear();
        keepAlive.clear();
        scissor = false;
    }
    // Starts (or continues) a run with this texture and the current clip.
    void Use(const Texture* texture) {
        if (!runs.empty()) {
            UiRun& r = runs.back();
            const bool sameClip = r.scissor == scissor && (!scissor || r.clip == clip);
            if (r.texture == texture && sameClip) return;
            if (r.indexCount == 0) {
                r.texture = texture;
                r.scissor = scissor;
                r.clip = clip;
                return;
            }
        }
        runs.push_back(UiRun{texture, scissor, clip, indices.size(), 0});
    }
    uint32_t AddVertex(const mat4& m, vec2 p, vec2 uv, Color c) {
        UIVertex v;
        v.position = vec3(m * vec4(p, 0, 1));
        v.uv = uv;
        v.color = c;
        vertices.push_back(v);
        return static_cast<uint32_t>(vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
        runs.back().indexCount += 3;
    }
    // An axis-aligned quad in the element's space.
    void AddQuad(const mat4& m, vec2 min, vec2 max, vec2 uvMin, vec2 uvMax, Color c) {
        const uint32_t a = AddVertex(m, min, uvMin, c);
        const uint32_t b = AddVertex(m, {min.x, max.y}, {uvMin.x, uvMax.y}, c);
        const uint32_t d = AddVertex(m, max, uvMax, c);
        const uint32_t e = AddVertex(m, {max.x, min.y}, {uvMax.x, uvMin.y}, c);
        AddTriangle(a, b, d);
        AddTriangle(a, d, e);
    }
};

}  // namespace engine::detail
