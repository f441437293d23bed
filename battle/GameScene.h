#pragma once
// The controller of one battle: made by GameApp::CreateScene for every level scene, set up with
// the scene's build index minus one, then driven once per frame through GameApp::Loop.
//
// It owns the player, the registry of live enemies (keyed by object name "E_<id>"), the enemy
// pools, the hit-blood pool, the radar blips of the frame, the wave score and the battle state,
// and carries the result and revive operations that the player, the level objects and the
// screens call. Everything reaches it through GameApp::GetInstance().GetGameScene().
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/PlayingState.h"
#include "core/Delegates.h"
#include "core/EnemyType.h"
#include "core/GameMode.h"
#include "core/ObjectPool.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Rotmarch {

class BaseCameraScript;
class TriggerScript;
class BaseUI;
class BombSpot;
class EndlessModeCtrl;
class Enemy;
class EnemyTarget;
class LevelCtrl;
class Player;
class Quest;
class UIEndlessMode;
class UIInGame;
class Weapon;
class WaveEnemySpawnScript;

class GameScene {
public:
    // Enemies are shared with the spawner that made them; an enemy lives while either holds it.
    using EnemyRegistry = std::unordered_map<std::string, std::shared_ptr<Enemy>>;

    static constexpr int kEnemyPoolCount = 25;

    GameScene();
    virtual ~GameScene();
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // index: the active scene's build index minus one (the story level's id for story levels).
    // Collects the scene data, fills the pools, picks the camera, builds the player, then the
    // camera's Init; the registry and counters start empty.
    void Init(int index);
    // Opens the in-game screen into uiGame (and, in endless levels, the endless overlay into
    // uiEndless).
    void InitGameUI();
    // The player's step, each registered enemy's step, the hit-blood pool's expiry, then the
    // radar blips handed to the in-game screen and cleared.
    virtual void DoLogic(float deltaTime);

    int GetSceneIndex() const { return sceneIndex; }
    // The active scene's name from character 9 on ("Rotmarch_1_12" gives "1_12").
    const std::string& GetSceneName() const { return sceneName; }

    Rotmarch::PlayingState PlayingState() const { return playingState; }
    void SetPlayingState(Rotmarch::PlayingState s) { playingState = s; }
    int EnemyNum() const { return enemyNum; }
    // Adds n to the enemy count (a dying enemy passes -1).
    void ModifyEnemyNum(int n) { enemyNum += n; }
    int Killed() const { return killed; }
    void SetKilled(int k) { killed = k; }
    // Adds 1 to the kill count and returns it.
    int IncreaseKills() { return ++killed; }
    int EnemyID() const { return enemyID; }
    // Adds 1 to the last enemy id and returns it (the first id of a level is 1).
    int GetNextEnemyID() { return ++enemyID; }
    int EndLessTotalScore() const { return endLessTotalScore; }
    void SetEndLessTotalScore(int score) { endLessTotalScore = score; }
    // Kept for the game's callers; nothing in the battle reads them.
    Rotmarch::GameMode gameMode() const { return gameMode_; }
    void SetGameMode(Rotmarch::GameMode m) { gameMode_ = m; }

    float GetDifficultyDamageFactor() const { return difficultyDamageFactor; }
    void SetDifficultyDamageFactor(float f) { difficultyDamageFactor = f; }
    float GetDifficultyHpFactor() const { return difficultyHpFactor; }
    void SetDifficultyHpFactor(float f) { difficultyHpFactor = f; }
    float GetDifficultyCashDropFactor() const { return difficultyCashDropFactor; }
    void SetDifficultyCashDropFactor(float f) { difficultyCashDropFactor = f; }

