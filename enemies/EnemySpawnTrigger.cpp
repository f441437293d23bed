/*
 * Runs a timed spawn sequence and reports when it is over. StartSpawn launches a routine that
 * walks enemySpawns, and allSpawned is set after its last step. OnEnemyDieCallBack takes names out
 * of enemys and, once that flag is set and the map is empty, calls ReportAllDead. DoCreateEnemy is
 * the entry that also stores a callback for that moment.
 */
#include "enemies/EnemySpawnTrigger.h"

#include <utility>

#include "battle/GameScene.h"
#include "core/GameApp.h"
#include "enemies/BaseEnemySpawn.h"
#include "enemies/MissionMgr.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(EnemySpawnTrigger)

void EnemySpawn::Describe(engine::Describer& d) {
    d.Field("type", &EnemySpawn::type);
    d.Field("from", &EnemySpawn::from);
    d.Field("count", &EnemySpawn::count);
    d.Field("delay", &EnemySpawn::delay);
}

void EnemySpawnTrigger::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("id", &EnemySpawnTrigger::id);
    d.Field("limit", &EnemySpawnTrigger::limit);
    d.Field("delay", &EnemySpawnTrigger::delay);
    d.Field("relatedGrave", &EnemySpawnTrigger::relatedGrave);
    d.Field("relatedDoors", &EnemySpawnTrigger::relatedDoors);
    d.Field("enemySpawns", &EnemySpawnTrigger::enemySpawns);
    d.Field("waveStartTrigger", &EnemySpawnTrigger::waveStartTrigger);
    d.Field("waveEndTrigger", &EnemySpawnTrigger::waveEndTrigger);
}

void EnemySpawnTrigger::DoCreateEnemy(NoneParamDelegate callback) {
    // Stored before the routine starts, replacing any callback from an earlier start.
    enemyAllDie = std::move(callback);
    StartSpawn();
}

void EnemySpawnTrigger::StartSpawn() {
    StartRoutine(SpawnRoutine());
}

// Each co_await hands control back to the engine, so the sequence spreads over many frames. With
// delay 1 and two entries of count 3 and delay 2, the spawn steps fall at about 3.0, 3.3, 3.6,
// 5.9, 6.2 and 6.5 seconds, unless the limit holds them back.
engine::Routine EnemySpawnTrigger::SpawnRoutine() {
    gameScene = GameApp::GetInstance().GetGameScene();
    player = gameScene ? gameScene->GetPlayer() : nullptr;
    for (const auto& obj : waveStartTrigger)
        if (obj) obj->SetActive(true);
    co_await engine::WaitForSeconds(delay);
    for (const EnemySpawn& entry : enemySpawns) {
        co_await engine::WaitForSeconds(entry.delay);
        for (int i = 0; i < entry.count; ++i) {
            while (static_cast<int>(enemys.size()) > limit) co_await engine::NextFrame{};
            SpawnEscortEnemy(entry.type, entry.from, entry.count, i);
            // The pause also follows the last step of an entry, so it adds to the next entry's
            // delay.
            co_await engine::WaitForSeconds(0.3f);
        }
    }
    allSpawned = true;
}

void EnemySpawnTrigger::SpawnEscortEnemy(EnemyType, SpawnFromType, int, int) {
    // The escort missions create their enemies elsewhere; this step places none.
}

void EnemySpawnTrigger::OnEnemyDieCallBack(const std::string& name) {
    // Erasing an unknown name is harmless; the test below still runs.
    enemys.erase(name);
    // An empty map alone is not the end, since more entries may still be waiting on their delays.
    if (!allSpawned || !enemys.empty()) return;
    ReportAllDead();
}

void EnemySpawnTrigger::ReportAllDead() {
    for (const auto& obj : waveEndTrigger)
        if (obj) obj->SetActive(false);
    // Without a mission manager only this step is skipped; the callback is still raised.
    if (MissionMgr* missions = MissionMgr::Existing()) missions->SetEnemySpawnOver(id);
    InvokeCallback(enemyAllDie);
}

bool EnemySpawnTrigger::EliteSpawn(int eType, int spawnNum, int index) {
    return BaseEnemySpawn::EliteSpawn(eType, spawnNum, index);
}

}  // namespace Rotmarch
