// A whole headless battle frame of the endless arena with 50, 100 and 200 zombies chasing, beside
// the raw library cost of the same work: a DetourCrowd of the same agents on a copy of the same nav
// mesh re-targeted each frame, and a plain Bullet world of the same colliders synced and answering
// the frame's rays. The battle frame reports its ratio to each, and the heap allocations per frame
// counted by the operator new below.
//
// Each size runs raw crowd, raw rays, then the battle frame, on one arena built once per size.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>  // a profile of the frames alone: valgrind --tool=callgrind --instr-atstart=no
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "battle/BaseCameraScript.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "bench/game/ArenaFixture.h"
#include "core/PhysicsLayer.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/detail/NavWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/render/Camera.h"

// Every C++ heap allocation of the process, counted (the libraries' own malloc calls are not).
namespace {
std::atomic<unsigned long long> g_news{0};
std::atomic<unsigned long long> g_deletes{0};
void Free(void* p) noexcept {
    if (p) g_deletes.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
}  // namespace
void* operator new(std::size_t n) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    g_news.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    g_news.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    g_news.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void operator delete(void* p) noexcept {
    Free(p);
}
void operator delete[](void* p) noexcept {
    Free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Free(p);
}

using namespace engine;

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr int kSettleFrames = 240;  // the crowd closes in before anything is measured
constexpr int kRecordFrames = 480;  // one lap of the player's square walk

struct Ray {
    vec3 from, dir;
    float length;
    int mask;
};

// One arena per size, shared by the three benchmarks of that size, with one lap of the player's
// path and of the frame's rays recorded for the raw runs to replay.
struct Shared {
    int zombies = 0;
    std::unique_ptr<benchsupport::Arena> arena;
    std::vector<vec3> targets;           // player position per recorded frame
    std::vector<std::vector<Ray>> rays;  // the frame's queries per recorded frame
    double rawCrowdUs = 0, rawRaysUs = 0;
};

Shared& SharedFor(int zombies) {
    static Shared s;
    if (s.zombies == zombies) return s;
    s = Shared{};
    s.zombies = zombies;
    benchsupport::KeptEngine() = nullptr;
    if (zombies <= 0) return s;
    s.arena = std::make_unique<benchsupport::Arena>(zombies);
    benchsupport::KeptEngine() = [] { SharedFor(0); };
    if (!s.arena->error().empty()) return s;
    for (int i = 0; i < kSettleFrames; ++i) s.arena->Step();
    // The per-frame rays of the battle: the crosshair's aim test (the input and the camera each ask
    // once), the gun's aim at the crosshair and the camera's see-through test.
    Rotmarch::Player* player = s.arena->player();
    for (int i = 0; i < kRecordFrames; ++i) {
        s.arena->Step();
        const vec3 p = player->GetTransform()->position();
        s.targets.push_back(p);
        std::vector<Ray> frame;
        if (Camera* cam = Camera::main()) {
            const Transform* t = cam->transform();
            const Ray aim{t->position(), t->forward(), 1000.f, Rotmarch::PhysicsLayer::AIM_MASK};
            frame.push_back(aim);
            frame.push_back(aim);
            frame.push_back({aim.from, aim.dir, 60.f, aim.mask});
        }
        if (auto* rig = s.arena->scene()->GetCamera()) {
            const vec3 to = player->GetTransform()->TransformPoint(rig->cameraDistanceFromPlayerWhenIdle);
            const float len = glm::length(to - p);
            if (len > 0)
                frame.push_back({p, (to - p) / len, len,
                                 Rotmarch::LayerMask(Rotmarch::PhysicsLayer::WALL,
                                                     Rotmarch::PhysicsLayer::TRANSPARENT_WALL)});
        }
        s.rays.push_back(std::move(frame));
    }
    return s;
}

bool Ready(benchmark::State& state, Shared& s) {
    if (!s.arena) {
        state.SkipWithError("no arena");
        return false;
    }
    if (!s.arena->error().empty()) {
        state.SkipWithError(s.arena->error().c_str());
        return false;
    }
    return true;
}

double PeakMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

double ResidentMB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Bytes the allocator has handed out and not taken back.
double HeapMB() {
    return static_cast<double>(mallinfo2().uordblks) / (1024.0 * 1024.0);
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A nav mesh of its own holding a copy of the game's single tile.
struct RawMesh {
    dtNavMesh* mesh = nullptr;
    ~RawMesh() { dtFreeNavMesh(mesh); }
    bool CopyFrom(const dtNavMesh& game) {
        const dtMeshTile* tile = nullptr;
        for (int i = 0; i < game.getMaxTiles() && !tile; ++i)
            if (game.getTile(i)->header && game.getTile(i)->dataSize > 0) tile = game.getTile(i);
        if (!tile) return false;
        auto* data = static_cast<unsigned char*>(dtAlloc(tile->dataSize, DT_ALLOC_PERM));
        std::memcpy(data, tile->data, tile->dataSize);
        mesh = dtAllocNavMesh();
        if (!mesh || dtStatusFailed(mesh->init(data, tile->dataSize, DT_TILE_FREE_DATA))) {
            if (!mesh) dtFree(data);
            return false;
        }
        return true;
    }
};

void BM_RawCrowd(benchmark::State& state) {
    Shared& s = SharedFor(static_cast<int>(state.range(0)));
    if (!Ready(state, s)) return;
    NavWorld* nav = NavWorld::instance();
    RawMesh raw;
    if (!nav || !nav->mesh() || !raw.CopyFrom(*nav->mesh())) {
        state.SkipWithError("no nav mesh to copy");
        return;
    }
    dtCrowd* crowd = dtAllocCrowd();
    crowd->init(nav->crowdCapacity(), 2.f, raw.mesh);
    dtObstacleAvoidanceParams oa;
    std::memcpy(&oa, crowd->getObstacleAvoidanceParams(0), sizeof(oa));
    oa.velBias = 0.5f;
    oa.adaptiveDivs = 5;
    oa.adaptiveRings = 2;
    oa.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &oa);
    // The same agents where the game's stand now, with the game's parameters.
    std::vector<int> agents;
    for (const auto& [name, enemy] : s.arena->scene()->GetEnemies()) {
        NavMeshAgent* a = enemy ? enemy->nav.get() : nullptr;
        const dtCrowdAgent* ag = a ? nav->CrowdAgent(a) : nullptr;
        if (!ag) continue;
        const int idx = crowd->addAgent(ag->npos, &ag->params);
        if (idx >= 0) agents.push_back(idx);
    }
    const dtNavMeshQuery* query = crowd->getNavMeshQuery();
    const float ext[3] = {2, 4, 2};
    size_t frame = 0;
    const auto t0 = std::chrono::steady_clock::now();
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state) {
        const vec3 target = nav->ToLocal(s.targets[frame++ % s.targets.size()]);
        dtPolyRef ref = 0;
        float nearest[3];
        query->findNearestPoly(&target.x, ext, crowd->getFilter(0), &ref, nearest);
        for (int idx : agents) crowd->requestMoveTarget(idx, ref, nearest);
        crowd->update(kFrame, nullptr);
    }
    CALLGRIND_STOP_INSTRUMENTATION;
    s.rawCrowdUs =
        Seconds(std::chrono::steady_clock::now() - t0) * 1e6 / static_cast<double>(state.iterations());
    state.counters["agents"] = static_cast<double>(agents.size());
    dtFreeCrowd(crowd);
}

