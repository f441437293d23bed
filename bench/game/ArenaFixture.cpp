/*
 * Builds an endless battle with a set number of chasing zombies and then advances it one frame at
 * a time. The constructor starts the engine and runs Build, which loads the scene, lets the first
 * wave spawn, collects free floor points and has TopUp fill the numbers in two rounds. Build waits
 * by calling Step, the same method the benchmarks call, so the player is already walking and
 * protected during the set-up. Failures are not thrown but left as text in error_, which a caller
 * has to check before using the arena.
 */
#include "bench/game/ArenaFixture.h"

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameMode.h"
#include "enemies/EndlessModeCtrl.h"
#include "enemies/Enemy.h"
#include "enemies/WaveEnemySpawnScript.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/setup/EngineSetup.h"

using namespace engine;

namespace benchsupport {
namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kFloorY = 10000.1f;
constexpr float kHalfField = 15.f;     // inside the walls at +-18 m
constexpr float kClearOfPlayer = 5.f;  // no zombie rises on top of the player
constexpr int kWalkFrames = 120;       // each side of the player's square
constexpr int kSettleFrames = 300;     // after the first round, for the wave's own zombies to act

// States are shared objects compared by address. A zombie without a state, or one still rising,
// does not count as chasing.
bool Chasing(const Rotmarch::Enemy& e) {
    const Rotmarch::EnemyState* s = e.GetState();
    return s == Rotmarch::Enemy::CATCHING_STATE || s == Rotmarch::Enemy::ATTACK_STATE ||
           s == Rotmarch::Enemy::ANGERY_STATE;
}

}  // namespace

Arena::Arena(int zombies, unsigned long long seed, bool headless) {
    StopKeptEngine();
    Debug::SetEcho(false);
    Rotmarch::GameApp::ResetProcess();
    EngineOptions o;
    o.headless = headless;
    o.dataRoot = dir_.path();
    StartEngine(o);
    // Seeded after the engine has started and just before Build, so random numbers drawn during
    // start-up do not shift the battle's sequence.
    Random::Seed(seed);
    if (!Build(zombies) && error_.empty()) error_ = "the arena did not start";
}

// The axis overrides belong to the global input, not to this arena, and would otherwise steer
// whatever runs next.
Arena::~Arena() {
    Input::ClearAxisOverride("Vertical");
    Input::ClearAxisOverride("Horizontal");
    StopEngine();
    Rotmarch::GameApp::ResetProcess();
}

bool Arena::Build(int zombies) {
    Rotmarch::GameApp& app = Rotmarch::GameApp::GetInstance();
    if (!app.InitConfigDataAndGameRecorder()) return false;
    Rotmarch::DynamicData* run = Rotmarch::DynamicData::Instance();
    if (!run) return false;
    // The run's data is filled in before the scene loads, so that the battle finds the mode and
    // level when it starts.
    run->isInit = true;
    run->teachFinished = true;
    run->SelectLevel = 2000;
    run->SetGameMode(Rotmarch::GameMode::ENDLESS);
    if (!SceneManager::LoadSceneNow("Rotmarch_1_2000")) {
        error_ = "Rotmarch_1_2000 did not load";
        return false;
    }
    // One frame lets the scene's objects start; the battle, player and wave controller are looked
    // up after it.
    Engine::RunFrame(kFrame);
    scene_ = app.GetGameScene();
    player_ = scene_ ? scene_->GetPlayer() : nullptr;
    ctrl_ = scene_ ? scene_->GetEndlessCtrl() : nullptr;
    if (!player_ || !ctrl_) {
        error_ = "the endless battle did not start";
        return false;
    }

    // The first wave: its banner, its count, then all of its own records.
    for (int i = 0; i < 60 * 20 && !ctrl_->startSpawn; ++i) Step();
    const int index = ctrl_->spawnIndex;
    Rotmarch::WaveEnemySpawnScript* wave = index >= 0 && index < static_cast<int>(ctrl_->allWaves.size())
                                               ? ctrl_->allWaves[index].get()
                                               : nullptr;
    if (!ctrl_->startSpawn || !wave) {
        error_ = "the first wave did not start";
        return false;
    }
    // Waiting for the wave's own spawns keeps them from arriving on top of the count filled in
    // later. Running out of the 1800 frames is not an error here.
    for (int i = 0; i < 60 * 30 && !wave->allSpawned; ++i) Step();

    // The rest rise from points spread over the floor, through the running wave's spawner. The
    // wave's own self-destructing zombie may blow up on the player meanwhile: a second round
    // fills its place.
    const vec3 home = player_->GetTransform()->position();
    // 21 by 21 candidates, from -15 to 15 in steps of 1.5, which floats hold exactly, so the last
    // row is not lost. Those near the player or more than 0.3 m from the nav mesh are dropped.
    for (float x = -kHalfField; x <= kHalfField; x += 1.5f) {
        for (float z = -kHalfField; z <= kHalfField; z += 1.5f) {
            NavMeshHit hit;
            if (glm::distance(vec3(x, kFloorY, z), home) >= kClearOfPlayer &&
                NavMesh::SamplePosition({x, kFloorY, z}, hit, 0.3f, NavMesh::AllAreas))
                spawnPoints_.push_back(hit.position);
        }
    }
    for (int round = 0; round < 2; ++round) {
        if (!TopUp(*wave, zombies)) return false;
        for (int i = 0; i < 60 * 30 && chasingZombies() < liveZombies(); ++i) Step();
        if (round == 0)
            for (int i = 0; i < kSettleFrames; ++i) Step();
    }
    // The live count may have fallen while waiting, so the final test is on the zombies that
    // chase, not on those spawned.
    if (chasingZombies() < zombies) {
        error_ = std::to_string(chasingZombies()) + " of " + std::to_string(liveZombies()) + " zombies chase";
        return false;
    }
    return true;
}

