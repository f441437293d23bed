#include "battle/GameScene.h"

#include "core/GameApp.h"
#include "engine/core/SceneManager.h"
#include "screens/BaseUI.h"
#include "screens/UIMgr.h"
#include "screens/UIPage.h"

namespace Rotmarch {

void GameScene::Init(int index) {
    GameApp::GetInstance().DebugInfo.clear();
    sceneIndex = index;
    // Level scenes are "Rotmarch_" followed by the level: the prefix word and its underscore go.
    const std::string active = engine::SceneManager::activeSceneName();
    sceneName = active.size() > 9 ? active.substr(9) : std::string();
    enemyNum = 0;
    killed = 0;
    triggerCount = 0;
    enemyID = 0;
    playingState = Rotmarch::PlayingState::GamePlaying;
}

void GameScene::InitGameUI() {
    if (UIMgr* mgr = UIMgr::Instance()) uiGame = mgr->ShowUI(UIPage::UIInGame, {});
}

void GameScene::DoLogic(float deltaTime) {
    (void)deltaTime;
}

}  // namespace Rotmarch
