/*
 * Places a level's waiting enemies one per frame and reports once when they are all dead.
 * CreateEnemy starts the PlaceEnemies routine, which fills the enemys map; each death callback
 * removes an entry. Deaths can happen while placement is still running, so both the routine's end
 * and the callback test for an empty map, and reported_ keeps the two from reporting twice.
 */
#include "enemies/SceneEnemySpawnScript.h"

#include "enemies/Enemy.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Str.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(SceneEnemySpawnScript)

void SceneEnemySpawnInfo::Describe(engine::Describer& d) {
    BaseEnemySpawnInfo::Describe(d);
    d.Field("wakeupRadius", &SceneEnemySpawnInfo::wakeupRadius);
}

SceneEnemySpawnInfo::SceneEnemySpawnInfo(engine::Transform* t, const std::string& name, int aniID,
                                         float radius, float bloodPercent, float probability) {
    Reset(t, name, aniID, radius, bloodPercent, probability);
}

void SceneEnemySpawnInfo::Reset(engine::Transform* t, const std::string& name, int aniID, float radius,
                                float bloodPercent, float probability) {
    BaseEnemySpawnInfo::Reset(t, name, aniID, bloodPercent, probability);
    wakeupRadius = radius;
}

void SceneEnemySpawnScript::Describe(engine::Describer& d) {
    BaseEnemySpawn::Describe(d);
    d.Field("infos", &SceneEnemySpawnScript::infos);
    d.Method("CreateEnemy", &SceneEnemySpawnScript::CreateEnemy);
}

void SceneEnemySpawnScript::CreateEnemy() {
    // One placement pass per level.
    if (placing_ || allPlaced_) return;
    placing_ = true;
    StartRoutine(PlaceEnemies());
}

engine::Routine SceneEnemySpawnScript::PlaceEnemies() {
    co_await engine::NextFrame{};
    engine::Ref<SceneEnemySpawnScript> self(this);
    for (size_t i = 0; i < infos.size(); ++i) {
        if (i > 0) co_await engine::NextFrame{};
        // Taken anew after each wait; a reference held across frames would dangle if infos were
        // resized meanwhile.
        const SceneEnemySpawnInfo& info = infos[i];
        std::shared_ptr<Enemy> enemy = SpawnEnemy(info, Enemy::WAIT_STATE, 0);
        if (!enemy) continue;  // logged by SpawnEnemy
        // After Init: the waiting state's first step never wakes it.
        enemy->SetWakeUpRange(info.wakeupRadius);
        // The callback can outlive this component, so it holds a Ref and tests it before use.
        enemy->SetDieCallBack([self](const std::string& name) {
            if (self) self->EnemyDieOverCallBack(name);
        });
        // The key must equal the name the death callback passes, or the entry would stay and block
        // the report.
        enemys[enemy->Name()] = enemy;
        engine::Debug::Log(engine::Str("Create Enemy : ", enemys.size()));
    }
    placing_ = false;
    allPlaced_ = true;
    // Everything placed may already be dead (or every record was skipped): report now.
    if (!infos.empty() && enemys.empty() && !reported_) {
        reported_ = true;
        InvokeCallback(allEnemyDie, gameObject());
    }
}

void SceneEnemySpawnScript::EnemyDieOverCallBack(const std::string& name) {
    enemys.erase(name);
    engine::Debug::Log(engine::Str("Remove Enemy : ", enemys.size()));
    // Records still waiting to be placed: not all dead yet.
    if (!enemys.empty() || !allPlaced_ || reported_) return;
    reported_ = true;
    InvokeCallback(allEnemyDie, gameObject());
}

}  // namespace Rotmarch