void BM_RawRays(benchmark::State& state) {
    Shared& s = SharedFor(static_cast<int>(state.range(0)));
    if (!Ready(state, s)) return;
    PhysicsWorld* game = PhysicsWorld::instance();
    if (!game) {
        state.SkipWithError("no physics world");
        return;
    }
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    // The game's solid colliders, same shapes where the game holds them now.
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btTransform> poses;
    for (Collider* c : PhysicsWorld::colliders()) {
        const ColliderBody* b = PhysicsWorld::StateOf(c);
        if (!b || !b->inWorld || !b->shape || c->isTrigger()) continue;
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(b->shape.get());
        o->setWorldTransform(b->object.getWorldTransform());
        poses.push_back(b->object.getWorldTransform());
        world.addCollisionObject(o.get(), 1 << c->gameObject()->layer(), -1);
        objects.push_back(std::move(o));
    }
    const glm::dvec3 origin = game->origin();
    size_t frame = 0, hits = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The sync: every collider's pose written, the boxes brought up to date.
        for (size_t i = 0; i < objects.size(); ++i) objects[i]->setWorldTransform(poses[i]);
        world.updateAabbs();
        for (const Ray& r : s.rays[frame++ % s.rays.size()]) {
            const glm::dvec3 a = glm::dvec3(r.from) - origin, b = a + glm::dvec3(r.dir) * double(r.length);
            const btVector3 from(float(a.x), float(a.y), float(a.z)), to(float(b.x), float(b.y), float(b.z));
            btCollisionWorld::ClosestRayResultCallback cb(from, to);
            cb.m_collisionFilterGroup = -1;
            cb.m_collisionFilterMask = r.mask;
            world.rayTest(from, to, cb);
            hits += cb.hasHit();
        }
    }
    s.rawRaysUs =
        Seconds(std::chrono::steady_clock::now() - t0) * 1e6 / static_cast<double>(state.iterations());
    state.counters["colliders"] = static_cast<double>(objects.size());
    state.counters["hitsPerFrame"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
    for (auto& o : objects) world.removeCollisionObject(o.get());
}

