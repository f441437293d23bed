#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Window.h"
#include "engine/render/detail/RenderRegistry.h"
#include "engine/render/detail/SceneBackend.h"

namespace engine {

namespace {

// Headless: runs the same frame logic, draws nothing, keeps what was asked.
class NullBackend final : public detail::SceneBackend {
public:
    bool isNull() const override { return true; }
    int pixelWidth() const override { return Window::width(); }
    int pixelHeight() const override { return Window::height(); }
    void DrawUI(const UIBatch& b) override {
        ++stats_.uiBatches;
        RecordedUIBatch r;
        r.texture = b.texture;
        if (b.vertices) r.vertices.assign(b.vertices, b.vertices + b.vertexCount);
        if (b.indices) r.indices.assign(b.indices, b.indices + b.indexCount);
        r.scissor = b.scissor;
        r.scissorRect = b.scissorRect;
        r.matrix = b.matrix;
        r.depthTest = b.depthTest;
        recordedUI_.push_back(std::move(r));
    }
    void DrawMeshRenderer(const MeshRenderer& r, const Camera& c) override { DrawRenderer(r, c); }
    std::vector<uint8_t> ReadPixels(int& w, int& h) override {
        w = h = 0;
        return {};
    }
    void BeginFrame() override {}
    void BeginCamera(const Camera&) override {}
    void DrawRenderer(const Renderer& r, const Camera&) override {
        if (const auto* m = dynamic_cast<const MeshRenderer*>(&r)) {
            if (const Mesh* mesh = m->mesh()) stats_.meshDraws += mesh->subMeshCount();
        } else if (const auto* p = dynamic_cast<const ParticleSystem*>(&r)) {
            stats_.particleQuads += p->particleCount();
        } else if (const auto* l = dynamic_cast<const LineRenderer*>(&r)) {
            stats_.lineSegments += std::max(0, l->positionCount() - 1);
        }
    }
    void DrawWorldLines(const std::vector<LineSegment>& lines, const Camera&) override {
        stats_.lineSegments += static_cast<int>(lines.size());
    }
    void DrawGUI(const std::vector<GUI::DrawCall>& calls) override { stats_.guiDraws += static_cast<int>(calls.size()); }
    void Present() override {}
};

void RegisterLoaders() {
    Resources::RegisterLoader(typeid(Material), {".json"}, "materials",
                              [](const std::filesystem::path& file, const std::string& name) -> std::shared_ptr<Asset> {
                                  if (file.empty()) return nullptr;
                                  return Material::LoadFile(file, name);
                              });
    Resources::RegisterLoader(typeid(Texture), {".png", ".jpg"}, "textures",
                              [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<Asset> {
                                  if (file.empty()) return nullptr;
                                  return Texture::LoadFile(file);
                              });
    Resources::RegisterLoader(typeid(Mesh), {}, "meshes",
                              [](const std::filesystem::path&, const std::string& name) -> std::shared_ptr<Asset> {
                                  return Mesh::PrimitiveByName(name);
                              });
}

struct DrawItem {
    const Renderer* renderer;
    int queue;
    float distance;
};

class RenderSystem final : public System {
public:
    explicit RenderSystem(std::unique_ptr<detail::SceneBackend> backend) : backend_(std::move(backend)) {
        detail::CurrentBackend() = backend_.get();
        World::SetBeforeOnGUI(&GUI::BeforeComponent);
    }
    // Reached without Shutdown only when the process exits from inside a frame (a lost X display
    // calls exit): the window system may be gone, so leave the context and window to the OS.
    ~RenderSystem() override {
        if (backend_) (void)backend_.release();
    }

    const char* name() const override { return "render"; }

    void PostAnimate(float dt) override {
        // A copy: the registry must not change under the loop (reused, so no allocation per frame).
        particles_ = detail::Registry().particles;
        for (ParticleSystem* p : particles_)
            if (p->isActiveAndEnabled()) p->Simulate(dt);
    }

    void Render() override {
        if (!backend_) return;
        backend_->ResetStats();
        backend_->BeginFrame();
        const Camera* linesCamera = Camera::main();
        const std::vector<Camera*> cameras = Camera::allCameras();
        if (!linesCamera && !cameras.empty()) linesCamera = cameras.front();
        for (const Camera* cam : cameras) {
            backend_->BeginCamera(*cam);
            CollectVisible(*cam);
            for (const DrawItem& item : items_) backend_->DrawRenderer(*item.renderer, *cam);
            if (cam == linesCamera && !WorldLines::pending().empty())
                backend_->DrawWorldLines(WorldLines::pending(), *cam);
            backend_->EndCamera(*cam);
        }
    }

    void BeginGUI() override { GUI::BeginPass(); }

    void EndGUI() override {
        GUI::EndPass();
        if (!backend_) return;
        backend_->DrawGUI(GUI::drawCalls());
        ScreenCapture::ServeRequests();
        backend_->Present();
    }

    void EndOfFrame() override { WorldLines::Clear(); }

    void Shutdown() override {
        if (!backend_) return;
        World::SetBeforeOnGUI(nullptr);
        GUI::Reset();
        ScreenCapture::Reset();
        WorldLines::Clear();
        auto& reg = detail::Registry();
        reg = {};
        backend_->Shutdown();
        if (detail::CurrentBackend() == backend_.get()) detail::CurrentBackend() = nullptr;
        backend_.reset();
    }

private:
    void CollectVisible(const Camera& cam) {
        items_.clear();
        const vec3 eye = cam.transform()->position();
        const vec3 fwd = cam.transform()->forward();
        for (const Renderer* r : detail::Registry().renderers) {
            if (!r->isActiveAndEnabled() || !cam.CanSee(*r)) continue;
            const auto mat = r->sharedMaterial();
            int queue = mat ? mat->renderQueue() : 2000;
            if (dynamic_cast<const ParticleSystem*>(r) || dynamic_cast<const LineRenderer*>(r))
                queue = std::max(queue, 3000);
            items_.push_back({r, queue, glm::dot(r->worldBounds().center - eye, fwd)});
        }
        // Opaque in scene order, then transparent by queue and sorting order, far to near.
        std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
            const bool ta = a.queue >= 2500, tb = b.queue >= 2500;
            if (ta != tb) return !ta;
            if (!ta) return a.queue < b.queue;
            if (a.queue != b.queue) return a.queue < b.queue;
            if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                return a.renderer->sortingOrder < b.renderer->sortingOrder;
            return a.distance > b.distance;
        });
    }

    std::unique_ptr<detail::SceneBackend> backend_;
    std::vector<DrawItem> items_;
    std::vector<ParticleSystem*> particles_;
};

}  // namespace

std::unique_ptr<System> CreateRenderSystem(const EngineOptions& options) {
    RegisterLoaders();
    Light::SetAmbient({0.35f, 0.35f, 0.4f, 1});
    GUI::Reset();
    std::unique_ptr<detail::SceneBackend> backend;
    if (options.headless) {
        backend = std::make_unique<NullBackend>();
    } else {
        backend = detail::CreateGLBackend(options.width, options.height, options.fullscreen);
        if (!backend) return nullptr;
    }
    return std::make_unique<RenderSystem>(std::move(backend));
}

}  // namespace engine
