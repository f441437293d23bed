#include "engine/render/GUI.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

namespace {
struct GuiState {
    Color color = Color::White();
    int depth = 0;
    uint64_t component = 0;                     // the component whose OnGUI is running
    std::unordered_map<uint64_t, int> depthOf;  // depth each component last set
    std::vector<GUI::DrawCall> calls;
};
GuiState& G() {
    static GuiState g;
    return g;
}
}  // namespace

void GUI::DrawTexture(const Rect& rect, const std::shared_ptr<Texture>& texture) {
    DrawTexture(rect, texture.get());
}

void GUI::DrawTexture(const Rect& rect, const Texture* texture) {
    if (!texture) return;
    auto& g = G();
    g.calls.push_back({texture, rect, g.color, g.depth});
}

void GUI::Box(const Rect& rect, const GUIStyle& style) {
    if (!style.background) return;
    auto& g = G();
    const Color saved = g.color;
    g.color = g.color * style.tint;
    DrawTexture(rect, style.background);
    g.color = saved;
}

Color GUI::color() {
    return G().color;
}
void GUI::SetColor(Color c) {
    G().color = c;
}
int GUI::depth() {
    return G().depth;
}

void GUI::SetDepth(int d) {
    auto& g = G();
    g.depth = d;
    if (g.component) g.depthOf[g.component] = d;
}

const std::vector<GUI::DrawCall>& GUI::drawCalls() {
    return G().calls;
}

void GUI::BeginPass() {
    auto& g = G();
    g.calls.clear();
    g.color = Color::White();
    g.depth = 0;
    g.component = 0;
}

void GUI::BeforeComponent(const Component* c) {
    auto& g = G();
    g.component = c ? c->instanceId() : 0;
    auto it = g.depthOf.find(g.component);
    g.depth = it == g.depthOf.end() ? 0 : it->second;
}

void GUI::EndPass() {
    auto& g = G();
    g.component = 0;
    // Higher depth first, so lower depth ends up on top; ties keep their submission order. Sorted
    // by insertion in place: a frame has few calls, and a stable sort would take a buffer each frame.
    const auto deeper = [](const DrawCall& a, const DrawCall& b) { return a.depth > b.depth; };
    for (auto it = g.calls.begin(); it != g.calls.end(); ++it)
        std::rotate(std::upper_bound(g.calls.begin(), it, *it, deeper), it, it + 1);
}

void GUI::Reset() {
    auto& g = G();
    g = GuiState{};
}

}  // namespace engine
