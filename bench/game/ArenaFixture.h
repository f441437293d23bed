#pragma once
// A headless endless arena (Rotmarch_1_2000) holding a given number of zombies, all awake and
// chasing the player, for the battle benchmarks. The zombies come through the running wave
// spawner's own SpawnEnemy and the battle's pools, so every per-frame system of a real battle
// runs: animators and their events, the crowd, physics sync, the aim ray, the radar, the in-game
// screens, the endless loop and the wave spawner.
//
// The player cannot be hurt, walks a small square so the crowd keeps re-pathing, and the wave's
// clock is held, so a run can last as long as a benchmark wants. One arena per process at a time
// (it starts and stops the engine).
#include <string>
#include <vector>

#include "bench/game/KeptEngine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include "tests/support/EngineTest.h"

namespace engine {
class GameObject;
}

namespace Rotmarch {
class EndlessModeCtrl;
class GameScene;
class Player;
class WaveEnemySpawnScript;
}  // namespace Rotmarch

namespace benchsupport {

class Arena {
public:
    // With headless false it draws through OpenGL (the caller picks the video driver).
    explicit Arena(int zombies, unsigned long long seed = 1, bool headless = true);
    ~Arena();
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;

    // Empty once the arena holds its zombies, all chasing; otherwise what went wrong.
    const std::string& error() const { return error_; }
    // One whole engine frame of the battle.
    void Step();

    int liveZombies() const;
    // Zombies in a state that moves towards or strikes the player.
    int chasingZombies() const;
    Rotmarch::GameScene* scene() const { return scene_; }
    Rotmarch::Player* player() const { return player_; }
    long long frames() const { return frames_; }

private:
    bool Build(int zombies);
    // Spawns zombies until that many live.
    bool TopUp(Rotmarch::WaveEnemySpawnScript& wave, int zombies);

    testsupport::TempDir dir_;
    Rotmarch::GameScene* scene_ = nullptr;
    Rotmarch::Player* player_ = nullptr;
    Rotmarch::EndlessModeCtrl* ctrl_ = nullptr;
    engine::Ref<engine::GameObject> points_;
    std::vector<engine::vec3> spawnPoints_;
    size_t nextPoint_ = 0;
    std::string error_;
    long long frames_ = 0;
};

}  // namespace benchsupport
