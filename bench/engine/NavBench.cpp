// Navigation: crowd update with 200 chasers, and a bake of a 100 m x 100 m level.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/EngineTest.h"
#include "tests/support/NavSupport.h"

using namespace engine;

namespace {

constexpr float kY = 10000.1f;

// A 100 m square floor with a grid of pillars and a few long walls.
testsupport::TriangleSoup Level() {
    testsupport::TriangleSoup s;
    s.AddBox({-50, kY - 1, -50}, {50, kY, 50});
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j)
            if ((i + j) % 2 == 0 && (i || j))
                s.AddBox({i * 10.f - 1, kY, j * 10.f - 1}, {i * 10.f + 1, kY + 3, j * 10.f + 1});
    s.AddBox({-35, kY, 24}, {-5, kY + 3, 25});
    s.AddBox({5, kY, -25}, {35, kY + 3, -24});
    s.AddBox({24, kY, 5}, {25, kY + 3, 35});
    s.AddBox({-25, kY, -35}, {-24, kY + 3, -5});
    return s;
}

struct Engine_ {
    testsupport::TempDir dir;
    Engine_() {
        Debug::SetEcho(false);
        EngineOptions o;
        o.headless = true;
        o.dataRoot = dir.path();
        StartEngine(o);
    }
    ~Engine_() { StopEngine(); }
};

void BM_NavBake100m(benchmark::State& state) {
    Engine_ e;
    const auto level = Level();
    for (auto _ : state) {
        if (!NavMesh::BuildFromTriangles(level.vertices, level.indices)) state.SkipWithError("bake failed");
    }
}
BENCHMARK(BM_NavBake100m)->Unit(benchmark::kMillisecond);

// A scene load of the same level from navigation-static box colliders once its bake is cached:
// gathering the triangles, hashing them and reading the cache file.
void BM_NavSceneBakeCached(benchmark::State& state) {
    Engine_ e;
    auto box = [](vec3 lo, vec3 hi) {
        GameObject* go = GameObject::Create("Block");
        go->SetNavigationStatic(true);
        go->transform()->SetPosition((lo + hi) * 0.5f);
        go->AddComponent<BoxCollider>()->SetSize(hi - lo);
    };
    box({-50, kY - 1, -50}, {50, kY, 50});
    for (int i = -4; i <= 4; ++i)
        for (int j = -4; j <= 4; ++j)
            if ((i + j) % 2 == 0 && (i || j))
                box({i * 10.f - 1, kY, j * 10.f - 1}, {i * 10.f + 1, kY + 3, j * 10.f + 1});
    if (!NavMesh::Bake()) {
        state.SkipWithError("bake failed");
        return;
    }
    for (auto _ : state) {
        if (!NavMesh::Bake() || !NavMesh::loadedFromCache()) state.SkipWithError("cache not used");
    }
}
BENCHMARK(BM_NavSceneBakeCached)->Unit(benchmark::kMillisecond);

// 200 agents chase one target walking a circle; one iteration is one engine frame.
void BM_NavCrowd200Chasers(benchmark::State& state) {
    Engine_ e;
    const auto level = Level();
    if (!NavMesh::BuildFromTriangles(level.vertices, level.indices)) {
        state.SkipWithError("bake failed");
        return;
    }
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Zombie");
        const float a = i * 0.0314159f * 2, r = 30 + (i % 5) * 3.f;
        go->transform()->SetPosition({std::cos(a) * r + 5, kY, std::sin(a) * r + 5});
        agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    float t = 0;
    for (auto _ : state) {
        t += 1.f / 60;
        const vec3 target{std::cos(t * 0.3f) * 8 + 5, kY, std::sin(t * 0.3f) * 8 + 5};
        for (NavMeshAgent* a : agents) {
            a->SetDestination(target);
            const vec3 d = a->nextPosition() - target;
            a->SetAvoidancePriority(static_cast<int>(glm::dot(d, d)));
        }
        Engine::RunFrame(1.f / 60);
    }
    // How close the chasers got: shows they really move.
    const vec3 target{std::cos(t * 0.3f) * 8 + 5, kY, std::sin(t * 0.3f) * 8 + 5};
    double sum = 0;
    for (NavMeshAgent* a : agents) sum += glm::distance(a->nextPosition(), target);
    state.counters["meanDistance_m"] = sum / static_cast<double>(agents.size());
}
BENCHMARK(BM_NavCrowd200Chasers)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
