#pragma once
// What the drawing system asks of a backend each frame, beyond the public drawing API.
#include <vector>

#include "engine/render/GUI.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/RenderBackend.h"

namespace engine::detail {

class SceneBackend : public RenderBackend {
public:
    virtual void BeginFrame() = 0;
    virtual void BeginCamera(const Camera& camera) = 0;
    // Mesh renderers, particle systems and line renderers.
    virtual void DrawRenderer(const Renderer& renderer, const Camera& camera) = 0;
    // Mesh renderers that draw alike, in one draw: the same mesh of one sub-mesh, solid materials
    // that differ at most in colour, the same point lights and handedness (models: their
    // localToWorld matrices).
    virtual void DrawMeshInstances(const MeshRenderer* const* renderers, const mat4* models, size_t count,
                                   const Camera& camera) = 0;
    virtual void DrawWorldLines(const std::vector<LineSegment>& lines, const Camera& camera) = 0;
    virtual void DrawGUI(const std::vector<GUI::DrawCall>& calls) = 0;
    virtual void Present() = 0;
    virtual void Shutdown() {}

    void ResetStats() {
        stats_ = {};
        // Kept with their lists' room for the next frame's batches.
        for (RecordedUIBatch& r : recordedUI_) spareUI_.push_back(std::move(r));
        recordedUI_.clear();
    }
    FrameStats& mutableStats() { return stats_; }
    void EndCamera(const Camera& camera) {
        ++stats_.cameras;
        RunCameraPasses(camera);
    }

protected:
    std::vector<RecordedUIBatch> spareUI_;
};

RenderBackend*& CurrentBackend();

// The OpenGL backend over a new window; null (with one log line) when either cannot be made.
std::unique_ptr<SceneBackend> CreateGLBackend(int width, int height, bool fullscreen);

}  // namespace engine::detail
