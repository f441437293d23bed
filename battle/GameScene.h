#pragma once
// The controller of one battle: made by GameApp::CreateScene for every level scene, set up with
// the scene's build index minus one, then driven once per frame through GameApp::Loop.
//
// This is the part the start-up path needs: the level's index and name, the battle state, the
// counters reset at set-up, and the in-game screen. The player, the enemy registry, the pools
// and the result operations join it with the battle code.
#include <string>

#include "battle/PlayingState.h"
#include "engine/core/Object.h"

namespace Rotmarch {

class BaseUI;

class GameScene {
public:
    GameScene() = default;
    virtual ~GameScene() = default;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    // index: the active scene's build index minus one (the story level's id for story levels).
    void Init(int index);
    // Opens the in-game screen into uiGame.
    void InitGameUI();
    virtual void DoLogic(float deltaTime);

    int GetSceneIndex() const { return sceneIndex; }
    // The active scene's name from character 9 on ("Rotmarch_1_12" gives "1_12").
    const std::string& GetSceneName() const { return sceneName; }

    Rotmarch::PlayingState PlayingState() const { return playingState; }
    void SetPlayingState(Rotmarch::PlayingState s) { playingState = s; }
    int EnemyNum() const { return enemyNum; }
    int Killed() const { return killed; }
    void SetKilled(int k) { killed = k; }
    int EnemyID() const { return enemyID; }
    // Adds 1 to the last enemy id and returns it (the first id of a level is 1).
    int GetNextEnemyID() { return ++enemyID; }

    engine::Ref<BaseUI> uiGame;

protected:
    std::string sceneName;
    int sceneIndex = 0;
    int enemyNum = 0;
    Rotmarch::PlayingState playingState = Rotmarch::PlayingState::GamePlaying;
    int killed = 0;
    int triggerCount = 0;
    int enemyID = 0;
};

}  // namespace Rotmarch
