#pragma once
// The drawing API below the components: the OpenGL backend, or the null backend of headless runs
// (which records what was asked so logic tests can check it). The UI canvas draws through it:
// batches of textured, vertex-coloured 2D quads with a matrix and an optional scissor rectangle,
// and mesh renderers placed under a canvas, with the canvas's camera.
//
// Per frame, for each enabled camera in depth order the backend clears as the camera asks, draws
// the mesh renderers, particles and line renderers of its culling mask, then the immediate world
// lines, then calls the camera passes added here (the UI draws the canvases of that camera in
// them). After every camera comes the OnGUI pass, then the buffers are swapped.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

class Camera;
class Renderer;
class MeshRenderer;

// uv (0,0) is the bottom-left corner of the texture, (1,1) the top-right.
struct UIVertex {
    vec3 position{0};
    vec2 uv{0};
    Color color;
};

// A rectangle in window pixels from the bottom-left corner (the GL convention).
struct ScissorRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScissorRect&) const = default;
};

enum class BlendMode { Alpha, Additive, Opaque };

struct UIBatch {
    // Clip space from the vertices' space (projection * view * model).
    mat4 matrix{1};
    const UIVertex* vertices = nullptr;
    size_t vertexCount = 0;
    const uint32_t* indices = nullptr;  // three per triangle
    size_t indexCount = 0;
    const Texture* texture = nullptr;  // null draws white
    bool scissor = false;
    ScissorRect scissorRect;
    bool depthTest = false;  // against what the camera drew (meshes in front of a canvas)
    BlendMode blend = BlendMode::Alpha;
};

// What the null backend keeps of a UI batch (cleared at the start of each frame).
struct RecordedUIBatch {
    const Texture* texture = nullptr;
    std::vector<UIVertex> vertices;  // transformed by nothing: as given
    std::vector<uint32_t> indices;
    bool scissor = false;
    ScissorRect scissorRect;
    mat4 matrix{1};
    bool depthTest = false;
};

struct FrameStats {
    int cameras = 0;    // cameras drawn
    int meshDraws = 0;  // sub-meshes drawn (an instance of a batch counts)
    int particleQuads = 0;
    int lineSegments = 0;
    int uiBatches = 0;
    int guiDraws = 0;
    // Draw calls made: meshes (one per batch of instances), particles, lines, UI batches, OnGUI quads.
    int drawCalls = 0;
    int meshDrawCalls = 0;
    long long meshTriangles = 0;
    // CPU time the drawing system spent handing the frame to the backend (cameras, canvases, OnGUI),
    // without the swap.
    double submitSeconds = 0;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    // The backend of the running engine; null before the drawing system exists.
    static RenderBackend* current();

    virtual bool isNull() const = 0;
    // The drawable size in pixels (the options' size when headless).
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;

    virtual void DrawUI(const UIBatch& batch) = 0;
    // Draws one mesh renderer as the given camera sees it (meshes under a canvas).
    virtual void DrawMeshRenderer(const MeshRenderer& renderer, const Camera& camera) = 0;

    // Called after each camera has drawn its scene (id for RemoveCameraPass).
    using CameraPass = std::function<void(const Camera& camera)>;
    int AddCameraPass(CameraPass pass);
    void RemoveCameraPass(int id);

    // Reads the current frame back: RGBA8 rows, top row first. Empty on the null backend.
    virtual std::vector<uint8_t> ReadPixels(int& width, int& height) = 0;

    const FrameStats& stats() const { return stats_; }
    // Null backend only: the UI batches of the current frame.
    const std::vector<RecordedUIBatch>& recordedUI() const { return recordedUI_; }

protected:
    void RunCameraPasses(const Camera& camera);
    FrameStats stats_;
    std::vector<RecordedUIBatch> recordedUI_;

private:
    struct PassEntry {
        int id;
        std::shared_ptr<const CameraPass> pass;  // held while it runs, however the list changes
    };
    std::vector<PassEntry> passes_;
    int nextPassId_ = 1;
};

}  // namespace engine
