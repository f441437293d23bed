/*
 * Runs a wave as a chain of steps: each waits out its record's delay, spawns that record and
 * starts the next step. The chain stops at a break, a pause or the end of the list; the last
 * tracked death, a resume or a new lap picks it up again. Living enemies are kept in a map by name
 * that the death callback empties, and once it is empty after the last record the wave ends or the
 * list starts over. To run a finished wave again, call DoReset before CreateEnemy, which leaves
 * the record index and allSpawned as they are.
 */
#include "enemies/WaveEnemySpawnScript.h"

#include "battle/GameScene.h"
#include "core/GameApp.h"
#include "core/SoundManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemySpawnCollider.h"
#include "enemies/EnemyStates.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Str.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(WaveEnemySpawnScript)

void WaveEnemySpawnInfo::Describe(engine::Describer& d) {
    BaseEnemySpawnInfo::Describe(d);
    d.Field("IsSpecial", &WaveEnemySpawnInfo::IsSpecial);
    d.Field("delay", &WaveEnemySpawnInfo::delay);
    d.Field("isBreak", &WaveEnemySpawnInfo::isBreak);
    d.Field("aniStr", &WaveEnemySpawnInfo::aniStr);
    d.Field("addSpawn", &WaveEnemySpawnInfo::addSpawn);
    d.Field("pathPoints", &WaveEnemySpawnInfo::pathPoints);
    d.Field("endAniName", &WaveEnemySpawnInfo::endAniName);
    d.Field("speed", &WaveEnemySpawnInfo::speed);
}

WaveEnemySpawnInfo::WaveEnemySpawnInfo(engine::Transform* t, const std::string& name, int aniID,
                                       bool isSpecial, float bloodPercent, float probability)
    : BaseEnemySpawnInfo(t, name, aniID, bloodPercent, probability), IsSpecial(isSpecial) {}

void SceneObjectState::Describe(engine::Describer& d) {
    d.Field("obj", &SceneObjectState::obj);
    d.Field("mode", &SceneObjectState::mode);
    d.Field("aniName", &SceneObjectState::aniName);
    d.Field("clip", &SceneObjectState::clip);
}

void WaveEnemySpawnScript::Describe(engine::Describer& d) {
    BaseEnemySpawn::Describe(d);
    d.Field("startEffect", &WaveEnemySpawnScript::startEffect);
    d.Field("infos", &WaveEnemySpawnScript::infos);
    d.Field("_colliderScript", &WaveEnemySpawnScript::_colliderScript);
    d.Field("waveStart", &WaveEnemySpawnScript::waveStart);
    d.Field("waveEnd", &WaveEnemySpawnScript::waveEnd);
    d.Field("recycleSpawn", &WaveEnemySpawnScript::recycleSpawn);
    d.Method("CreateEnemy", &WaveEnemySpawnScript::CreateEnemy);
    d.Method("DoReset", &WaveEnemySpawnScript::DoReset);
    d.Method("DoPause", &WaveEnemySpawnScript::DoPause);
    d.Method("DoResume", &WaveEnemySpawnScript::DoResume);
}

void WaveEnemySpawnScript::Awake() {
    if (EnemySpawnCollider* trigger = _colliderScript.get()) trigger->SetEnemySpawnScript(this);
}

void WaveEnemySpawnScript::OnDisable() {
    // Routines stop with the object; a step cut off here is started again by the next resume.
    if (stepRunning_) {
        // The routine that would clear this flag is gone; left set, it would make StartSpawnStep
        // return at once from then on.
        stepRunning_ = false;
        heldBack_ = true;
    }
}

void WaveEnemySpawnScript::CreateEnemy(int endlessWaveCount) {
    endlessModeWaveCount = endlessWaveCount;
    // Lets WaveOver report once more for this run.
    waveOver_ = false;
    lapSpawned_ = 0;
    for (const SceneObjectState& s : waveStart) ChangeObject(s);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(startEffect);
    // Registered before the empty-list check, so that the WaveOver call there has an entry to
    // remove.
    if (GameScene* scene = GameApp::GetInstance().GetGameScene()) scene->RegisterWaveSpawnedScript(this);
    if (infos.empty()) {
        engine::Debug::LogWarning(
            engine::Str("Wave spawner '", gameObject()->name(), "' has no spawn records"));
        allSpawned = true;
        if (!recycleSpawn) WaveOver();
        return;
    }
    StartSpawnStep();
}

