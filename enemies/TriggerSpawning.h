#pragma once
// The older way of filling a level with enemies: spawn points that make enemies of one type, a
// proximity trigger that fires its points when the player comes near and refills them while few of
// its enemies are left, an arena trigger that runs endless shuffled waves over its points, and an
// arena trigger meant to be driven by a configuration of waves and rounds.
#include <array>
#include <vector>

#include "core/EnemyType.h"
#include "enemies/BaseEnemySpawn.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Rotmarch {

class GameScene;
class Player;
class TriggerScript;

class EnemySpawnScript : public BaseEnemySpawn {
    ENGINE_COMPONENT(EnemySpawnScript)
public:
    static void Describe(engine::Describer& d);

    EnemyType enemyType = EnemyType::E_NORMAL_1;
    int onlySpawnFromRound = 1;
    int onlySpawnEvery = 1;  // 0: never, -1: every wave
    bool isKilled = false;
    float lastSpawnTime = 0.f;
    engine::Ref<TriggerScript> triggerBelongsto;
    bool disable = false;

    // Makes spawnNum enemies at the point; each joins the battle's registry and reports its death
    // to the owning trigger. Returns how many were made.
    int Spawn(int spawnNum);
    // One of the point's enemies died.
    void OnResetSpawnTrigger();
    // Whether the point spawns in wave waveNum.
    bool SpawnsInWave(int waveNum) const;
};

class TriggerScript : public engine::Component {
    ENGINE_COMPONENT(TriggerScript)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::Transform> triggerTransform;
    Player* player = nullptr;
    bool triggered = false;
    bool alreadyMaxSpawned = false;
    bool hasSecondarySpawns = false;
    engine::Ref<engine::Transform> SecondPosition;
    int minEnemy = 0;
    int maxSpawn = 0;
    int currentEnemyNum = 0;
    int spawnedNum = 0;
    float radius = 0.f;
    std::array<engine::Ref<EnemySpawnScript>, 5> spawns;
    std::array<engine::Ref<EnemySpawnScript>, 5> secondarySpawns;
    GameScene* gameScene = nullptr;
    float lastUpdateTime = -1000.f;

    void EnemyKilled() { --currentEnemyNum; }
    bool AlreadyMaxSpawned() const { return alreadyMaxSpawned; }
    bool Started() const { return started; }

    void Start() override;
    void Update() override;

private:
    void SpawnFrom(const std::array<engine::Ref<EnemySpawnScript>, 5>& points);
    int startFrame = -1;
    bool started = false;
};

class ArenaTriggerScript : public engine::Component {
    ENGINE_COMPONENT(ArenaTriggerScript)
public:
    static void Describe(engine::Describer& d);

    // Seconds a wave may run before it may end with a few enemies still about.
    static constexpr float kStragglerWait = 120.f;

    Player* player = nullptr;
    int waveNum = 0;
    std::vector<engine::Ref<EnemySpawnScript>> spawns;
    GameScene* gameScene = nullptr;
    float lastUpdateTime = -1000.f;
    int currentSpawnIndex = 0;
    float spawnSpeed = 2.f;
    float timeBetweenWaves = 1.f;
    float waveStartTime = 0.f;
    float waveEndTime = 0.f;

    int WaveNum() const { return waveNum; }

    void Start() override;
    void Update() override;

private:
    void Step();
    int startFrame = -1;
    bool started = false;
};

enum class SpawnFromType { Grave = 0, Door = 1 };

struct EnemyInfo {
    EnemyType EType = EnemyType::E_NONE;
    int Count = 0;
    SpawnFromType From = SpawnFromType::Grave;
};
struct Round {
    std::vector<EnemyInfo> EnemyInfos;
    float intermission = 0.f;
};
struct Wave {
    std::vector<Round> Rounds;
    float intermission = 0.f;
};
struct SpawnConfig {
    std::vector<Wave> waves;
};

class ArenaTriggerFromConfigScript : public engine::Component {
    ENGINE_COMPONENT(ArenaTriggerFromConfigScript)
public:
    static void Describe(engine::Describer& d);

    Player* player = nullptr;
    int waveNum = 0;
    GameScene* gameScene = nullptr;
    std::vector<engine::Ref<engine::Transform>> doors;
    float lastUpdateTime = -1000.f;
    int currentSpawnIndex = 0;
    float spawnSpeed = 2.f;
    float timeBetweenWaves = 1.f;
    float waveStartTime = 0.f;
    float waveEndTime = 0.f;
    int currentDoorIndex = 0;
    int doorCount = 0;
    bool levelClear = false;
    SpawnConfig spawnConfigInfo;

    void Update() override;
    // One enemy of the type: an elite a fresh copy of its template, another from the battle's pool;
    // from a grave (with a rock effect) or the next door. Null, with a line, when it cannot be made.
    engine::GameObject* CreateEnemy(EnemyType enemyType, int spawnNum, int i, SpawnFromType from,
                                    engine::Transform* grave);
    static bool EliteSpawn(EnemyType type, int spawnNum, int index);
    // The object tagged "Grave" nearest the player, or null.
    static engine::Transform* CalculateGravePosition(const engine::Transform* playerTransform);
};

}  // namespace Rotmarch
