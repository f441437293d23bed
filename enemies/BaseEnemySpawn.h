#pragma once
// What every enemy spawner shares: taking an enemy object from the battle's pool, choosing the enemy
// kind for its type, binding target, wave number and first state, registering the enemy with the
// battle, and the two callbacks through which a spawner reports to the level objective.
#include <functional>
#include <memory>
#include <string>

#include "core/Delegates.h"
#include "core/EnemyType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace Rotmarch {

class Enemy;
class EnemyState;

// One spawn: where, which type, how it starts and when it may rage. Saved with its spawner.
struct BaseEnemySpawnInfo {
    static void Describe(engine::Describer& d);

    BaseEnemySpawnInfo() = default;
    // The type comes from the template name (Enemy::GetEnemyTypeByName).
    BaseEnemySpawnInfo(engine::Transform* trans, const std::string& name, int aniID, float bloodPercent,
                       float probability);
    void Reset(engine::Transform* trans, const std::string& name, int aniID, float bloodPercent,
               float probability);

    engine::Ref<engine::Transform> trans;
    EnemyType type = EnemyType::E_NONE;
    int startAniID = 0;              // the enemy's "StartID" becomes startAniID - 1
    float angeryBloodPercent = 0.f;  // rage threshold as a fraction of the hit points
    float angeryProbability = 0.f;   // rage chance when the threshold is crossed
};

class BaseEnemySpawn : public engine::Component {
    ENGINE_COMPONENT(BaseEnemySpawn)
public:
    static void Describe(engine::Describer& d);

    // Called with this spawner's own object once all its tracked enemies are dead.
    OnAllEnemyDie allEnemyDie;
    // Called on each tracked death (only the wave spawner raises it).
    NoneParamDelegate OnEnemyDie;

    // Creates, initialises and registers one enemy; null (one log line) when the record's type has no
    // pool in the level or no kind, or the record has no transform.
    virtual std::shared_ptr<Enemy> SpawnEnemy(const BaseEnemySpawnInfo& info, EnemyState* state,
                                              int waveCount);

    // A fresh enemy kind for the type; null for types that have no kind (0..5, 13, -1, 25).
    static std::shared_ptr<Enemy> GetEnemy(EnemyType type);

    // Older elite rule of the first enemy generation (nothing calls it).
    static bool EliteSpawn(int eType, int spawnNum, int index);

protected:
    // Creating an enemy once the type, the pose and the id are known; shared with the path walker,
    // whose path goes in (beforeInit) ahead of Init.
    std::shared_ptr<Enemy> MakeEnemy(EnemyType type, engine::Transform* pose, int enemyId, EnemyState* state,
                                     const BaseEnemySpawnInfo& info, int waveCount,
                                     const std::function<void(Enemy&)>& beforeInit = {});
    // Logs a record that cannot become an enemy; the spawner goes on with the next one.
    void LogSkipped(const BaseEnemySpawnInfo& info, EnemyType type, const char* why) const;
};

}  // namespace Rotmarch