// Leaves the tracked enemies, the lap count, the pause and a step already waiting untouched. Such
// a step reads the index only after its delay, so it then spawns record 0.
void WaveEnemySpawnScript::DoReset() {
    isBreak = false;
    allSpawned = false;
    spawnIndex = 0;
    heldBack_ = false;
}

void WaveEnemySpawnScript::DoPause() {
    engine::Debug::Log("DoPause");
    isPause = true;
}

void WaveEnemySpawnScript::DoResume() {
    engine::Debug::Log("DoResume");
    isPause = false;
    // Only a step that the pause held back starts again: a step still waiting goes on by itself
    // and a break goes on until its enemies are dead.
    if (!heldBack_) return;
    heldBack_ = false;
    if (!allSpawned) StartSpawnStep();
}

void WaveEnemySpawnScript::StartSpawnStep() {
    if (stepRunning_) return;  // one chain of steps at a time
    if (spawnIndex < 0 || spawnIndex >= static_cast<int>(infos.size())) return;
    // The pause is checked only between steps. Paused during the delay of record 2, the wave still
    // spawns record 2, moves the index to 3 and is held here; DoResume then starts record 3.
    if (isPause) {
        heldBack_ = true;
        return;
    }
    stepRunning_ = true;
    StartRoutine(SpawnStep());
}

engine::Routine WaveEnemySpawnScript::SpawnStep() {
    co_await engine::WaitForSeconds(infos[spawnIndex].delay);
    // Cleared before SpawnCurrent, which starts the next step itself and would be refused while
    // the flag is set.
    stepRunning_ = false;
    SpawnCurrent();
}

void WaveEnemySpawnScript::SpawnCurrent() {
    // A reset or a changed list while waiting: nothing left to read.
    if (spawnIndex < 0 || spawnIndex >= static_cast<int>(infos.size())) return;
    // A copy, so that the record stays valid should the list change while the spawn runs.
    const WaveEnemySpawnInfo r = infos[spawnIndex];
    std::shared_ptr<Enemy> enemy = r.startAniID == 4
                                       ? SpawnPathWalker(r, endlessModeWaveCount)
                                       : SpawnEnemy(r, Enemy::COMEOUT_STATE, endlessModeWaveCount);
    if (enemy) {
        ++lapSpawned_;
        // Health grows by its base amount each lap: an enemy with 100 hp gets 100 on lap 0, 200 on
        // lap 1 and 300 on lap 2.
        if (recycleSpawn) enemy->hp = enemy->MaxHp = static_cast<float>(recycleLap + 1) * enemy->hp;
        engine::Ref<WaveEnemySpawnScript> self(this);
        // The callback holds a Ref and tests it, because the enemy may outlive this spawner.
        enemy->SetDieCallBack([self](const std::string& name) {
            if (self) self->EnemyDieOverCallBack(name);
        });
        // The name is the key in both maps, so two living enemies of a wave must not share one.
        enemys[enemy->Name()] = enemy;
        if (r.IsSpecial) addtionEnemySpawn[enemy->Name()] = r.addSpawn;
    }
    isBreak = r.isBreak;
    ++spawnIndex;
    if (spawnIndex == static_cast<int>(infos.size())) {
        allSpawned = true;
        // Everything tracked already dead (or nothing could be spawned): no death will end the wave.
        if (enemys.empty()) AllTrackedDead();
        return;
    }
    // A break with nothing alive to wait for is over at once.
    if (isBreak && enemys.empty()) isBreak = false;
    // On a break the chain ends here with the index already on the next record; the death that
    // empties enemys starts it again.
    if (!isBreak) StartSpawnStep();  // held back while paused
}

