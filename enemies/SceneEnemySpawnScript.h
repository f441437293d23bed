#pragma once
// The dormant enemies placed in a level: created one per frame at level start in the waiting state,
// woken when the player comes near or shoots them. Reports once when the last of them is dead.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "enemies/BaseEnemySpawn.h"
#include "engine/core/Routine.h"

namespace Rotmarch {

struct SceneEnemySpawnInfo : BaseEnemySpawnInfo {
    static void Describe(engine::Describer& d);

    SceneEnemySpawnInfo() = default;
    SceneEnemySpawnInfo(engine::Transform* trans, const std::string& name, int aniID, float wakeupRadius,
                        float bloodPercent, float probability);
    void Reset(engine::Transform* trans, const std::string& name, int aniID, float wakeupRadius,
               float bloodPercent, float probability);

    float wakeupRadius = 0.f;  // distance at which the dormant enemy wakes
};

class SceneEnemySpawnScript : public BaseEnemySpawn {
    ENGINE_COMPONENT(SceneEnemySpawnScript)
public:
    static void Describe(engine::Describer& d);

    std::vector<SceneEnemySpawnInfo> infos;
    std::unordered_map<std::string, std::shared_ptr<Enemy>> enemys;

    // Starts the placement pass (GameApp::CreateScene calls it once for the object "SceneEnemySpawn").
    void CreateEnemy();
    // The death callback of every placed enemy.
    void EnemyDieOverCallBack(const std::string& name);

    // True once every record has been tried (placed or skipped).
    bool allPlaced() const { return allPlaced_; }

private:
    engine::Routine PlaceEnemies();

    bool allPlaced_ = false;
    bool placing_ = false;
    bool reported_ = false;
};

}  // namespace Rotmarch
