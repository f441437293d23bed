/*
 * Draws each camera's view and then the GUI. For each camera, Render has CollectVisible fill
 * items_ with sorted visible renderers, PlanBatches link opaque meshes that draw alike, and
 * DrawVisible hand single items and linked runs to the backend. The links are indices into items_,
 * so the three steps must run in that order and items_ must keep its order between them. EndGUI
 * then draws the GUI, serves screen captures and presents, and world lines stay pending until
 * EndOfFrame. The backend is either OpenGL or, when headless, one that only counts and records.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <limits>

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
#include "engine/render/detail/PointLights.h"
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
        // An empty batch still counts here; drawCalls goes up only when there are both vertices
        // and indices to draw.
        ++stats_.uiBatches;
        if (b.vertices && b.vertexCount > 0 && b.indices && b.indexCount > 0) ++stats_.drawCalls;
        RecordedUIBatch r;
        // Reuses a spare record so its vectors keep their capacity. It still holds old contents,
        // so both vectors are cleared before being filled.
        if (!spareUI_.empty()) {
            r = std::move(spareUI_.back());
            spareUI_.pop_back();
        }
        r.texture = b.texture;
        r.vertices.clear();
        r.indices.clear();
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
        // The zero size and empty result are what ScreenCapture::ServeRequests takes as "no
        // frame".
        w = h = 0;
        return {};
    }
    void BeginFrame() override {}
    void BeginCamera(const Camera&) override {}
    // Counts what the OpenGL backend draws for the same calls.
    void DrawRenderer(const Renderer& r, const Camera&) override {
        if (const auto* m = r.asMeshRenderer()) {
            const Mesh* mesh = m->mesh();
            if (!mesh) return;
            // Submeshes are counted before the vertex check: a mesh with two submeshes and no
            // vertices adds 2 to meshDraws and nothing to drawCalls.
            stats_.meshDraws += mesh->subMeshCount();
            if (mesh->vertices().empty()) return;
            for (int s = 0; s < mesh->subMeshCount(); ++s)
                if (const size_t n = mesh->GetTriangles(s).size()) {
                    // Submeshes without indices are skipped. Three indices make a triangle, so 36
                    // indices add one draw call and 12 triangles.
                    ++stats_.drawCalls;
                    ++stats_.meshDrawCalls;
                    stats_.meshTriangles += static_cast<long long>(n / 3);
                }
        } else if (const auto* p = dynamic_cast<const ParticleSystem*>(&r)) {
            stats_.particleQuads += p->particleCount();
            if (p->particleCount() > 0) ++stats_.drawCalls;
        } else if (const auto* l = dynamic_cast<const LineRenderer*>(&r)) {
            // A line of 4 points has 3 segments. The max keeps a line with no points from taking
            // one off the total.
            stats_.lineSegments += std::max(0, l->positionCount() - 1);
            if (l->positionCount() >= 2) ++stats_.drawCalls;
        }
    }
    void DrawMeshInstances(const MeshRenderer* const* renderers, const mat4*, size_t count,
                           const Camera&) override {
        // Needs at least one renderer, all sharing the first one's mesh, with a single submesh;
        // PlanBatches forms runs that way. Ten renderers of a 12-triangle mesh add 10 to
        // meshDraws, 1 to drawCalls and 120 to meshTriangles.
        const Mesh* mesh = renderers[0]->mesh();
        stats_.meshDraws += static_cast<int>(count);
        ++stats_.drawCalls;
        ++stats_.meshDrawCalls;
        stats_.meshTriangles += static_cast<long long>(mesh->GetTriangles(0).size() / 3 * count);
    }
    void DrawWorldLines(const std::vector<LineSegment>& lines, const Camera&) override {
        stats_.lineSegments += static_cast<int>(lines.size());
        if (!lines.empty()) ++stats_.drawCalls;
    }
    void DrawGUI(const std::vector<GUI::DrawCall>& calls) override {
        stats_.guiDraws += static_cast<int>(calls.size());
        stats_.drawCalls += static_cast<int>(calls.size());
    }
    void Present() override {}
};

void RegisterLoaders() {
    Resources::RegisterLoader(
        typeid(Material), {".json"}, "materials",
        [](const std::filesystem::path& file, const std::string& name) -> std::shared_ptr<Asset> {
            if (file.empty()) return nullptr;
            return Material::LoadFile(file, name);
        });
    Resources::RegisterLoader(
        typeid(Texture), {".png", ".jpg"}, "textures",
        [](const std::filesystem::path& file, const std::string&) -> std::shared_ptr<Asset> {
            if (file.empty()) return nullptr;
            return Texture::LoadFile(file);
        });
    // Built-in meshes have no file: the extension list is empty, the path is ignored and the name
    // alone picks the mesh.
    Resources::RegisterLoader(
        typeid(Mesh), {}, "meshes",
        [](const std::filesystem::path&, const std::string& name) -> std::shared_ptr<Asset> {
            return Mesh::PrimitiveByName(name);
        });
}

// One renderer that the current camera sees. Items are rebuilt for each camera, so the matrix,
// distance and run links hold for that camera only.
struct DrawItem {
    const Renderer* renderer;
    int queue;
    // Depth along the camera's forward axis, not the straight-line distance.
    float distance;
    int order;  // place in the registry: ties keep scene order
    // Mesh renderers with a mesh: the mesh and the localToWorld matrix, worked out once a camera.
    const MeshRenderer* meshRenderer = nullptr;
    const Mesh* mesh = nullptr;
    mat4 model{1};
    // Set while planning batches: whether this item leads a run of items drawn as one (the first
    // of them in drawing order) or is drawn with an earlier item's run, and the next member.
    bool leadsRun = false;
    bool drawnWithRun = false;
    // Index into items_; -1 ends the run.
    int nextInRun = -1;
};

// The first queue treated as transparent: 2499 is still opaque and can be batched, 2500 is sorted
// by depth and drawn singly.
constexpr int kTransparentQueue = 2500;

// What decides how a batched mesh renderer is drawn, beside its colour and place.
struct BatchKey {
    int segment = 0;  // opaque items that blend or skip depth split the scene order here
    int queue = 0;
    // Meshes, textures and lights are compared by address, so two separate textures with equal
    // pixels do not batch. The addresses serve only while one camera's batches are planned.
    uintptr_t mesh = 0;
    int shader = 0;
    uintptr_t texture = 0;
    vec4 texST{0};
    bool mirrored = false;
    // Slots without a light stay 0. The comparison goes slot by slot, so the same lights in
    // another order make a different key.
    std::array<uintptr_t, detail::kMaxPointLights> lights{};

    // Still needed after the hashes match, since different keys can share a hash.
    bool operator==(const BatchKey& o) const {
        return segment == o.segment && queue == o.queue && mesh == o.mesh && shader == o.shader &&
               texture == o.texture && texST.x == o.texST.x && texST.y == o.texST.y && texST.z == o.texST.z &&
               texST.w == o.texST.w && mirrored == o.mirrored && SameLights(o);
    }
    bool SameLights(const BatchKey& o) const {
        for (size_t i = 0; i < lights.size(); ++i)
            if (lights[i] != o.lights[i]) return false;
        return true;
    }
};

uint64_t FloatBits(float f) {
    // operator== finds -0 and +0 equal, so they must hash alike too, or equal keys could land in
    // different groups.
    f += 0.f;  // -0 and +0 are the same key
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    // Widened to 64 bits so that callers can shift the value left by 32 without losing it.
    return bits;
}

// Folds each field in by xor and a wrapping multiply. Every field that operator== compares goes
// in, and a field added to one should be added to the other, at least to the comparison, or unlike
// items would be merged.
uint64_t Hash(const BatchKey& k) {
    uint64_t h = 0;
    const auto add = [&h](uint64_t v) { h = (h ^ v) * 0x9e3779b97f4a7c15ull; };
    // Going through uint32_t keeps a negative queue from spreading its sign bits over the segment
    // in the upper half.
    add(static_cast<uint64_t>(static_cast<uint32_t>(k.segment)) << 32 | static_cast<uint32_t>(k.queue));
    add(k.mesh);
    add(k.texture);
    // The lowest bit holds the mirror flag: shader value 1 gives 2 when plain and 3 when mirrored.
    add(static_cast<uint64_t>(static_cast<uint32_t>(k.shader)) << 1 | (k.mirrored ? 1u : 0u));
    add(FloatBits(k.texST.x) << 32 | FloatBits(k.texST.y));
    add(FloatBits(k.texST.z) << 32 | FloatBits(k.texST.w));
    for (uintptr_t l : k.lights) add(l);
    // The table slot is taken from the low bits, so the high bits are folded down into them.
    return h ^ (h >> 29);
}

// Items drawn alike, gathered in drawing order.
struct BatchGroup {
    BatchKey key;
    // Kept so that probing can reject most unlike groups without comparing whole keys.
    uint64_t hash = 0;
    // Lets the next member be linked without walking the run from its leader.
    int last = -1;  // the latest member's item
};

// Depth tested and written, not blended: such items may be drawn in another order among
// themselves without changing the picture.
bool IsSolid(ShaderKind k) {
    return k == ShaderKind::Lit || k == ShaderKind::Unlit;
}

// One material that is not solid, on any submesh, makes the whole renderer not solid, because it
// is ordered as a single item.
bool IsSolid(const MeshRenderer& r, const Mesh& mesh) {
    const auto& mats = r.sharedMaterials();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        // Submeshes past the last material reuse it: 3 submeshes with 2 materials use 0, 1, 1. The
        // empty check must come first, since size() - 1 would wrap around on an empty list.
        const Material* m =
            mats.empty() ? nullptr : mats[std::min<size_t>(static_cast<size_t>(s), mats.size() - 1)].get();
        if (m && !IsSolid(m->shader())) return false;  // no material draws unlit
    }
    return true;
}

class RenderSystem final : public System {
public:
    explicit RenderSystem(std::unique_ptr<detail::SceneBackend> backend) : backend_(std::move(backend)) {
        // A plain pointer to the backend owned here; Shutdown takes it back before the backend is
        // destroyed.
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
        const auto start = std::chrono::steady_clock::now();
        // Counts start over here, once a frame. EndGUI adds to the same totals, so they are
        // complete only after it.
        backend_->ResetStats();
        backend_->BeginFrame();
        const Camera* linesCamera = Camera::main();
        Camera::GetAllCameras(cameras_);
        // World lines are drawn by one camera: the main one or, without it, the first in the list.
        if (!linesCamera && !cameras_.empty()) linesCamera = cameras_.front();
        for (const Camera* cam : cameras_) {
            backend_->BeginCamera(*cam);
            CollectVisible(*cam);
            PlanBatches();
            DrawVisible(*cam);
            // Drawn after this camera's renderers. The list is only read here, because EndOfFrame
            // clears it.
            if (cam == linesCamera && !WorldLines::pending().empty())
                backend_->DrawWorldLines(WorldLines::pending(), *cam);
            backend_->EndCamera(*cam);
        }
        AddSubmitTime(start);
    }

    void BeginGUI() override { GUI::BeginPass(); }

    void EndGUI() override {
        GUI::EndPass();
        if (!backend_) return;
        const auto start = std::chrono::steady_clock::now();
        backend_->DrawGUI(GUI::drawCalls());
        // Time is added before the capture and Present, so reading pixels back and waiting for the
        // display do not count as submit time.
        AddSubmitTime(start);
        // Must come after DrawGUI, so captures include the GUI, and before Present, after which
        // the back buffer's contents can no longer be relied on.
        ScreenCapture::ServeRequests();
        backend_->Present();
    }

    // Cleared even when no camera drew the lines, so they cannot pile up over frames.
    void EndOfFrame() override { WorldLines::Clear(); }

    void Shutdown() override {
        // Makes a second call harmless: the first one leaves backend_ null, and Render and EndGUI
        // then do nothing with it either.
        if (!backend_) return;
        World::SetBeforeOnGUI(nullptr);
        GUI::Reset();
        ScreenCapture::Reset();
        WorldLines::Clear();
        auto& reg = detail::Registry();
        reg = {};
        backend_->Shutdown();
        // Cleared only if it still points to this backend, so another one made current since then
        // stays in place.
        if (detail::CurrentBackend() == backend_.get()) detail::CurrentBackend() = nullptr;
        backend_.reset();
    }

private:
    void AddSubmitTime(std::chrono::steady_clock::time_point start) {
        backend_->mutableStats().submitSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // Leaves items_ holding what the camera sees in drawing order, with all opaque items before
    // the transparent ones.
    void CollectVisible(const Camera& cam) {
        items_.clear();
        transparent_.clear();
        const vec3 eye = cam.transform()->position();
        const vec3 fwd = cam.transform()->forward();
        int order = 0;
        bool opaqueInOrder = true;
        // Starts at the lowest value so the first item always passes. Queues 2000, 2100, 2000
        // clear opaqueInOrder at the third item and cause a sort.
        int lastOpaqueQueue = std::numeric_limits<int>::min();
        for (const Renderer* r : detail::Registry().renderers) {
            // Raised before the skips below, so it is the place in the registry and not among the
            // visible items.
            ++order;
            const int layer = r->gameObject()->layer();
            if (!cam.DrawsLayer(layer) || !r->isActiveAndEnabled()) continue;
            // Built in place and dropped again when culled: no copy of the matrix for most items.
            DrawItem& item = items_.emplace_back(DrawItem{r, 2000, 0, order});
            Bounds bounds;
            item.meshRenderer = r->asMeshRenderer();
            // The assignment inside the condition is intended: it stores the mesh and tests it. A
            // mesh renderer without a mesh takes the other branch and keeps a null mesh.
            if (item.meshRenderer && (item.mesh = item.meshRenderer->mesh())) {
                item.model = r->transform()->localToWorldMatrix();
                bounds = TransformBounds(item.mesh->bounds(), item.model);
            } else {
                bounds = r->worldBounds();
            }
            if (!cam.CanSee(layer, bounds, eye, fwd)) {
                items_.pop_back();
                continue;
            }
            const auto& mats = r->sharedMaterials();
            // The first material alone decides the queue, even when other submeshes use different
            // ones.
            const Material* mat = mats.empty() ? nullptr : mats.front().get();
            item.queue = mat ? mat->renderQueue() : 2000;
            // Lifts a queue of 2000 to 3000 but leaves 3100 as it is, so these items are always
            // sorted as transparent.
            if (!item.meshRenderer) item.queue = std::max(item.queue, 3000);  // particles and lines
            // An object 5 units ahead and 2 to the side gets 5; a centre behind the eye gives a
            // negative value.
            item.distance = glm::dot(bounds.center - eye, fwd);
            if (item.queue >= kTransparentQueue) {
                // Copied before the pop, because item refers to the last element of items_ and is
                // gone afterwards.
                transparent_.push_back(item);
                items_.pop_back();
            } else if (item.queue < lastOpaqueQueue) {
                opaqueInOrder = false;
            } else {
                lastOpaqueQueue = item.queue;
            }
        }
        // Opaque by queue in scene order (they come in scene order: sorted only when queues are
        // mixed), then transparent by queue and sorting order, far to near.
        if (!opaqueInOrder)
            std::sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
                // std::sort is not stable, so the registry place settles equal queues explicitly.
                return a.queue != b.queue ? a.queue < b.queue : a.order < b.order;
            });
        std::sort(transparent_.begin(), transparent_.end(), [](const DrawItem& a, const DrawItem& b) {
            if (a.queue != b.queue) return a.queue < b.queue;
            if (a.renderer->sortingOrder != b.renderer->sortingOrder)
                return a.renderer->sortingOrder < b.renderer->sortingOrder;
            if (a.distance != b.distance) return a.distance > b.distance;
            // The last tie-break gives equal items a fixed order, so they do not swap from frame
            // to frame.
            return a.order < b.order;
        });
        items_.insert(items_.end(), transparent_.begin(), transparent_.end());
    }

    // Opaque mesh renderers that draw alike become one draw, placed where the first of them was.
    // Only solid items move (earlier, never past an item that blends or skips depth), so the picture
    // stays the same.
    void PlanBatches() {
        groups_.clear();
        // Becomes the number of leading opaque items; this relies on CollectVisible having put the
        // transparent ones last.
        size_t opaque = 0;
        while (opaque < items_.size() && items_[opaque].queue < kTransparentQueue) ++opaque;
        // A power of two at least twice the opaque count: 20 items give 64 slots. The mask can
        // then replace a modulo, and there is always an empty slot to end a probe.
        size_t slots = 16;
        while (slots < opaque * 2) slots *= 2;
        slots_.assign(slots, -1);
        const size_t mask = slots - 1;
        // Lit items ask for their nearest point lights only when some point light is on.
        bool anyPointLight = false;
        for (const Light* l : Light::active())
            if (l->lightType == LightType::Point && l->isActiveAndEnabled()) anyPointLight = true;
        int segment = 0;
        for (size_t i = 0; i < opaque; ++i) {
            DrawItem& item = items_[i];
            // Particles and lines have queues of 3000 or more, so an opaque item without a mesh is
            // a mesh renderer that has none.
            const Mesh* mesh = item.mesh;
            if (!mesh) continue;
            if (!IsSolid(*item.meshRenderer, *mesh)) {
                // Items after this one get a new segment and cannot join a run from before it. For
                // A, A, blended, A, the first two As form one run and the last leads its own.
                ++segment;
                continue;
            }
            const auto& mats = item.meshRenderer->sharedMaterials();
            // A run is drawn as one submesh with one material, so anything else is drawn alone. It
            // is still solid, so the segment does not change and runs may pass over it.
            if (mesh->subMeshCount() != 1 || mesh->vertices().empty() || mesh->GetTriangles(0).empty() ||
                mats.empty() || !mats.front())
                continue;
            const Material& mat = *mats.front();
            BatchKey k;
            k.segment = segment;
            k.queue = item.queue;
            k.mesh = reinterpret_cast<uintptr_t>(mesh);
            k.shader = static_cast<int>(mat.shader());
            k.texture = reinterpret_cast<uintptr_t>(mat.mainTexture().get());
            k.texST = vec4(mat.mainTextureScale(), mat.mainTextureOffset());
            // A negative determinant means the transform flips triangle winding, so such items are
            // kept apart from plain ones. Scale (-1, 1, 1) is mirrored; (-1, -1, 1) is not.
            k.mirrored = glm::determinant(mat3(item.model)) < 0;
            if (anyPointLight && mat.shader() == ShaderKind::Lit) {
                // Lights are chosen by the object's origin, the matrix's fourth column. Lit items
                // with different nearest lights therefore do not share a run.
                detail::NearestPointLights(vec3(item.model[3]), lightSet_, lightScratch_);
                for (size_t l = 0; l < lightSet_.size(); ++l)
                    k.lights[l] = reinterpret_cast<uintptr_t>(lightSet_[l]);
            }
            const uint64_t hash = Hash(k);
            size_t at = static_cast<size_t>(hash) & mask;
            // Linear probing: stops at the matching group or at the first empty slot, wrapping
            // from the last slot to 0.
            while (slots_[at] >= 0) {
                BatchGroup& g = groups_[static_cast<size_t>(slots_[at])];
                if (g.hash == hash && g.key == k) break;
                at = (at + 1) & mask;
            }
            if (slots_[at] < 0) {
                slots_[at] = static_cast<int>(groups_.size());
                groups_.push_back({k, hash, static_cast<int>(i)});
                item.leadsRun = true;
                continue;
            }
            BatchGroup& g = groups_[static_cast<size_t>(slots_[at])];
            // Appends to the run: if items 0, 3 and 5 are alike, 0 leads, links to 3, and 3 links
            // to 5. Members always come after their leader, so drawing the run at its place only
            // moves them earlier.
            items_[static_cast<size_t>(g.last)].nextInRun = static_cast<int>(i);
            g.last = static_cast<int>(i);
            item.drawnWithRun = true;
        }
    }

    void DrawVisible(const Camera& cam) {
        for (const DrawItem& item : items_) {
            if (item.drawnWithRun) continue;
            // Transparent items, and opaque ones that PlanBatches passed over, are drawn singly.
            if (!item.leadsRun) {
                backend_->DrawRenderer(*item.renderer, cam);
                continue;
            }
            // A leader with no followers also takes this path, as a run of one, so the backend
            // gets at least one instance. Both arrays are filled in step: model i belongs to
            // renderer i.
            runRenderers_.clear();
            runModels_.clear();
            for (const DrawItem* member = &item;;) {
                runRenderers_.push_back(member->meshRenderer);
                runModels_.push_back(member->model);
                if (member->nextInRun < 0) break;
                member = &items_[static_cast<size_t>(member->nextInRun)];
            }
            backend_->DrawMeshInstances(runRenderers_.data(), runModels_.data(), runRenderers_.size(), cam);
        }
    }

    std::unique_ptr<detail::SceneBackend> backend_;
    std::vector<Camera*> cameras_;
    // This and the other lists are members so their memory is reused across cameras and frames.
    std::vector<DrawItem> items_;
    std::vector<DrawItem> transparent_;
    std::vector<BatchGroup> groups_;
    std::vector<int> slots_;  // open-addressed table of groups_ by key hash
    std::vector<const MeshRenderer*> runRenderers_;
    std::vector<mat4> runModels_;
    detail::PointLightSet lightSet_{};
    std::vector<const Light*> lightScratch_;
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
        // The loaders, ambient colour and GUI reset above stay in effect even when this fails.
        if (!backend) return nullptr;
    }
    return std::make_unique<RenderSystem>(std::move(backend));
}

}  // namespace engine
