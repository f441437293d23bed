#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/NestedScratch.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/detail/TextRaster.h"
#include "engine/ui/detail/UiKinds.h"
#include "engine/ui/detail/UiMesh.h"

namespace engine {

namespace {
UiSystem* g_ui = nullptr;

std::vector<Canvas*>& Registered() {
    static std::vector<Canvas*> v;
    return v;
}

bool IsRootCanvas(const Canvas* c) {
    const Transform* p = c->transform()->parent();
    return !(p && p->gameObject()->GetComponentInParent<Canvas>());
}

// The live root canvases in drawing order, in a buffer kept for the next frame. Drawing or
// layout may ask again while a list is walked.
class SortedCanvases {
public:
    SortedCanvases() : list_(Scratch()) {
        std::vector<Canvas*>& list = *list_;
        for (Canvas* c : Registered())
            if (c->alive() && c->isActiveAndEnabled() && IsRootCanvas(c)) list.push_back(c);
        // Insertion sort: stable like the draw order needs, a handful of canvases, no buffer.
        for (size_t i = 1; i < list.size(); ++i) {
            Canvas* c = list[i];
            const long long key = c->drawKey();
            size_t j = i;
            for (; j > 0 && key < list[j - 1]->drawKey(); --j) list[j] = list[j - 1];
            list[j] = c;
        }
    }
    const std::vector<Canvas*>& list() const { return *list_; }

private:
    static NestedScratch<Canvas*>& Scratch() {
        static auto* scratch = new NestedScratch<Canvas*>();  // never destroyed, as for messages
        return *scratch;
    }
    NestedScratch<Canvas*>::Lease list_;
};

// What the walk carries down the tree.
struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clip = false;
    Rect clipRect;  // canvas space
};

Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}

// Visits the graphics under a canvas in draw order with the group alpha, raycast blocking and
// mask clip that apply to each, and the renderers (meshes placed under the canvas) where they
// come in that order.
template <class Fn, class RendererFn>
void Walk(GameObject* obj, const Transform* canvasT, WalkState st, Fn& fn, RendererFn& onRenderer) {
    if (!obj->activeSelf()) return;
    // Straight over the component list: this runs for every element every frame.
    const Mask* mask = nullptr;
    for (const auto& c : obj->components()) {
        if (!c->alive() || !c->enabled()) continue;
        const std::uint16_t k = detail::UiKindsOf(c.get());
        if (k & detail::kUiCanvasGroup) {
            const auto* g = static_cast<const CanvasGroup*>(c.get());
            st.alpha = g->ignoreParentGroups ? g->alpha : st.alpha * g->alpha;
            st.blocksRaycasts =
                g->ignoreParentGroups ? g->blocksRaycasts : st.blocksRaycasts && g->blocksRaycasts;
        } else if (k & detail::kUiMask) {
            mask = static_cast<const Mask*>(c.get());
        }
    }
    for (const auto& c : obj->components()) {
        if (!c->alive() || !c->enabled()) continue;
        const std::uint16_t k = detail::UiKindsOf(c.get());
        if (k & detail::kUiGraphic) {
            if (!mask || mask->showMaskGraphic) fn(static_cast<Graphic*>(c.get()), st);
        } else if (k & detail::kUiRenderer) {
            onRenderer(*static_cast<const Renderer*>(c.get()));
        }
    }
    if (mask) {
        if (const RectTransform* rt = detail::FindRectTransform(obj)) {
            vec2 k[4];
            rt->GetCornersIn(canvasT, k);
            vec2 mn = k[0], mx = k[0];
            for (const vec2& p : k) {
                mn = glm::min(mn, p);
                mx = glm::max(mx, p);
            }
            const Rect r(mn.x, mn.y, mx.x - mn.x, mx.y - mn.y);
            st.clipRect = st.clip ? Intersect(st.clipRect, r) : r;
            st.clip = true;
        }
    }
    Transform* t = obj->transform();
    for (int i = 0, n = t->childCount(); i < n; ++i)
        Walk(t->GetChild(i)->gameObject(), canvasT, st, fn, onRenderer);
}

void IgnoreRenderer(const Renderer&) {}

// Element to canvas space. The canvas's inverse is worked out again only when some transform
// changed, not once per element.
class CanvasSpace {
public:
    explicit CanvasSpace(const Transform* canvas) : canvas_(canvas) {}
    mat4 ToCanvas(const Graphic* g) {
        if (at_ != Transform::changeCount() || !valid_) {
            inverse_ = canvas_->worldToLocalMatrix();
            at_ = Transform::changeCount();
            valid_ = true;
        }
        return inverse_ * g->transform()->localToWorldMatrix();
    }

private:
    const Transform* canvas_;
    mat4 inverse_{1};
    unsigned long at_ = 0;
    bool valid_ = false;
};