bool Arena::TopUp(Rotmarch::WaveEnemySpawnScript& wave, int zombies) {
    if (!points_) points_ = GameObject::Create("BenchSpawnPoints");
    int live = liveZombies();
    // At most one try per point, so refused spawns cannot loop for ever. With no points the body
    // is not entered, which also keeps the modulo below from dividing by zero. nextPoint_ carries
    // on between rounds, so the second starts where the first stopped.
    for (size_t tries = 0; live < zombies && tries < spawnPoints_.size(); ++tries) {
        GameObject* p = GameObject::Create("Point");
        p->transform()->SetParent(points_->transform());
        p->transform()->SetPosition(spawnPoints_[nextPoint_++ % spawnPoints_.size()]);
        Rotmarch::BaseEnemySpawnInfo info;
        info.trans = p->transform();
        info.type = Rotmarch::EnemyType::E_NORMAL;  // one of the five walkers at random
        info.startAniID = 1;
        if (wave.SpawnEnemy(info, Rotmarch::Enemy::COMEOUT_STATE, ctrl_->spawnedWaves + 1)) ++live;
    }
    if (live < zombies) {
        error_ = "only " + std::to_string(live) + " zombies could be spawned";
        return false;
    }
    return true;
}

void Arena::Step() {
    // A square walk: forward, right, back, left.
    const int side = static_cast<int>((frames_ / kWalkFrames) % 4);
    // Frames 0 to 119 walk forward, 120 to 239 right, then back and left, repeating after 480. The
    // frames spent in Build count too, so a benchmark may begin on any side.
    Input::SetAxisOverride("Vertical", side == 0 ? 1.f : side == 2 ? -1.f : 0.f);
    Input::SetAxisOverride("Horizontal", side == 1 ? 1.f : side == 3 ? -1.f : 0.f);
    // Both values are written again before every frame, because time moves on and a single write
    // would not last.
    player_->isInvincibleTime = Time::time();
    ctrl_->countTime = ctrl_->waveTime;
    Engine::RunFrame(kFrame);
    ++frames_;
}

int Arena::liveZombies() const {
    int n = 0;
    // Dead zombies can still be in the map, so its size would count too many.
    for (const auto& [name, e] : scene_->GetEnemies())
        if (e && e->GetState() != Rotmarch::Enemy::DEAD_STATE) ++n;
    return n;
}

int Arena::chasingZombies() const {
    int n = 0;
    for (const auto& [name, e] : scene_->GetEnemies())
        if (e && Chasing(*e)) ++n;
    return n;
}

}  // namespace benchsupport