    // --- Registry and pools ---
    // Spawners insert under the enemy's object name; weapons iterate.
    EnemyRegistry& GetEnemies() { return enemyList; }
    // The enemy registered under that object name, or null.
    Enemy* GetEnemyByID(const std::string& enemyID) const;
    // The pool for that enemy type; null for a value outside 0..24. Only 14..24 hold objects.
    ObjectPool* GetEnemyPool(EnemyType eType);
    ObjectPool& GetHitBloodPool() { return hitBloodObjectPool; }
    engine::GameObject* ShowHitBlood(engine::vec3 pos, engine::quat rotation);
    // Wave spawners that have started and not finished; a spawner is listed once.
    void RegisterWaveSpawnedScript(WaveEnemySpawnScript* spawner);
    void RemoveWaveSpawnedScript(WaveEnemySpawnScript* spawner);
    const std::vector<engine::Ref<WaveEnemySpawnScript>>& GetSpawnedWaves() const { return allSpawnedWaves; }

    // Positions of the objects tagged "Path" and the objects tagged "WoodBox", found at Init (a
    // box's entry reads null once it has blown up).
    const std::vector<engine::vec3>& GetPath() const { return path; }
    const std::vector<engine::Ref<engine::GameObject>>& GetWoodBoxes() const { return woodboxList; }

    // --- Lookups ---
    Player* GetPlayer() const { return player.get(); }
    BaseCameraScript* GetCamera() const { return camera.get(); }
    // The in-game screen when it is the real one (null while the page is a placeholder).
    UIInGame* GetUIInGame() const;
    // The LevelCtrl of the object named "LevelCtrl", looked up on the first call and kept.
    LevelCtrl* GetLevelCtrl();
    // GetLevelCtrl()->target; LevelTarget NONE (0) when the scene has no level objective.
    LevelTarget GetLevelTarget();
    // The defended person: the EnemyTarget component of the object named "DefendModeTarget",
    // looked up while none is kept. Null in levels without one.
    EnemyTarget* GetDefendModeEnemyTarget();
    // The EndlessModeCtrl of the object named "EndlessModeCtrl", looked up on every call; null in
    // levels without one.
    EndlessModeCtrl* GetEndlessCtrl() const;
    // The endless overlay when it is the real one (null outside endless levels).
    UIEndlessMode* GetUIEndless() const;

    // --- Radar: this frame's blips, x/z in the player's local frame ---
    void AddShowEnemyInRadar(engine::vec2 pos) { enemyInRadar.push_back(pos); }
    void AddShowBoxInRadar(engine::vec2 pos) { boxInRadar.push_back(pos); }
    void AddShowNpcInRadar(engine::vec2 pos) { npcInRadar.push_back(pos); }
    const std::vector<engine::vec2>& GetEnemyInRadar() const { return enemyInRadar; }
    const std::vector<engine::vec2>& GetBoxInRadar() const { return boxInRadar; }
    const std::vector<engine::vec2>& GetNpcInRadar() const { return npcInRadar; }

    // A gun this battle has given as loot; while set, no other bonus gun is chosen.
    std::shared_ptr<Weapon> BonusWeapon;

    // --- Score and buffs ---
    // Adds to the wave score; endless levels show it on the overlay.
    void AddScore(int _score);
    void ResetWaveScore();
    int GetWaveScore() const { return waveScore; }
    // Shows (isGet) or hides the player's buff on the endless overlay.
    void DoPlayerBuffLogic(bool isGet);
    // Shows the player's remaining buff time on the endless overlay (the argument is not used).
    void OnPlayerBuffLast(float lastTime);
    // Clears the player's buff and hides it on the endless overlay.
    void ClearPlayerBuff();

    // --- Result and control ---
    // win: the completion screen. Loss: the revive offer, wave spawners paused, enemies stopped.
    // Callers set PlayingState first.
    void DoGameResule(bool win);
    // Revives what died (the defended person or the player; the endless loop in endless levels),
    // then resumes enemies and spawners.
    void DoRevive();
    // Enemies that are chasing or attacking stop.
    void StopAllEnemy();
    // Every enemy that is neither dead nor waiting chases again.
    void ResumeAllEnemy();
    void PauseAllSpawned();
    void ResumeAllSpawned();
    // Move, shoot and turn input on or off; off also clears the "isMoving"/"isShooting" parameters.
    // Giving control back keeps walking off while the move lock holds.
    void EnablePlayer(bool canControl);
    // The in-game screen's lock on walking (defend levels, the tutorial's first part). Kept here
    // so that control given back after a revive or a wave does not undo it.
    void SetMoveLock(bool locked);