class UiSystemImpl : public UiSystem {
public:
    explicit UiSystemImpl(const EngineOptions&) {
        Sprite::RegisterLoader();
        Font::RegisterLoader();
        g_ui = this;
        HookBackend();
    }
    ~UiSystemImpl() override {
        if (g_ui == this) g_ui = nullptr;
    }

    void HookBackend() {
        RenderBackend* b = RenderBackend::current();
        if (!b || b == hooked_) return;
        hooked_ = b;
        passId_ = b->AddCameraPass([this](const Camera& cam) { DrawCameraCanvases(cam); });
    }

    void DrawCameraCanvases(const Camera& cam) {
        UpdateLayout();
        const SortedCanvases canvases;
        for (Canvas* c : canvases.list()) {
            GameObject* camObj = c->cameraObject();
            if (!camObj || camObj != cam.gameObject()) continue;
            DrawCanvas(c, cam.viewProjectionMatrix() * c->transform()->localToWorldMatrix(), &cam);
        }
    }

    void Render() override {
        HookBackend();
        UpdateLayout();
        // Overlays, and camera canvases whose camera is missing or off, go over everything.
        const SortedCanvases canvases;
        for (Canvas* c : canvases.list()) {
            GameObject* camObj = c->cameraObject();
            Camera* cam = camObj ? camObj->GetComponent<Camera>() : nullptr;
            if (cam && cam->isActiveAndEnabled()) continue;
            const vec2 s = c->size();
            const mat4 ortho = glm::ortho(-s.x * 0.5f, s.x * 0.5f, -s.y * 0.5f, s.y * 0.5f, -1000.f, 1000.f);
            DrawCanvas(c, ortho, nullptr);
        }
    }

    // A camera canvas is depth-tested against what its camera drew, so a mesh under the canvas in
    // front of its plane hides the elements before it; the elements after the first such mesh
    // are drawn over it (a screen opened above a screen with a model covers the model).
    void DrawCanvas(Canvas* canvas, const mat4& matrix, const Camera* cam) {
        RenderBackend* b = RenderBackend::current();
        if (!b) return;
        mesh_.Clear();
        const Transform* ct = canvas->transform();
        const float scale = canvas->scaleFactor();
        const vec2 size = canvas->size();
        bool depthTest = cam != nullptr;
        auto flush = [&] {
            for (const detail::UiRun& run : mesh_.runs) {
                if (run.indexCount == 0) continue;
                UIBatch batch;
                batch.matrix = matrix;
                batch.vertices = mesh_.vertices.data();
                batch.vertexCount = mesh_.vertices.size();
                batch.indices = mesh_.indices.data() + run.firstIndex;
                batch.indexCount = run.indexCount;
                batch.texture = run.texture;
                batch.depthTest = depthTest;
                if (run.scissor) {
                    batch.scissor = true;
                    const vec2 mn = (vec2(run.clip.xMin(), run.clip.yMin()) + size * 0.5f) * scale;
                    const vec2 mx = (vec2(run.clip.xMax(), run.clip.yMax()) + size * 0.5f) * scale;
                    batch.scissorRect.x = static_cast<int>(std::floor(mn.x));
                    batch.scissorRect.y = static_cast<int>(std::floor(mn.y));
                    batch.scissorRect.width =
                        std::max(0, static_cast<int>(std::ceil(mx.x)) - batch.scissorRect.x);
                    batch.scissorRect.height =
                        std::max(0, static_cast<int>(std::ceil(mx.y)) - batch.scissorRect.y);
                }
                b->DrawUI(batch);
                ++batchesThisFrame_;
            }
            // The textures made so far stay alive until the frame is submitted.
            mesh_.vertices.clear();
            mesh_.indices.clear();
            mesh_.runs.clear();
        };
        CanvasSpace space(ct);
        auto fn = [&](Graphic* g, const WalkState& st) {
            mesh_.scissor = st.clip;
            mesh_.clip = st.clipRect;
            const mat4 m = space.ToCanvas(g);
            const float elementScale = glm::length(vec3(m[0]));
            Color mul = g->tint();
            mul.a *= st.alpha;
            g->Populate(mesh_, m, mul, scale * (elementScale > 0 ? elementScale : 1));
        };
        auto onRenderer = [&](const Renderer& r) {
            if (!depthTest || !r.isActiveAndEnabled() || !cam->CanSee(r)) return;
            flush();
            depthTest = false;
        };
        Walk(canvas->gameObject(), ct, WalkState{}, fn, onRenderer);
        flush();
    }