void BM_BattleFrame(benchmark::State& state) {
    Shared& s = SharedFor(static_cast<int>(state.range(0)));
    if (!Ready(state, s)) return;
    benchsupport::Arena& arena = *s.arena;
    const unsigned long long news0 = g_news.load(), deletes0 = g_deletes.load();
    const auto t0 = std::chrono::steady_clock::now();
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state) arena.Step();
    CALLGRIND_STOP_INSTRUMENTATION;
    const double us =
        Seconds(std::chrono::steady_clock::now() - t0) * 1e6 / static_cast<double>(state.iterations());
    const double n = static_cast<double>(state.iterations());
    state.counters["allocsPerFrame"] = static_cast<double>(g_news.load() - news0) / n;
    // Allocations still held at the end that were made during the timed frames.
    state.counters["heldAllocs"] = static_cast<double>(static_cast<long long>(g_news.load() - news0) -
                                                       static_cast<long long>(g_deletes.load() - deletes0));
    state.counters["zombies"] = arena.liveZombies();
    state.counters["chasing"] = arena.chasingZombies();
    state.counters["usPerZombie"] = us / arena.liveZombies();
    if (s.rawCrowdUs > 0) state.counters["xRawCrowd"] = us / s.rawCrowdUs;
    if (s.rawRaysUs > 0) state.counters["xRawRays"] = us / s.rawRaysUs;
    if (s.rawCrowdUs + s.rawRaysUs > 0) state.counters["xRawBoth"] = us / (s.rawCrowdUs + s.rawRaysUs);
    state.counters["peakRSS_MB"] = PeakMB();
}

// Ten minutes of game time in the 200-zombie arena (36000 frames, several minutes of wall time;
// tools/bench.sh runs it with --soak): resident and heap memory after the first minute and at the
// end, so growth shows.
void BM_ArenaSoak(benchmark::State& state) {
    SharedFor(0);  // its own arena: the shared one goes first
    benchsupport::Arena arena(static_cast<int>(state.range(0)));
    if (!arena.error().empty()) {
        state.SkipWithError(arena.error().c_str());
        return;
    }
    constexpr int kMinute = 60 * 60;
    double rss1 = 0, heap1 = 0;
    long long held1 = 0;
    long long frame = 0;
    for (auto _ : state) {
        arena.Step();
        if (++frame == kMinute) {
            rss1 = ResidentMB();
            heap1 = HeapMB();
            held1 = static_cast<long long>(g_news.load() - g_deletes.load());
        }
    }
    state.counters["rssAt1min_MB"] = rss1;
    state.counters["rssAtEnd_MB"] = ResidentMB();
    state.counters["heapAt1min_MB"] = heap1;
    state.counters["heapAtEnd_MB"] = HeapMB();
    state.counters["heldAllocsSince1min"] =
        static_cast<double>(static_cast<long long>(g_news.load() - g_deletes.load()) - held1);
    state.counters["zombies"] = arena.liveZombies();
    state.counters["peakRSS_MB"] = PeakMB();
}

// Raw first, so the battle frame can report its ratios; the three of a size share its arena. The
// soak goes last.
const bool registered = [] {
    for (int n : {50, 100, 200}) {
        benchmark::RegisterBenchmark("BM_RawCrowd", BM_RawCrowd)->Arg(n)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_RawRays", BM_RawRays)->Arg(n)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("BM_BattleFrame", BM_BattleFrame)->Arg(n)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("BM_ArenaSoak", BM_ArenaSoak)
        ->Arg(200)
        ->Iterations(10 * 60 * 60)
        ->Unit(benchmark::kSecond);
    return true;
}();

}  // namespace

// The shared arena stops its engine before the process's statics go.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    SharedFor(0) = Shared{};
    benchmark::Shutdown();
    return 0;
}
