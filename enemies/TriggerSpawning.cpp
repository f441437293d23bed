/*
 * Decides when and where enemies enter a level. EnemySpawnScript makes enemies at one point and
 * passes their deaths on to the trigger that owns it, if there is one. TriggerScript fires when
 * the player comes near and then sends reinforcements as its enemies fall, while
 * ArenaTriggerScript walks a shuffled list of points in endless waves. Both set themselves up in
 * their first Update after the start frame, then act at timed intervals.
 * ArenaTriggerFromConfigScript builds single enemy objects at a door or grave.
 */
#include "enemies/TriggerSpawning.h"

#include <algorithm>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/Algorithem.h"
#include "core/GameApp.h"
#include "core/ObjectPool.h"
#include "core/PhysicsLayer.h"
#include "core/ResourceConfigScript.h"
#include "enemies/Enemy.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Str.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(EnemySpawnScript)
ENGINE_REGISTER_COMPONENT(TriggerScript)
ENGINE_REGISTER_COMPONENT(ArenaTriggerScript)
ENGINE_REGISTER_COMPONENT(ArenaTriggerFromConfigScript)

namespace {
GameScene* Scene() {
    return GameApp::GetInstance().GetGameScene();
}
}  // namespace

// --- spawn point ---

void EnemySpawnScript::Describe(engine::Describer& d) {
    BaseEnemySpawn::Describe(d);
    d.Field("enemyType", &EnemySpawnScript::enemyType);
    d.Field("onlySpawnFromRound", &EnemySpawnScript::onlySpawnFromRound);
    d.Field("onlySpawnEvery", &EnemySpawnScript::onlySpawnEvery);
    d.Field("disable", &EnemySpawnScript::disable);
}

// Returns how many enemies were really made, which can be fewer than asked for; TriggerScript adds
// this number to its counters, so skipped enemies must not be included.
int EnemySpawnScript::Spawn(int spawnNum) {
    if (!Scene() || disable) return 0;
    int made = 0;
    for (int i = 0; i < spawnNum; ++i) {
        BaseEnemySpawnInfo info;
        info.trans = transform();
        info.type = enemyType;
        // A type the level cannot make (no template, pool or kind) is skipped with a line.
        std::shared_ptr<Enemy> enemy = SpawnEnemy(info, Enemy::COMEOUT_STATE, 0);
        if (!enemy) continue;
        ++made;
        // An enemy can outlive its spawn point, so the callback holds a Ref and tests it instead
        // of keeping a bare this.
        engine::Ref<EnemySpawnScript> self = this;
        enemy->SetDieCallBack([self](const std::string&) {
            if (self) self->OnResetSpawnTrigger();
        });
    }
    lastSpawnTime = engine::Time::time();
    return made;
}

void EnemySpawnScript::OnResetSpawnTrigger() {
    // Only points listed in a TriggerScript have an owner; points of an arena just set the flag.
    if (triggerBelongsto) triggerBelongsto->EnemyKilled();
    isKilled = true;
}

// The interval is matched against the wave number itself, not counted from the first allowed
// round. With onlySpawnFromRound 3 and onlySpawnEvery 2, wave 3 is left out and waves 4, 6 and 8
// spawn; -1 means each wave from the first allowed one.
bool EnemySpawnScript::SpawnsInWave(int waveNum) const {
    if (waveNum < onlySpawnFromRound) return false;
    if (onlySpawnEvery == -1) return true;
    if (onlySpawnEvery == 0) return false;  // never (and no division by zero)
    return waveNum % onlySpawnEvery == 0;
}

// --- proximity trigger ---

void TriggerScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("SecondPosition", &TriggerScript::SecondPosition);
    d.Field("minEnemy", &TriggerScript::minEnemy);
    d.Field("maxSpawn", &TriggerScript::maxSpawn);
    d.Field("radius", &TriggerScript::radius);
    d.Field("spawns", &TriggerScript::spawns);
    d.Field("secondarySpawns", &TriggerScript::secondarySpawns);
}

void TriggerScript::Start() {
    startFrame = static_cast<int>(engine::Time::frameCount());
}

// Makes one enemy per filled slot. currentEnemyNum is compared with minEnemy and spawnedNum with
// maxSpawn, so both must grow by what was really made.
void TriggerScript::SpawnFrom(const std::array<engine::Ref<EnemySpawnScript>, 5>& points) {
    for (const auto& p : points) {
        if (!p) continue;
        const int made = p->Spawn(1);
        currentEnemyNum += made;
        spawnedNum += made;
    }
}