std::shared_ptr<Enemy> WaveEnemySpawnScript::SpawnPathWalker(const WaveEnemySpawnInfo& r, int waveCount) {
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    engine::Transform* first = r.pathPoints.empty() ? nullptr : r.pathPoints[0].get();
    EnemyType type = r.type;
    // Drawn before the checks below, so that a skipped record is logged with the type actually
    // picked.
    if (type == EnemyType::E_NORMAL) type = static_cast<EnemyType>(13 + engine::Random::Range(1, 6));
    if (!scene || !first) {
        LogSkipped(r, type, scene ? "a walk-in record without path points" : "no battle is running");
        return nullptr;
    }
    std::vector<engine::Transform*> path;
    for (const auto& p : r.pathPoints) {
        if (!p) {
            LogSkipped(r, type, "a path point is missing");
            return nullptr;
        }
        path.push_back(p.get());
    }
    // The path and its end state go in before Init: the walking state's first step runs inside it.
    return MakeEnemy(type, first, scene->GetNextEnemyID(), Enemy::PATHWALK_STATE, r, waveCount,
                     [&path, &r](Enemy& e) {
                         e.SetPathPoint(path, std::make_unique<PathEndState>(r.endAniName, r.speed));
                     });
}

void WaveEnemySpawnScript::EnemyDieOverCallBack(const std::string& name) {
    auto it = enemys.find(name);
    if (it == enemys.end()) return;  // not one of this wave's (or already reported)
    // Listeners are called while the dead enemy is still in enemys; it is erased only afterwards.
    InvokeCallback(OnEnemyDie);
    enemys.erase(it);
    auto extra = addtionEnemySpawn.find(name);
    if (extra != addtionEnemySpawn.end()) {
        // The routine takes the list by value and so keeps its own copy across its waits, although
        // the map entry is erased on the next line.
        StartRoutine(CreateAddtionEnemy(extra->second));
        addtionEnemySpawn.erase(extra);
    }
    // Only the death that empties the map moves the wave on. With three alive at a break, the
    // first two deaths return here and the third starts the next step. If neither case below
    // applies, the chain is still waiting or held back and goes on without help.
    if (!enemys.empty()) return;
    if (allSpawned) {
        AllTrackedDead();
    } else if (isBreak) {
        isBreak = false;  // the break is over
        StartSpawnStep();
    }
}

void WaveEnemySpawnScript::AllTrackedDead() {
    if (!recycleSpawn) {
        WaveOver();
        return;
    }
    if (lapSpawned_ == 0) {
        // A lap that could spawn nothing would repeat forever.
        engine::Debug::LogError(engine::Str("Wave spawner '", gameObject()->name(),
                                            "': a whole lap spawned no enemy; recycling stops"));
        return;
    }
    // Like DoReset, but the lap count goes up, which toughens the enemies SpawnCurrent makes next.
    // The new lap starts through StartSpawnStep, so a pause holds it back too.
    isBreak = false;
    allSpawned = false;
    spawnIndex = 0;
    ++recycleLap;
    lapSpawned_ = 0;
    StartSpawnStep();
}

void WaveEnemySpawnScript::WaveOver() {
    if (waveOver_) return;
    // Set before the callback, so that a listener that leads back here cannot cause a second
    // report.
    waveOver_ = true;
    for (const SceneObjectState& s : waveEnd) ChangeObject(s);
    InvokeCallback(allEnemyDie, gameObject());
    if (GameScene* scene = GameApp::GetInstance().GetGameScene()) scene->RemoveWaveSpawnedScript(this);
}

engine::Routine WaveEnemySpawnScript::CreateAddtionEnemy(std::vector<BaseEnemySpawnInfo> list) {
    for (const BaseEnemySpawnInfo& info : list) {
        // One extra enemy per frame, starting the frame after the death, spreads the cost of
        // making them.
        co_await engine::NextFrame{};
        SpawnEnemy(info, Enemy::COMEOUT_STATE, 0);  // untracked: it does not hold up the wave
    }
}

void WaveEnemySpawnScript::ChangeObject(const SceneObjectState& s) {
    engine::GameObject* obj = s.obj.get();
    if (!obj) return;
    if (s.mode == SetMode::ActiveMode) {
        // A toggle, not a fixed state: an active object listed in both waveStart and waveEnd goes
        // off at the start and on again at the end.
        obj->SetActive(!obj->activeSelf());
        return;
    }
    if (auto* anim = obj->GetComponent<engine::Animation>()) anim->Play(s.aniName, engine::WrapMode::Once);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(s.clip);
}

}  // namespace Rotmarch
