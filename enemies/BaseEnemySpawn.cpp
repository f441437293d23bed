/*
 * Turns spawn records into live enemies. SpawnEnemy settles the type, the battle and the pose,
 * then MakeEnemy picks the enemy kind, takes an object from the type's pool, binds the two and
 * enters the enemy in the scene's map under its object name. A record that fails a check is logged
 * and gives null. The order matters, because everything an enemy is given ahead of Init must be
 * set before that call.
 */
#include "enemies/BaseEnemySpawn.h"

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/PhysicsLayer.h"
#include "core/ZombieMath.h"
#include "enemies/Boomer.h"
#include "enemies/Enemy.h"
#include "enemies/LevelTarget.h"
#include "enemies/Zombie_1.h"
#include "enemies/Zombie_2.h"
#include "enemies/Zombie_Boomer.h"
#include "enemies/Zombie_Throw.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Str.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(BaseEnemySpawn)

void BaseEnemySpawnInfo::Describe(engine::Describer& d) {
    d.Field("trans", &BaseEnemySpawnInfo::trans);
    d.Field("type", &BaseEnemySpawnInfo::type);
    d.Field("startAniID", &BaseEnemySpawnInfo::startAniID);
    d.Field("angeryBloodPercent", &BaseEnemySpawnInfo::angeryBloodPercent);
    d.Field("angeryProbability", &BaseEnemySpawnInfo::angeryProbability);
}

BaseEnemySpawnInfo::BaseEnemySpawnInfo(engine::Transform* t, const std::string& name, int aniID,
                                       float bloodPercent, float probability) {
    // Shares Reset with reused records, so both get their type from the name in the same way.
    Reset(t, name, aniID, bloodPercent, probability);
}

void BaseEnemySpawnInfo::Reset(engine::Transform* t, const std::string& name, int aniID, float bloodPercent,
                               float probability) {
    trans = t;
    type = Enemy::GetEnemyTypeByName(name);
    startAniID = aniID;
    angeryBloodPercent = bloodPercent;
    angeryProbability = probability;
}

void BaseEnemySpawn::Describe(engine::Describer& d) {
    // The two callbacks are not described as fields, so they have to be attached in code.
    engine::Component::Describe(d);
}

// Many types share one class; the object learns its exact type only when MakeEnemy calls
// SetEnemyType, so a new type needs a case here even if it behaves like an existing one.
std::shared_ptr<Enemy> BaseEnemySpawn::GetEnemy(EnemyType type) {
    switch (type) {
        case EnemyType::ZOMBIE_1:
        case EnemyType::ZOMBIE_4:
        case EnemyType::ZOMBIE_5:
        case EnemyType::ZOMBIE_6:
        case EnemyType::E_NORMAL_1:
        case EnemyType::E_NORMAL_2:
        case EnemyType::E_NORMAL_3:
        case EnemyType::E_NORMAL_4:
        case EnemyType::E_NORMAL_5:
        case EnemyType::E_NV:
        case EnemyType::E_PAPA:
        case EnemyType::E_GUNZI:
        case EnemyType::E_DOG:
            return std::make_shared<Zombie_1>();
        case EnemyType::ZOMBIE_2:
        case EnemyType::ZOMBIE_3:
            return std::make_shared<Zombie_2>();
        case EnemyType::ZOMBIE_BOOMER:
            return std::make_shared<Boomer>();
        case EnemyType::E_ZIBAO:
            return std::make_shared<Zombie_Boomer>();
        case EnemyType::E_THROW:
            return std::make_shared<Zombie_Throw>();
        default:
            // E_NORMAL also ends here, which is why SpawnEnemy replaces it with a concrete type
            // first.
            return nullptr;
    }
}

// The type is passed apart from the record because SpawnEnemy may already have replaced the
// record's E_NORMAL.
void BaseEnemySpawn::LogSkipped(const BaseEnemySpawnInfo& info, EnemyType type, const char* why) const {
    // May be null, since a missing transform is itself one of the reasons logged; the place is
    // then left out.
    const engine::Transform* at = info.trans.get();
    engine::Debug::LogError(engine::Str(
        "Enemy spawner '", gameObject() ? gameObject()->name() : std::string("?"), "': spawn record of type ",
        static_cast<int>(type), " skipped: ", why, at ? " (at '" + at->name() + "')" : std::string()));
}