    // --- Older objectives: the held quest, its bomb spots and the proximity triggers it waits on ---
    Quest* GetQuest() const { return quest.get(); }
    void SetQuest(std::unique_ptr<Quest> q);
    // The objects tagged "BombSpot": up to three chosen at random become spots, the rest are removed.
    void CreateBombSpots();
    const std::vector<std::unique_ptr<BombSpot>>& GetBombSpots() const { return bombSpotList; }
    // A proximity trigger's "already spawned its maximum" report; the older spawning's triggers
    // register themselves.
    void AddTrigger(std::function<bool()> alreadyMaxSpawned);
    void AddTrigger(TriggerScript* trigger);
    int QuestTriggerCount() const { return static_cast<int>(questTriggers.size()); }
    // True when a trigger has registered and every one has spawned its maximum.
    bool TriggersAllMaxSpawned() const;
    std::unique_ptr<Quest> quest;
    std::vector<std::unique_ptr<BombSpot>> bombSpotList;
    std::vector<std::function<bool()>> questTriggers;

    // The in-game screen opened by InitGameUI.
    engine::Ref<BaseUI> uiGame;
    // The endless overlay; only opened in endless levels.
    engine::Ref<BaseUI> uiEndless;
    // The endless loop's revive; set by the endless controller.
    NoneParamDelegate EndlessModeRevive;

protected:
    bool IsEndlessLevel();
    std::vector<std::string> RegistryKeys() const;
    // fn on each registered enemy, over a copy of the keys kept locally: this can run inside an
    // enemy's own step (its hit killed the player), while DoLogic's pass is under way.
    void ForEachRegisteredEnemy(const std::function<void(Enemy&)>& fn);

    std::shared_ptr<Player> player;
    EnemyTarget* enemyTarget = nullptr;
    engine::Ref<engine::GameObject> enemyTargetObject;  // owner of enemyTarget (it may go away)
    engine::Ref<LevelCtrl> levelCtrl;
    bool levelCtrlLookedUp = false;
    engine::Ref<BaseCameraScript> camera;
    EnemyRegistry enemyList;
    std::vector<engine::Ref<engine::GameObject>> woodboxList;
    std::vector<engine::vec3> path;
    ObjectPool hitBloodObjectPool;
    std::array<ObjectPool, kEnemyPoolCount> enemyObjectPool;
    std::string sceneName;
    int sceneIndex = 0;
    int enemyNum = 0;
    Rotmarch::PlayingState playingState = Rotmarch::PlayingState::GamePlaying;
    float difficultyDamageFactor = 1.f;
    float difficultyHpFactor = 1.f;
    float difficultyCashDropFactor = 1.f;
    int killed = 0;
    int triggerCount = 0;
    int enemyID = 0;
    float spawnWoodBoxesTime = -30.f;
    int waveScore = 0;
    bool moveLocked = false;
    bool controlGiven = true;  // the last EnablePlayer
    int endLessTotalScore = 0;
    std::vector<engine::Ref<WaveEnemySpawnScript>> allSpawnedWaves;
    Rotmarch::GameMode gameMode_ = Rotmarch::GameMode::NORMAL;
    std::vector<engine::vec2> enemyInRadar;
    std::vector<engine::vec2> boxInRadar;
    std::vector<engine::vec2> npcInRadar;
    // Scratch copy of the registry's keys for the passes that let enemies leave meanwhile.
    std::vector<std::string> keyScratch;
};

}  // namespace Rotmarch
