// The 2D toolkit's per-frame cost: rebuilding the UI mesh from a queue of quads (each frame makes
// its arrays anew), with few and with many changes of material.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/setup/EngineSetup.h"
#include "legacy2d/UIMesh.h"
#include "legacy2d/UISprite.h"
#include "tests/support/EngineTest.h"

namespace {

struct Engine_ {
    testsupport::TempDir dir;
    Engine_() {
        engine::Debug::SetEcho(false);
        engine::EngineOptions o;
        o.headless = true;
        o.dataRoot = dir.path();
        engine::StartEngine(o);
    }
    ~Engine_() { engine::StopEngine(); }
};

// range(0): quads; range(1): quads per run of one material.
void BM_UIMeshRebuild(benchmark::State& state) {
    Engine_ e;
    std::shared_ptr<engine::Material> mats[2];
    for (auto& m : mats) {
        m = std::make_shared<engine::Material>("VertexColor2D");
        m->SetMainTexture(std::make_shared<engine::Texture>(256, 256));
    }
    const int n = int(state.range(0)), run = int(state.range(1));
    std::vector<std::unique_ptr<legacy2d::UISprite>> sprites;
    for (int i = 0; i < n; ++i) {
        auto s = std::make_unique<legacy2d::UISprite>();
        s->SetMaterial(mats[(i / run) % 2]);
        s->SetTextureRect({0, 0, 16, 16});
        s->SetSize({16, 16});
        s->SetPosition({float(i % 80) * 16, float(i / 80) * 16});
        sprites.push_back(std::move(s));
    }
    auto* mesh = engine::GameObject::Create("UIMesh")->AddComponent<legacy2d::UIMesh>();
    mesh->Initialize(8);
    for (auto _ : state) {
        mesh->RemoveAll();
        for (auto& s : sprites) mesh->Add(s.get());
        mesh->Rebuild();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UIMeshRebuild)
    ->Args({500, 500})
    ->Args({500, 10})
    ->Args({2000, 100})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
