/*
 * Runs one battle. Init reads the tagged scene objects, fills the pools and binds camera and
 * player; after it, DoLogic steps the player, the registered enemies, the blood pool and the older
 * objectives, then hands the radar lists to the in-game screen. Enemies are held in a registry
 * keyed by id, which the stop, resume and revive calls walk as well. Wave spawners sit in a list
 * of their own so that a loss can pause them and a revive can resume them. InitGameUI has to run
 * before scores and buffs can be shown.
 */
#include "battle/GameScene.h"

#include <algorithm>

#include "battle/BaseCameraScript.h"
#include "battle/EnemyTarget.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "battle/TPSSimpleCameraScript.h"
#include "battle/TopWatchingCameraScript.h"
#include "core/GameApp.h"
#include "core/ResourceConfigScript.h"
#include "enemies/EndlessModeCtrl.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyState.h"
#include "enemies/LevelCtrl.h"
#include "enemies/LevelTarget.h"
#include "enemies/Quest.h"
#include "enemies/TriggerSpawning.h"
#include "enemies/WaveEnemySpawnScript.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "screens/BaseUI.h"
#include "screens/UIEndlessMode.h"
#include "screens/UIInGame.h"
#include "screens/UIMgr.h"
#include "screens/UIPage.h"

namespace Rotmarch {
namespace {

// A row of the pool table. The type also serves as index into both the pool array and the
// registry's enemy list, so its value has to fit the two.
struct EnemyPoolEntry {
    EnemyType type;
    const char* name;
    int count;
};

// The enemy kinds a level can spawn, each with a pool of its own (the boss, ZOMBIE_6, comes once).
constexpr EnemyPoolEntry kEnemyPools[] = {
    {EnemyType::E_NORMAL_1, "E_NORMAL_1", 3}, {EnemyType::E_NORMAL_2, "E_NORMAL_2", 3},
    {EnemyType::E_NORMAL_3, "E_NORMAL_3", 3}, {EnemyType::E_NORMAL_4, "E_NORMAL_4", 3},
    {EnemyType::E_NORMAL_5, "E_NORMAL_5", 3}, {EnemyType::E_NV, "E_NV", 3},
    {EnemyType::E_PAPA, "E_PAPA", 3},         {EnemyType::E_GUNZI, "E_GUNZI", 3},
    {EnemyType::E_DOG, "E_DOG", 3},           {EnemyType::E_ZIBAO, "E_ZIBAO", 3},
    {EnemyType::E_THROW, "E_Throw", 1},       {EnemyType::ZOMBIE_6, "Zombie_6", 1},
};

constexpr int kHitBloodCount = 10;
// Lifetime handed to the blood pool, the one pool DoLogic calls AutoDestruct on; the enemy pools
// are given 0.
constexpr float kHitBloodLife = 1.5f;

std::string ActiveSceneLabel() {
    return "Scene \"" + engine::SceneManager::activeSceneName() + "\"";
}

}  // namespace

GameScene::GameScene() = default;
GameScene::~GameScene() {
    // The camera rig belongs to the scene, which may outlive this battle.
    if (BaseCameraScript* rig = camera.get()) rig->ForgetBattle();
}

void GameScene::Init(int index) {
    GameApp::GetInstance().DebugInfo.clear();
    sceneIndex = index;
    // Level scenes are "Rotmarch_" followed by the level: the prefix word and its underscore go.
    const std::string active = engine::SceneManager::activeSceneName();
    // Nine characters are cut without checking what they are: "Rotmarch_Level2" gives "Level2",
    // and a name of nine characters or fewer gives an empty string.
    sceneName = active.size() > 9 ? active.substr(9) : std::string();

    // Scene data.
    triggerCount = 0;
    path.clear();
    for (engine::GameObject* p : engine::GameObject::FindGameObjectsWithTag("Path"))
        path.push_back(p->transform()->position());
    woodboxList.clear();
    for (engine::GameObject* box : engine::GameObject::FindGameObjectsWithTag("WoodBox"))
        woodboxList.emplace_back(box);

    // Pools. A level started without the menu still has the registry: it is a kept singleton.
    ResourceConfigScript* res = GameApp::GetInstance().GetResourceConfig();
    if (!res) res = ResourceConfigScript::Instance();
    if (res) {
        hitBloodObjectPool.Init("HitBlood", res->hitBlood, kHitBloodCount, kHitBloodLife);
        for (const EnemyPoolEntry& e : kEnemyPools) {
            const int i = static_cast<int>(e.type);
            enemyObjectPool[i].Init(e.name, res->enemy[i], e.count, 0.f);
        }
    } else {
        engine::Debug::LogError(ActiveSceneLabel() +
                                ": no ResourceConfigScript registry; the battle has no enemy or blood pools");
    }

    // Camera: the third-person rig unless it is missing or switched off.
    camera = nullptr;
    if (engine::GameObject* rig = engine::GameObject::Find("Main_Camera")) {
        auto* tps = rig->GetComponent<TPSSimpleCameraScript>();
        if (tps && tps->enabled())
            camera = tps;
        else
            camera = rig->GetComponent<TopWatchingCameraScript>();
        if (!camera)
            engine::Debug::LogError(ActiveSceneLabel() +
                                    ": object \"Main_Camera\" has no enabled camera script");
    } else {
        engine::Debug::LogError(ActiveSceneLabel() + ": no object \"Main_Camera\"; the battle has no camera");
    }

    // The player first: the camera's Init reads the character.
    player = std::make_shared<Player>();
    player->Init();
    if (camera) camera->Init();

    enemyList.clear();
    enemyNum = 0;
    killed = 0;
    enemyID = 0;
    // Set last, when player, camera and an empty registry are in place.
    playingState = Rotmarch::PlayingState::GamePlaying;
}

void GameScene::InitGameUI() {
    UIMgr* mgr = UIMgr::Instance();
    if (!mgr) return;
    uiGame = mgr->ShowUI(UIPage::UIInGame, {});
    // This may be the first call that looks for the LevelCtrl. The result of that search is kept,
    // so the object has to be in the scene by now.
    if (IsEndlessLevel()) uiEndless = mgr->ShowUI(UIPage::UIEndlessMode, {});
}

void GameScene::DoLogic(float deltaTime) {
    if (player) player->DoLogic(deltaTime);
    // Over a copy of the keys: an enemy may leave the registry during its own step, and one
    // added meanwhile waits for the next frame. The local handle keeps a leaving enemy alive
    // until its step has returned.
    keyScratch.clear();
    for (const auto& entry : enemyList) keyScratch.push_back(entry.first);
    for (const std::string& key : keyScratch) {
        auto it = enemyList.find(key);
        // The enemy was removed by an earlier one's step, or its entry is empty.
        if (it == enemyList.end() || !it->second) continue;
        std::shared_ptr<Enemy> enemy = it->second;
        enemy->DoLogic(deltaTime);
    }

    hitBloodObjectPool.AutoDestruct();

    // The older objectives, when the level holds one.
    if (player && !bombSpotList.empty()) player->CheckBombSpot();
    if (quest) quest->DoLogic();

    if (UIInGame* ui = GetUIInGame()) {
        ui->SetEnemyRadar(enemyInRadar);
        ui->SetBoxInRadar(boxInRadar);
        ui->SetNpcInRadar(npcInRadar);
    }
    // The lists hold what was gathered since the last pass. They are emptied even when no screen
    // took them, or they would keep growing.
    enemyInRadar.clear();
    boxInRadar.clear();
    npcInRadar.clear();
}

// The pointer is borrowed: the registry owns the enemy through a shared handle, so a caller should
// not keep it beyond the enemy's removal.
Enemy* GameScene::GetEnemyByID(const std::string& id) const {
    auto it = enemyList.find(id);
    return it == enemyList.end() ? nullptr : it->second.get();
}

// Gives null for a value outside the array. A kind inside it but without a row in kEnemyPools gets
// a pool that Init did not set up.
ObjectPool* GameScene::GetEnemyPool(EnemyType eType) {
    const int i = static_cast<int>(eType);
    if (i < 0 || i >= kEnemyPoolCount) return nullptr;
    return &enemyObjectPool[i];
}

engine::GameObject* GameScene::ShowHitBlood(engine::vec3 pos, engine::quat rotation) {
    return hitBloodObjectPool.ShowObject(pos, rotation);
}

// A spawner already in the list is not added again, so one pause or resume reaches it once.
void GameScene::RegisterWaveSpawnedScript(WaveEnemySpawnScript* spawner) {
    if (!spawner) return;
    for (const auto& s : allSpawnedWaves)
        if (s.get() == spawner) return;
    allSpawnedWaves.emplace_back(spawner);
}

void GameScene::RemoveWaveSpawnedScript(WaveEnemySpawnScript* spawner) {
    auto it =
        std::find_if(allSpawnedWaves.begin(), allSpawnedWaves.end(),
                     [spawner](const engine::Ref<WaveEnemySpawnScript>& s) { return s.get() == spawner; });
    if (it != allSpawnedWaves.end()) allSpawnedWaves.erase(it);
}

UIInGame* GameScene::GetUIInGame() const {
    return dynamic_cast<UIInGame*>(uiGame.get());
}

LevelCtrl* GameScene::GetLevelCtrl() {
    // A failed search counts as done too: a level without the object logs one error and gets null
    // from then on, without a new search on each call.
    if (!levelCtrlLookedUp) {
        levelCtrlLookedUp = true;
        engine::GameObject* obj = engine::GameObject::Find("LevelCtrl");
        if (obj) levelCtrl = obj->GetComponent<LevelCtrl>();
        if (!levelCtrl)
            engine::Debug::LogError(ActiveSceneLabel() +
                                    ": no object \"LevelCtrl\" with a LevelCtrl component");
    }
    return levelCtrl.get();
}

LevelTarget GameScene::GetLevelTarget() {
    LevelCtrl* ctrl = GetLevelCtrl();
    return ctrl ? ctrl->target : LevelTarget::NONE;
}

bool GameScene::IsEndlessLevel() {
    return GetLevelTarget() == LevelTarget::ENDLESS;
}

EnemyTarget* GameScene::GetDefendModeEnemyTarget() {
    // The interface pointer cannot tell that its object was destroyed, so the object reference
    // kept beside it is tested instead.
    if (enemyTarget && !enemyTargetObject) enemyTarget = nullptr;  // its object has gone
    if (!enemyTarget) {
        engine::GameObject* obj = engine::GameObject::Find("DefendModeTarget");
        if (!obj) return nullptr;
        // The target is known by its interface and not by a concrete component type, so the
        // components are cast one by one and the first match is cached. When nothing matches, the
        // next call searches again.
        for (const auto& c : obj->components()) {
            if (auto* t = dynamic_cast<EnemyTarget*>(c.get())) {
                enemyTarget = t;
                enemyTargetObject = obj;
                break;
            }
        }
    }
    return enemyTarget;
}

// Searched anew on each call, unlike the LevelCtrl, so an object that appears late is still found.
EndlessModeCtrl* GameScene::GetEndlessCtrl() const {
    engine::GameObject* obj = engine::GameObject::Find("EndlessModeCtrl");
    return obj ? obj->GetComponent<EndlessModeCtrl>() : nullptr;
}

UIEndlessMode* GameScene::GetUIEndless() const {
    return dynamic_cast<UIEndlessMode*>(uiEndless.get());
}

// The wave score and the buff are shown by the endless overlay, which only endless levels open.
void GameScene::AddScore(int _score) {
    // The sum is kept in all levels, though shown in endless ones alone: 30 points on top of 120
    // send 150 to the overlay.
    waveScore += _score;
    if (UIEndlessMode* ui = IsEndlessLevel() ? GetUIEndless() : nullptr) ui->SetWaveScore(waveScore);
}

void GameScene::ResetWaveScore() {
    waveScore = 0;
    if (UIEndlessMode* ui = IsEndlessLevel() ? GetUIEndless() : nullptr) ui->SetWaveScore(0);
}

void GameScene::DoPlayerBuffLogic(bool isGet) {
    // The buff is read from the player at this moment, so playerBuff has to be up to date before
    // the call.
    if (UIEndlessMode* ui = GetUIEndless(); ui && player) ui->SetBuffEnable(isGet, player->playerBuff);
}

void GameScene::OnPlayerBuffLast(float lastTime) {
    (void)lastTime;  // the player's own value is shown
    if (UIEndlessMode* ui = GetUIEndless(); ui && player) ui->SetBuffLastTime(player->BuffLastTime());
}

void GameScene::ClearPlayerBuff() {
    if (player) player->ClearBuff();
    if (UIEndlessMode* ui = GetUIEndless()) ui->SetBuffEnable(false, BuffType::NONE);
}

void GameScene::DoGameResule(bool win) {
    UIMgr* mgr = UIMgr::Instance();
    if (win) {
        if (mgr) mgr->ShowUI(UIPage::UIComplete, {});
        // A win leaves spawners and enemies running; the halt below belongs to a loss, which
        // DoRevive can undo.
        return;
    }
    if (mgr) mgr->ShowUI(UIPage::UIRevive, {});
    PauseAllSpawned();
    StopAllEnemy();
}

void GameScene::DoRevive() {
    // Revive what died. A dead player is always brought back (in a defend level too: thrown cans
    // can kill the player there); the defended person only when it lost while the player lived.
    const bool playerDead = player && (player->GetState() == Player::DEAD_STATE || player->GetHp() <= 0.f);
    // Takes the target already cached and makes no search of its own.
    EnemyTarget* defended = enemyTarget && enemyTargetObject ? enemyTarget : nullptr;
    if (!defended && IsEndlessLevel()) {
        // The endless loop's revive restores the wave time and the player.
        if (EndlessModeRevive)
            EndlessModeRevive();
        else if (playerDead)
            player->DoRevive();
    } else if (defended && !playerDead) {
        defended->DoRevive();
    } else if (player) {
        // Reached when the player died beside a defended person, who is then left as it is, and
        // also in plain levels, where the player is revived without a test of its state.
        player->DoRevive();
    }
    // Lifts the halt made by DoGameResult, after the revive so that enemies do not resume the
    // chase first.
    ResumeAllEnemy();
    ResumeAllSpawned();
}

void GameScene::ForEachRegisteredEnemy(const std::function<void(Enemy&)>& fn) {
    // Uses a key list of its own and not keyScratch: a call from inside an enemy's step would
    // otherwise rewrite the list DoLogic is walking. The copy also lets fn remove enemies from the
    // registry.
    const std::vector<std::string> keys = RegistryKeys();
    for (const std::string& key : keys) {
        auto it = enemyList.find(key);
        if (it == enemyList.end() || !it->second) continue;
        std::shared_ptr<Enemy> e = it->second;  // kept alive through fn
        fn(*e);
    }
}

void GameScene::StopAllEnemy() {
    ForEachRegisteredEnemy([](Enemy& e) {
        EnemyState* s = e.GetState();
        // Enemies in other states, such as dying or waiting, are left as they are.
        if (s == Enemy::CATCHING_STATE || s == Enemy::ATTACK_STATE) e.SetState(Enemy::STOP_STATE, true);
    });
}

void GameScene::ResumeAllEnemy() {
    ForEachRegisteredEnemy([](Enemy& e) {
        EnemyState* s = e.GetState();
        // Wider than the stop: whatever its state, an enemy that is neither dead nor waiting is
        // sent chasing, not just those that StopAllEnemy halted.
        if (s != Enemy::DEAD_STATE && s != Enemy::WAIT_STATE) e.SetState(Enemy::CATCHING_STATE, true);
    });
}

std::vector<std::string> GameScene::RegistryKeys() const {
    std::vector<std::string> keys;
    keys.reserve(enemyList.size());
    for (const auto& entry : enemyList) keys.push_back(entry.first);
    return keys;
}

void GameScene::PauseAllSpawned() {
    // Copied so that a spawner leaving the list during its pause does not upset the loop.
    const auto spawners = allSpawnedWaves;
    for (const auto& s : spawners)
        if (s) s->DoPause();
}

void GameScene::ResumeAllSpawned() {
    // A resumed spawner may finish and leave the list at once.
    const auto spawners = allSpawnedWaves;
    for (const auto& s : spawners)
        if (s) s->DoResume();
}

// The lock and the given control are stored apart, so their order does not matter. After
// SetMoveLock(true), EnablePlayer(true) still leaves movement off, and SetMoveLock(false) then
// turns it on.
void GameScene::SetMoveLock(bool locked) {
    moveLocked = locked;
    InputController* input = player ? player->InputController() : nullptr;
    if (input) input->SetEnableMoveInput(controlGiven && !moveLocked);
}

void GameScene::EnablePlayer(bool canControl) {
    // Stored before the player is tested, so that a later SetMoveLock works from the latest value.
    controlGiven = canControl;
    if (!player) return;
    if (InputController* input = player->InputController()) {
        input->SetEnableMoveInput(canControl && !moveLocked);
        // Shooting and turning ignore the move lock: a locked player can still aim and fire.
        input->SetEnableShootingInput(canControl);
        input->SetEnableTurningAround(canControl);
    }
    if (!canControl) player->SetPlayerAnimatorParamrter(false, false);
}

// --- Older objectives ---

void GameScene::SetQuest(std::unique_ptr<Quest> q) {
    // The assignment destroys the previous quest. Passing null just drops it, and DoLogic then
    // skips the quest step.
    quest = std::move(q);
    if (quest) quest->Init();
}

void GameScene::CreateBombSpots() {
    std::vector<engine::GameObject*> tagged = engine::GameObject::FindGameObjectsWithTag("BombSpot");
    if (tagged.empty()) return;
    std::vector<int> indices(tagged.size());
    for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<int>(i);
    // Three spots, or every one when the scene has fewer.
    const size_t want = std::min<size_t>(3, tagged.size());
    std::vector<bool> chosen(tagged.size(), false);
    // Draws without repeats by removing each drawn index. From {0, 1, 2, 3, 4}, a pick of 1 takes
    // spot 1 and leaves {0, 2, 3, 4}; a second pick of 1 takes spot 2. The pick has to stay below
    // the current list size.
    for (size_t n = 0; n < want; ++n) {
        const int pick = engine::Random::Range(0, static_cast<int>(indices.size()));
        chosen[static_cast<size_t>(indices[static_cast<size_t>(pick)])] = true;
        indices.erase(indices.begin() + pick);
    }
    // Walks the tagged list and not the draws, so the spots are stored in the order the search
    // returned them. Objects not drawn are destroyed, not hidden.
    for (size_t i = 0; i < tagged.size(); ++i) {
        if (!chosen[i]) {
            engine::Destroy(tagged[i]);
            continue;
        }
        tagged[i]->SetActive(true);
        auto spot = std::make_unique<BombSpot>(tagged[i], 5.f, 5.f);
        spot->Init();
        bombSpotList.push_back(std::move(spot));
    }
}

// Takes any test that tells whether a source has spawned all it will; the overload below wraps a
// scene trigger in one.
void GameScene::AddTrigger(std::function<bool()> alreadyMaxSpawned) {
    questTriggers.push_back(std::move(alreadyMaxSpawned));
}

void GameScene::AddTrigger(TriggerScript* trigger) {
    if (!trigger) return;
    // A trigger that has gone spawns nothing more.
    AddTrigger([ref = engine::Ref<TriggerScript>(trigger)] { return !ref || ref->AlreadyMaxSpawned(); });
}

bool GameScene::TriggersAllMaxSpawned() const {
    // all_of is true for an empty list, so without this line a level with no triggers would count
    // as fully spawned.
    if (questTriggers.empty()) return false;
    // An empty function counts as not finished and keeps the answer false.
    return std::all_of(questTriggers.begin(), questTriggers.end(), [](const auto& t) { return t && t(); });
}

}  // namespace Rotmarch
