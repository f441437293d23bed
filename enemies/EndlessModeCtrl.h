#pragma once
// The endless wave loop of an endless level (the object "EndlessModeCtrl"): each wave picks one of
// its wave spawners at random, gives the wave its time, counts the enemies left, may place a lucky
// box, and ends in the wave result; the result's Next starts the banner of the next wave. A run
// lasts until the player loses and does not revive.
//
// Every wave ends in exactly one result: a clear that comes while the revive offer is open waits
// for the offer's answer, and whichever result opens first is the wave's only one.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine

namespace Rotmarch {

class GameScene;
class UIEndlessMode;
class WaveEnemySpawnScript;

class EndlessModeCtrl : public engine::Component {
    ENGINE_COMPONENT(EndlessModeCtrl)
public:
    static void Describe(engine::Describer& d);

    float waveTime = 180.f;  // seconds a wave may last
    std::vector<engine::Ref<WaveEnemySpawnScript>> allWaves;
    std::vector<engine::Ref<engine::Transform>> luckyBoxPoints;
    std::shared_ptr<engine::AudioClip> waveComplete;
    std::shared_ptr<engine::AudioClip> waveStart;
    float accountDelay = 1.5f;   // from a cleared wave to its result
    float luckyBoxDelay = 5.f;   // from a wave's start to the lucky-box draw
    float firstWaveDelay = 2.f;  // before the first wave's banner
    int spawnIndex = 0;          // index in allWaves of the running wave's spawner
    int spawnedWaves = 0;        // waves cleared and continued; the running wave is spawnedWaves + 1
    float countTime = 0.f;       // seconds left in the running wave
    bool startSpawn = false;     // a wave is running
    engine::Ref<UIEndlessMode> uiModeInfo;
    float luckyBoxProbability = 0.f;
    engine::Ref<engine::GameObject> luckyBox;
    int waveEnemyNum = 0;

    void Start() override;
    void Update() override;

    // Starts the next wave (the overlay's count calls it at START).
    void DoStartSpawnEnemy();
    // Bound to every wave spawner of allWaves.
    void OnWaveComplete(engine::GameObject* obj);
    void OnEnemyDie();
    engine::Routine ShowAccount(float delay);
    // Opens the wave result; a wave's second result is refused.
    void ShowPage(bool isWin);
    void OnAccountNextBtnPressed();
    // The battle's endless revive: the wave gets its full time again and the player revives.
    void DoRevive();
    // The revive offer ran out: the run is lost.
    void Fail();
    void CreateLuckyBox();
    void ClearLuckyBox();
    engine::Routine DoLuckyBoxLogic();
    void SetTimeToUI(int seconds);

    // The spawners that can run a wave (allWaves without its missing entries).
    std::vector<WaveEnemySpawnScript*> UsableWaves() const;
    // True once the running (or last) wave has opened its result.
    bool resultShown() const { return resultShown_; }

private:
    engine::Routine SetUp();
    GameScene* Scene() const;
    UIEndlessMode* Overlay() const { return uiModeInfo.get(); }

    bool resultShown_ = false;     // this wave's result has opened
    bool accountPending_ = false;  // a clear waits for its result
    bool noWavesLogged_ = false;
    int luckyDraw_ = 0;  // bumped to cancel a pending lucky-box draw
};

}  // namespace Rotmarch
