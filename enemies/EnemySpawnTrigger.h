#pragma once
// Spawner of the scripted escort missions: started by a scripted person arriving at a path point or
// by its trigger volume (EnemyTrigger). Its per-enemy spawn step creates nothing; the last tracked
// death after everything is spawned is reported to the mission chain.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Delegates.h"
#include "core/EnemyType.h"
#include "core/SpawnConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Rotmarch {

class Enemy;
class GameScene;
class Player;

// One entry of an escort trigger.
struct EnemySpawn {
    static void Describe(engine::Describer& d);

    EnemyType type = EnemyType::E_NONE;
    SpawnFromType from = SpawnFromType::Grave;
    int count = 0;
    float delay = 0.f;
};

class EnemySpawnTrigger : public engine::Component {
    ENGINE_COMPONENT(EnemySpawnTrigger)
public:
    static void Describe(engine::Describer& d);

    int id = 0;
    int limit = 6;  // most enemies alive at once
    float delay = 0.f;
    engine::Ref<engine::Transform> relatedGrave;               // not read
    std::vector<engine::Ref<engine::Transform>> relatedDoors;  // editor markers only
    std::vector<EnemySpawn> enemySpawns;
    std::vector<engine::Ref<engine::GameObject>> waveStartTrigger;
    std::vector<engine::Ref<engine::GameObject>> waveEndTrigger;
    Player* player = nullptr;
    GameScene* gameScene = nullptr;
    std::unordered_map<std::string, std::shared_ptr<Enemy>> enemys;
    int curDoorIndex = 0;  // not read
    bool allSpawned = false;
    NoneParamDelegate enemyAllDie;

    void DoCreateEnemy(NoneParamDelegate callback);
    // The spawn routine; EnemyTrigger starts it directly.
    void StartSpawn();
    void OnEnemyDieCallBack(const std::string& name);
    // The per-enemy spawn step of the escort missions: creates nothing.
    void SpawnEscortEnemy(EnemyType type, SpawnFromType from, int count, int index);
    static bool EliteSpawn(int eType, int spawnNum, int index);

private:
    engine::Routine SpawnRoutine();
    // The waves' end: the end objects off, the mission chain told, the callback raised.
    void ReportAllDead();
};

}  // namespace Rotmarch