void TriggerScript::Update() {
    if (!started) {
        // A frame after the start, so the battle has built its player.
        if (static_cast<int>(engine::Time::frameCount()) <= startFrame) return;
        started = true;
        triggerTransform = transform();
        triggered = false;
        // Ownership must be set before the first spawn, or early deaths would not reach this
        // trigger.
        for (const auto& p : spawns)
            if (p) p->triggerBelongsto = this;
        hasSecondarySpawns = false;
        for (const auto& p : secondarySpawns)
            if (p) {
                p->triggerBelongsto = this;
                hasSecondarySpawns = true;
            }
        alreadyMaxSpawned = false;
        gameScene = Scene();
        if (gameScene) gameScene->AddTrigger(this);
    }
    const float now = engine::Time::time();
    // The checks below run at most once a second, so the player may be inside the radius for up to
    // a second before anything spawns.
    if (now - lastUpdateTime < 1.f) return;
    lastUpdateTime = now;
    if (!gameScene) return;
    player = gameScene->GetPlayer();
    if (!triggered) {
        engine::Transform* pt = player ? player->GetTransform() : nullptr;
        if (!pt) return;
        auto near = [&](engine::vec3 c) {
            const engine::vec3 d = pt->position() - c;
            return glm::dot(d, d) < radius * radius;
        };
        // Either centre is enough; SecondPosition is optional. Firing ends this pass, so
        // reinforcements are considered a second later at the earliest.
        if (near(triggerTransform->position()) || (SecondPosition && near(SecondPosition->position()))) {
            SpawnFrom(spawns);
            triggered = true;
        }
        return;
    }
    if (alreadyMaxSpawned) return;
    // The limit is tested before a batch, not within it: with maxSpawn 10, 9 already spawned and 3
    // secondary points, the batch still runs and the total becomes 12. The first group counts
    // toward the limit as well.
    if (spawnedNum < maxSpawn && hasSecondarySpawns) {
        if (currentEnemyNum <= minEnemy) SpawnFrom(secondarySpawns);
    } else {
        // Set on a later pass than the last batch, or on the first pass after firing when there
        // are no secondary points. From then on this trigger spawns nothing.
        alreadyMaxSpawned = true;
    }
}

// --- arena trigger ---

void ArenaTriggerScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("spawns", &ArenaTriggerScript::spawns);
}

void ArenaTriggerScript::Start() {
    startFrame = static_cast<int>(engine::Time::frameCount());
}

void ArenaTriggerScript::Update() {
    if (!started) {
        if (static_cast<int>(engine::Time::frameCount()) <= startFrame) return;
        started = true;
        waveNum = 1;
        spawnSpeed = 2.f - 0.1f * static_cast<float>(waveNum);
        timeBetweenWaves = 1.f;
        gameScene = Scene();
        ZombieMath::Algorithem<engine::Ref<EnemySpawnScript>>::RandomSort(spawns);
        waveStartTime = engine::Time::time();
    }
    const float now = engine::Time::time();
    if (now - lastUpdateTime < spawnSpeed) return;
    lastUpdateTime = now;
    Step();
}

// Handles one spawn point per call, or checks for the end of the wave once the list is used up.
// Update calls it every spawnSpeed seconds, so a shorter interval also makes the wave denser.
void ArenaTriggerScript::Step() {
    const float now = engine::Time::time();
    if (currentSpawnIndex >= static_cast<int>(spawns.size())) {
        // This counts the whole scene's enemies, not just those of this trigger.
        const size_t left = gameScene ? gameScene->GetEnemies().size() : 0;
        // Up to four stragglers do not hold up the next wave forever: after kStragglerWait
        // seconds, measured from the wave's first point, it begins anyway.
        if (left == 0 || (left <= 4 && now - waveStartTime > kStragglerWait)) {
            currentSpawnIndex = 0;
            ++waveNum;
            waveEndTime = now;
            ZombieMath::Algorithem<engine::Ref<EnemySpawnScript>>::RandomSort(spawns);
            // Each wave takes 0.1 seconds off the interval: wave 1 uses 1.9, wave 10 uses 1.0, and
            // from wave 15 on it stays at 0.5.
            spawnSpeed = std::max(0.5f, 2.f - 0.1f * static_cast<float>(waveNum));
            engine::Debug::Log(engine::Str("Wave ", waveNum));
        }
        return;
    }
    // The pause is needed at short intervals: with 0.5 second steps, the step right after a wave's
    // end would otherwise spawn at once.
    if (now - waveEndTime <= timeBetweenWaves) return;
    if (currentSpawnIndex == 0) waveStartTime = now;
    EnemySpawnScript* p = spawns[static_cast<size_t>(currentSpawnIndex)].get();
    if (p && p->SpawnsInWave(waveNum)) p->Spawn(1);
    // Advances even when the point is empty or sits this wave out, so such a point costs one
    // interval without an enemy.
    ++currentSpawnIndex;
}

// --- arena trigger from a configuration ---

void ArenaTriggerFromConfigScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("doors", &ArenaTriggerFromConfigScript::doors);
    d.Field("spawnSpeed", &ArenaTriggerFromConfigScript::spawnSpeed);
}

void ArenaTriggerFromConfigScript::Update() {
    const float now = engine::Time::time();
    if (now - lastUpdateTime >= spawnSpeed) lastUpdateTime = now;
}

bool ArenaTriggerFromConfigScript::EliteSpawn(EnemyType type, int spawnNum, int index) {
    return BaseEnemySpawn::EliteSpawn(static_cast<int>(type), spawnNum, index);
}

// Settles elite or normal first, then the position, then the source: a template for an elite, the
// type's pool otherwise. Each failure is logged and gives null, so callers must test the result.
engine::GameObject* ArenaTriggerFromConfigScript::CreateEnemy(EnemyType enemyType, int spawnNum, int i,
                                                              SpawnFromType from, engine::Transform* grave) {
    GameScene* scene = gameScene ? gameScene : Scene();
    const ResourceConfigScript* r = ResourceConfigScript::Instance();
    const int t = static_cast<int>(enemyType);
    if (!scene || !r || t < 0 || t >= static_cast<int>(r->enemy.size())) {
        engine::Debug::LogError(engine::Str("ArenaTriggerFromConfigScript: cannot make enemy type ", t));
        return nullptr;
    }
    const bool elite = EliteSpawn(enemyType, spawnNum, i);
    engine::vec3 pos(0.f);
    if (from == SpawnFromType::Grave && grave) {
        // The grave's scale serves as its size: a scale of 2 by 4 in x and z spreads enemies up to
        // 1 and 2 units from its centre. The grave's rotation is not applied.
        const engine::vec3 half = grave->localScale() * 0.5f;
        pos = grave->position() + engine::vec3(engine::Random::Range(-half.x, half.x), 0.f,
                                               engine::Random::Range(-half.z, half.z));
        if (r->graveRock)
            engine::Instantiate(r->graveRock, pos - engine::vec3(0.f, 0.3f, 0.f), engine::Quat::identity);
    } else if (from == SpawnFromType::Door) {
        // doorCount may exceed the list, so the smaller number bounds the index.
        const int count = std::min<int>(doorCount, static_cast<int>(doors.size()));
        if (count <= 0) {
            engine::Debug::LogError(
                "ArenaTriggerFromConfigScript: no doors to spawn from; the enemy is not made");
            return nullptr;
        }
        // The stored index may lie past the end if fewer doors are in use than at the last call.
        currentDoorIndex = std::clamp(currentDoorIndex, 0, count - 1);
        engine::Transform* door = doors[static_cast<size_t>(currentDoorIndex)].get();
        // Doors take turns: with three, the order is 0, 1, 2, 0. Moving on before the null test
        // keeps a missing door from blocking later calls.
        currentDoorIndex = (currentDoorIndex + 1) % count;
        if (!door) {
            engine::Debug::LogError(
                "ArenaTriggerFromConfigScript: a door of the list is missing; the enemy is not made");
            return nullptr;
        }
        pos = door->position();
    }
    engine::GameObject* obj = nullptr;
    if (elite) {
        const engine::Template& tpl = r->enemy_elite[static_cast<size_t>(t)];
        if (tpl) obj = engine::Instantiate(tpl, pos, engine::Quat::identity);
    } else if (ObjectPool* pool = scene->GetEnemyPool(enemyType)) {
        obj = pool->CreateObject(pos, engine::Quat::identity);
        if (obj) obj->SetLayer(PhysicsLayer::ENEMY);
    }
    if (!obj) {
        engine::Debug::LogError(engine::Str("ArenaTriggerFromConfigScript: no ",
                                            elite ? "elite template" : "pool", " for enemy type ", t,
                                            "; the enemy is not made"));
        return nullptr;
    }
    // The number is drawn only after the object exists, so a failed attempt does not use one up.
    obj->SetName(engine::Str("E_", scene->GetNextEnemyID()));
    return obj;
}

// Gives the transform of the grave nearest to the player, or null without a player or a grave in
// range.
engine::Transform* ArenaTriggerFromConfigScript::CalculateGravePosition(
    const engine::Transform* playerTransform) {
    if (!playerTransform) return nullptr;
    engine::Transform* best = nullptr;
    // This bounds the squared distance, so a grave more than about 316 units away is not chosen.
    float bestSq = 99999.f;
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Grave")) {
        const engine::vec3 d = g->transform()->position() - playerTransform->position();
        const float sq = glm::dot(d, d);
        if (sq < bestSq) {
            bestSq = sq;
            best = g->transform();
        }
    }
    return best;
}

}  // namespace Rotmarch
