// Physics: 1000 ray casts per frame against a level with 200 enemies (capsule bodies and sphere
// heads) and walls, at the play field's height; with and without the enemies moving first.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

constexpr float kY = 10000.1f;
constexpr int kRays = 1000;
// One bit per layer: bits 9, 11 and 15 take in the enemies, the walls and pillars, and the floor
// built below. Bit 19 matches nothing in this level.
constexpr int kAimMask = 0x88a00;

// The scene the three benchmarks share in form, though each builds its own. The engine has to run
// before any object is created, and it stops in the destructor body, while dir, a member, still
// exists.
struct Level {
    testsupport::TempDir dir;
    std::vector<GameObject*> enemies;
    std::vector<vec3> directions;

    Level() {
        Debug::SetEcho(false);
        EngineOptions o;
        o.headless = true;
        o.dataRoot = dir.path();
        StartEngine(o);
        auto box = [](const char* name, vec3 centre, vec3 size, int layer) {
            GameObject* g = GameObject::Create(name);
            g->SetLayer(layer);
            g->SetNavigationStatic(true);
            g->transform()->SetPosition(centre);
            g->AddComponent<BoxCollider>()->SetSize(size);
        };
        box("Floor", vec3(0, kY - 0.5f, 0), vec3(100, 1, 100), 15);
        for (int i = 0; i < 4; ++i) {
            const float s = i < 2 ? 1.f : -1.f;
            box("Wall", i % 2 ? vec3(50 * s, kY + 2, 0) : vec3(0, kY + 2, 50 * s),
                i % 2 ? vec3(1, 4, 100) : vec3(100, 4, 1), 11);
        }
        for (int i = 0; i < 16; ++i)
            box("Pillar", vec3(-30 + (i % 4) * 20.f, kY + 2, -30 + (i / 4) * 20.f), vec3(2, 4, 2), 11);
        for (int i = 0; i < 200; ++i) {
            GameObject* e = GameObject::Create("E_" + std::to_string(i));
            e->SetLayer(9);
            // The radius runs from 5 to 44 m and repeats every 40 enemies, so five share each ring
            // at different angles: enemies 0 and 40 both stand at 5 m, 28 radians apart. All stay
            // inside the walls, whose inner faces are at 49.5.
            const float a = i * 0.7f, r = 5 + (i % 40);
            e->transform()->SetPosition(vec3(r * std::cos(a), kY, r * std::sin(a)));
            auto* body = e->AddComponent<CapsuleCollider>();
            body->SetRadius(0.4f);
            body->SetHeight(1.8f);
            body->SetCenter(vec3(0, 0.9f, 0));
            // A child of the enemy, so moving the enemy moves two colliders. Its top is at 1.7 +
            // 0.15 = 1.85 m, just above the body's 1.8.
            GameObject* head = GameObject::Create("Head", e->transform());
            head->SetLayer(9);
            head->transform()->SetLocalPosition(vec3(0, 1.7f, 0));
            head->AddComponent<SphereCollider>()->SetRadius(0.15f);
            enemies.push_back(e);
        }
        // A fixed seed gives every benchmark the same rays, so their times can be compared.
        Random::Seed(7);
        for (int i = 0; i < kRays; ++i) {
            // From an eye 1.5 m up, a pitch of -0.2 meets the floor after about 7.4 m. At +0.05 a
            // ray reaches the near wall, 49 m off, at 3.95 m, just under its 4 m top, but towards
            // a corner it passes over, so some rays can miss.
            const float yaw = Random::Range(0.f, 6.2831853f), pitch = Random::Range(-0.2f, 0.05f);
            directions.push_back(
                vec3(std::cos(yaw) * std::cos(pitch), std::sin(pitch), std::sin(yaw) * std::cos(pitch)));
        }
        // Done here so that placing the new colliders is not charged to the first timed rays.
        Physics::SyncTransforms();
    }
    ~Level() { StopEngine(); }
};

void BM_Raycast1000(benchmark::State& state) {
    Level level;
    const vec3 eye(0.5f, kY + 1.5f, 0.5f);
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        for (const vec3& d : level.directions) hits += Physics::Raycast(eye, d, hit, 1000, kAimMask);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRays);
    // The share of rays that struck something; a sudden change means that the scene or the mask
    // changed, and the times no longer compare.
    state.counters["hitRate"] = static_cast<double>(hits) / (state.iterations() * kRays);
}
BENCHMARK(BM_Raycast1000)->Unit(benchmark::kMicrosecond);

// Every enemy moves (as nav agents do each frame), then the same 1000 rays: one sync per frame.
void BM_Raycast1000AfterEnemiesMoved(benchmark::State& state) {
    Level level;
    const vec3 eye(0.5f, kY + 1.5f, 0.5f);
    int hits = 0;
    float phase = 0;
    for (auto _ : state) {
        phase += 0.01f;
        for (GameObject* e : level.enemies) {
            const vec3 p = e->transform()->position();
            // The small steps add up to about 1 - cos(phase) metres, so an enemy drifts at most 2
            // m along x and is back after some 628 frames. However long the run, the crowd keeps
            // its spread. The moves are part of the timed work.
            e->transform()->SetPosition(vec3(p.x + 0.01f * std::sin(phase), p.y, p.z));
        }
        RaycastHit hit;
        for (const vec3& d : level.directions) hits += Physics::Raycast(eye, d, hit, 1000, kAimMask);
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_Raycast1000AfterEnemiesMoved)->Unit(benchmark::kMicrosecond);

void BM_RaycastAll1000(benchmark::State& state) {
    Level level;
    const vec3 eye(0.5f, kY + 1.5f, 0.5f);
    // Kept outside the loop so its storage can be reused from ray to ray. The call returns the
    // number of hits along the ray, where Raycast reports one.
    std::vector<RaycastHit> hits;
    size_t total = 0;
    for (auto _ : state) {
        for (const vec3& d : level.directions)
            total += Physics::RaycastNonAlloc(eye, d, hits, 1000, kAimMask);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_RaycastAll1000)->Unit(benchmark::kMicrosecond);

}  // namespace