    void EndOfFrame() override {
        lastBatches_ = batchesThisFrame_;
        batchesThisFrame_ = 0;
        textRasters_ = detail::TextRasterCount();
    }

    void Shutdown() override {
        if (hooked_ && hooked_ == RenderBackend::current()) hooked_->RemoveCameraPass(passId_);
        hooked_ = nullptr;
        Registered().clear();
    }

    RenderBackend* hooked_ = nullptr;
    int passId_ = 0;
    int batchesThisFrame_ = 0;
    detail::UiMesh mesh_;
};
}  // namespace

std::unique_ptr<System> CreateUiSystem(const EngineOptions& options) {
    return std::make_unique<UiSystemImpl>(options);
}

UiSystem* UiSystem::current() {
    return g_ui;
}

void UiSystem::AddCanvas(Canvas* c) {
    auto& v = Registered();
    if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

void UiSystem::RemoveCanvas(Canvas* c) {
    auto& v = Registered();
    v.erase(std::remove(v.begin(), v.end(), c), v.end());
}

std::vector<Canvas*> UiSystem::Canvases() {
    return SortedCanvases().list();
}

namespace {
// When a rectangle handed down the layout walk was worked out: it holds while no rectangle field
// changed, no RectTransform was made and nothing moved or was re-parented since. The widgets
// refreshed on the way may move other elements (a slider's fill, a grid's cells); after such a
// change an element asks up the parent chain as any read does. Nothing the walk calls destroys
// a component.
struct LayoutStamp {
    unsigned long edits = 0, changes = 0;
    static LayoutStamp Now() { return {RectTransform::editCount(), Transform::changeCount()}; }
    bool operator==(const LayoutStamp&) const = default;
};

// parent: the rectangle of obj's parent's RectTransform (empty when it has none) as of stamp, or
// null when the walk does not know it.
void LayoutTree(GameObject* obj, const Rect* parent, LayoutStamp stamp) {
    if (!obj->activeSelf()) return;
    const RectTransform* rect = nullptr;
    const RectTransform* first = nullptr;  // the one the children's rectangles hang from
    for (const auto& c : obj->components()) {
        if (!c->alive()) continue;
        Component* k = c.get();
        const std::uint16_t kinds = detail::UiKindsOf(k);
        if (!kinds) continue;
        if (kinds & detail::kUiRectTransform) {
            rect = static_cast<const RectTransform*>(k);
            if (!first) first = rect;
        }
        if (kinds & detail::kUiGridLayoutGroup)
            if (auto* g = static_cast<GridLayoutGroup*>(k); g->enabled()) g->SetLayout();
        if (kinds & detail::kUiSlider) static_cast<Slider*>(k)->UpdateVisuals();
        if (kinds & detail::kUiToggle) static_cast<Toggle*>(k)->UpdateVisuals();
        if (kinds & detail::kUiSelectable) static_cast<Selectable*>(k)->UpdateVisual();
    }
    const bool known = parent && stamp == LayoutStamp::Now();
    if (rect) {
        if (known)
            rect->SyncInParent(*parent);
        else
            rect->Sync();
    }
    Rect own;
    if (first) own = known ? first->RectInParent(*parent) : first->rect();
    const LayoutStamp ownStamp = LayoutStamp::Now();
    Transform* t = obj->transform();
    for (int i = 0, n = t->childCount(); i < n; ++i) LayoutTree(t->GetChild(i)->gameObject(), &own, ownStamp);
}
}  // namespace

void UiSystem::UpdateLayout() {
    const SortedCanvases canvases;
    for (Canvas* c : canvases.list()) {
        c->UpdateSize();
        LayoutTree(c->gameObject(), nullptr, {});
    }
}

std::vector<Graphic*> UiSystem::Raycast(vec2 pixels) {
    std::vector<Graphic*> hits;
    const SortedCanvases canvases;
    for (Canvas* c : canvases.list()) {
        const vec2 p = c->ScreenToCanvas(pixels);
        const Transform* ct = c->transform();
        CanvasSpace space(ct);
        auto fn = [&](Graphic* g, const WalkState& st) {
            if (!g->raycastTarget || !st.blocksRaycasts) return;
            if (st.clip && !st.clipRect.Contains(p)) return;
            const vec2 local = vec2(glm::inverse(space.ToCanvas(g)) * vec4(p, 0, 1));
            if (g->HitTest(local)) hits.push_back(g);
        };
        Walk(c->gameObject(), ct, WalkState{}, fn, IgnoreRenderer);
    }
    std::reverse(hits.begin(), hits.end());
    return hits;
}

}  // namespace engine
