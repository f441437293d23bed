// The character controller: one capsule walking about a room of walls and pillars at the play
// field's height, one Move a frame, turning so that it keeps running into walls and sliding.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// The floor's top. Floats of this size lie about 0.001 apart, so the walker's downward push of
// 0.003 a frame is only about three such steps.
constexpr float kY = 10000.1f;

struct Room {
    testsupport::TempDir dir;
    CharacterController* cc = nullptr;

    Room() {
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
        box("Floor", vec3(0, kY - 0.5f, 0), vec3(24, 1, 24), 15);
        // Even i gives the walls at z = +-10, odd i those at x = +-10, and the sign flips at i =
        // 2. At 1 m thick their inner faces stand at 9.5, the limit tested after the loop.
        for (int i = 0; i < 4; ++i) {
            const float s = i < 2 ? 1.f : -1.f;
            box("Wall", i % 2 ? vec3(10 * s, kY + 1.5f, 0) : vec3(0, kY + 1.5f, 10 * s),
                i % 2 ? vec3(1, 3, 20) : vec3(20, 3, 1), 11);
        }
        for (int i = 0; i < 9; ++i)
            box("Pillar", vec3(-6 + (i % 3) * 6.f, kY + 1.5f, -6 + (i / 3) * 6.f), vec3(1.2f, 3, 1.2f), 11);
        GameObject* c = GameObject::Create("Walker");
        c->transform()->SetPosition(vec3(3, kY + 0.01f, 3));
        cc = c->AddComponent<CharacterController>();
        cc->SetRadius(0.4f);
        cc->SetHeight(1.8f);
        // Half the height, so the object's origin is at the feet and its y can be compared with
        // kY.
        cc->SetCenter(vec3(0, 0.9f, 0));
        Physics::SyncTransforms();
    }
    ~Room() { StopEngine(); }
};

void BM_CharacterControllerMove(benchmark::State& state) {
    Room room;
    float heading = 0;
    int touching = 0;
    for (auto _ : state) {
        // Unhindered, x would swing by 2 * 0.083 / 0.013, about 12.8 m: from the start at 3 up to
        // about 9.4, past the 9.1 where a 0.4 m radius meets the wall. The z step turns 1.7 times
        // as fast, which varies the path.
        heading += 0.013f;
        // 5 m/s at 60 frames a second, pressed to the floor as SimpleMove does.
        const vec3 step(std::cos(heading) * 0.083f, -0.003f, std::sin(heading * 1.7f) * 0.083f);
        touching += (room.cc->Move(step) & CollisionFlags::Sides) != 0;
        benchmark::DoNotOptimize(touching);
    }
    const vec3 p = room.cc->transform()->position();
    // Tested once, outside the timing: a walker that fell or slipped through a wall would have
    // measured moves in empty space.
    if (std::fabs(p.x) > 9.5f || std::fabs(p.z) > 9.5f || std::fabs(p.y - kY) > 0.05f)
        state.SkipWithError("the walker left the room");
    state.SetItemsProcessed(state.iterations());
    state.counters["againstWalls"] = static_cast<double>(touching) / state.iterations();
}
BENCHMARK(BM_CharacterControllerMove)->Unit(benchmark::kMicrosecond);

}  // namespace