std::shared_ptr<Enemy> BaseEnemySpawn::SpawnEnemy(const BaseEnemySpawnInfo& info, EnemyState* state,
                                                  int waveCount) {
    EnemyType type = info.type;
    // E_NORMAL stands for one of E_NORMAL_1..E_NORMAL_5.
    if (type == EnemyType::E_NORMAL) type = static_cast<EnemyType>(13 + engine::Random::Range(1, 6));
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    if (!scene) {
        LogSkipped(info, type, "no battle is running");
        return nullptr;
    }
    engine::Transform* pose = info.trans.get();
    if (!pose) {
        LogSkipped(info, type, "the record has no spawn transform");
        return nullptr;
    }
    // The id is requested only after the scene and pose checks, so a record refused above asks for
    // none.
    return MakeEnemy(type, pose, scene->GetNextEnemyID(), state, info, waveCount);
}

std::shared_ptr<Enemy> BaseEnemySpawn::MakeEnemy(EnemyType type, engine::Transform* pose, int enemyId,
                                                 EnemyState* state, const BaseEnemySpawnInfo& info,
                                                 int waveCount,
                                                 const std::function<void(Enemy&)>& beforeInit) {
    // Callers must make sure that a battle is running and that pose is not null; SpawnEnemy checks
    // both.
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    // The kind is chosen before an object leaves the pool, so a type without a kind takes none.
    std::shared_ptr<Enemy> enemy = GetEnemy(type);
    if (!enemy) {
        LogSkipped(info, type, "the type has no enemy kind");
        return nullptr;
    }
    ObjectPool* pool = scene->GetEnemyPool(type);
    engine::GameObject* obj = pool ? pool->CreateObject(pose->position(), pose->rotation()) : nullptr;
    if (!obj) {
        LogSkipped(info, type, "the level has no enemy pool for it");
        return nullptr;
    }
    // The name doubles as the key in the scene's enemy map: id 12 gives "E_12", so ids must not
    // repeat among registered enemies.
    obj->SetName(engine::Str("E_", enemyId));
    obj->SetLayer(PhysicsLayer::ENEMY);

    EnemyTarget* target = nullptr;
    if (scene->GetLevelTarget() == LevelTarget::DEFEND) target = scene->GetDefendModeEnemyTarget();
    // Covers the other level modes and also a defend level that has no target to offer.
    if (!target) target = scene->GetPlayer();
    enemy->SetTarget(target);
    enemy->SetEnemyType(type);
    enemy->SetEndlessModeWaveCount(waveCount);
    if (beforeInit) beforeInit(*enemy);
    enemy->Init(obj, state, info.startAniID, info.angeryBloodPercent, info.angeryProbability);
    enemy->SetName(obj->name());
    // Shares ownership with the returned pointer, so the enemy lives on if the caller drops it; an
    // entry with the same name would be replaced.
    scene->GetEnemies()[obj->name()] = enemy;
    return enemy;
}

// Types 0 and 1 go by position once the group is large enough, otherwise by a roll: for eType 0
// and spawnNum 10, indexes 4 and 9 are elite, while with spawnNum 3 each index has a 5 percent
// chance. The other types ignore spawnNum and index.
bool BaseEnemySpawn::EliteSpawn(int eType, int spawnNum, int index) {
    switch (eType) {
        case 0:
            return spawnNum >= 5 ? index % 5 == 4 : ZombieMath::Math::RandomRate(5);
        case 1:
            return spawnNum >= 4 ? index % 4 == 3 : ZombieMath::Math::RandomRate(10);
        case 2:
            // Below level 21 the answer is false without a roll.
            return GameApp::GetInstance().GetGameState().LevelNum >= 21 && ZombieMath::Math::RandomRate(50);
        case 3:
            return GameApp::GetInstance().GetGameState().LevelNum >= 16 && ZombieMath::Math::RandomRate(30);
        case 4:
            return ZombieMath::Math::RandomRate(10);
        case 5:
            return ZombieMath::Math::RandomRate(15);
        default:
            return false;
    }
}

}  // namespace Rotmarch
