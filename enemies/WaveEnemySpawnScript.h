#pragma once
// A timed sequence of enemies that rise out of the ground or walk in along a path: delays per record,
// breaks until the living ones are dead, extra spawns when special enemies die, repeated laps.
// Started by its trigger volume (EnemySpawnCollider) or by the endless controller.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "enemies/BaseEnemySpawn.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace Rotmarch {

class EnemySpawnCollider;

struct WaveEnemySpawnInfo : BaseEnemySpawnInfo {
    static void Describe(engine::Describer& d);

    WaveEnemySpawnInfo() = default;
    WaveEnemySpawnInfo(engine::Transform* trans, const std::string& name, int aniID, bool isSpecial,
                       float bloodPercent, float probability);

    bool IsSpecial = false;  // its death releases addSpawn
    float delay = 0.f;       // seconds to wait before this spawn
    bool isBreak = false;    // after this spawn, wait until every tracked enemy is dead
    std::string aniStr;      // not read
    std::vector<BaseEnemySpawnInfo> addSpawn;
    std::vector<engine::Ref<engine::Transform>> pathPoints;  // walk-in path; empty for rising spawns
    std::vector<std::string> endAniName;                     // path-end animations
    std::vector<float> speed;                                // and their forward speeds
};

enum class SetMode { ActiveMode = 0, AnimationMode = 1 };
ENGINE_ENUM(SetMode, {"ActiveMode", SetMode::ActiveMode}, {"AnimationMode", SetMode::AnimationMode})

// An object switched when a wave starts or ends.
struct SceneObjectState {
    static void Describe(engine::Describer& d);

    engine::Ref<engine::GameObject> obj;
    SetMode mode = SetMode::ActiveMode;
    std::string aniName;  // a clip of the object's own Animation component
    std::shared_ptr<engine::AudioClip> clip;
};

class WaveEnemySpawnScript : public BaseEnemySpawn {
    ENGINE_COMPONENT(WaveEnemySpawnScript)
public:
    static void Describe(engine::Describer& d);

    std::shared_ptr<engine::AudioClip> startEffect;
    std::vector<WaveEnemySpawnInfo> infos;
    engine::Ref<EnemySpawnCollider> _colliderScript;
    std::vector<SceneObjectState> waveStart;
    std::vector<SceneObjectState> waveEnd;
    bool recycleSpawn = false;  // repeat the list forever, tougher each lap
    int recycleLap = 0;
    bool isBreak = false;
    bool allSpawned = false;
    int spawnIndex = 0;
    bool isPause = false;
    std::unordered_map<std::string, std::shared_ptr<Enemy>> enemys;
    std::unordered_map<std::string, std::vector<BaseEnemySpawnInfo>> addtionEnemySpawn;
    int endlessModeWaveCount = 0;

    void Awake() override;
    void OnDisable() override;

    // Starts a wave (the trigger passes 0, the endless controller the wave number after DoReset).
    void CreateEnemy(int endlessWaveCount);
    void DoReset();
    // Holds back the next spawn step; a step already waiting still spawns.
    void DoPause();
    // Restarts the spawn step that the pause held back, if any.
    void DoResume();
    // The death callback of every tracked wave enemy.
    void EnemyDieOverCallBack(const std::string& name);

    void ChangeObject(const SceneObjectState& s);
    std::shared_ptr<Enemy> SpawnPathWalker(const WaveEnemySpawnInfo& r, int waveCount);

    // True while a spawn step is waiting or running.
    bool stepPending() const { return stepRunning_; }
    // True while a step waits for the pause to end.
    bool stepHeldBack() const { return heldBack_; }

private:
    // Starts a spawn step unless one is already waiting (one chain at most).
    void StartSpawnStep();
    engine::Routine SpawnStep();
    // The step once its delay is over: the current record, then the next step unless held.
    void SpawnCurrent();
    engine::Routine CreateAddtionEnemy(std::vector<BaseEnemySpawnInfo> list);
    // Every tracked enemy is dead after the last record: the wave ends, or the next lap starts.
    void AllTrackedDead();
    // The end of the wave: the end objects, the one report, unregistered.
    void WaveOver();

    bool stepRunning_ = false;
    bool heldBack_ = false;  // the pause stopped a step from starting
    bool waveOver_ = false;  // this wave has reported its end
    int lapSpawned_ = 0;     // enemies spawned in the current lap
};

}  // namespace Rotmarch
