#pragma once
// The application object: one per process, made on first use and never destroyed. It owns the
// configuration, the progress model and the battle scene of the current level scene, and runs
// the start-up steps that the two scene entry components (SceneControl, GameScript) call.
#include <memory>
#include <string>

#include "core/Delegates.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/SaveFile.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Rotmarch {

class GameScene;
class GameScript;
class ResourceConfigScript;

enum class DeviceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    FaceUp = 5,
    FaceDown = 6,
};

class GameApp {
public:
    static GameApp& GetInstance();
    // Drops the application object and the managers' class-wide state, as a new process would
    // start (the next test; nothing in the game calls it).
    static void ResetProcess();

    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The start-up of the first scene of a process, the menu's or a level's entered directly: the
    // cool-downs, the daily tasks, the achievements, then InitConfigDataAndGameRecorder and a save.
    // Once per process (a second call only answers); false when the configuration did not load.
    bool StartUp();
    // The menu's loading step: the configuration and progress model once, then the save file
    // (or, with none, the starting weapons, saved). False when the configuration did not load:
    // start-up stops there and nothing is saved.
    bool InitConfigDataAndGameRecorder();
    // Once per process: the registry, the configuration, the sign-in reset and the progress model.
    void Init();
    void LoadResource();
    // Reads the configuration when it is still empty; false when it could not be read.
    bool LoadConfig();
    void InitGameState();
    bool Save();
    // True when the save file was read into the progress; false on a first start or a rejected file.
    bool Load();

    // The level scene's battle: a new GameScene set up with the build index minus one. A level
    // whose data did not load whole is not played: one line says why, and the menu is loaded.
    void CreateScene();
    // Why the active level cannot be played on the data as loaded; empty when it can.
    std::string LevelDataProblem() const;
    void Loop(float deltaTime);
    // Fades to black, then loads the scene directly (no loading scene in between).
    void DoChangeScene(const std::string& sceneName);

    GameState& GetGameState() { return *gameState; }
    GameConfig& GetGameConfig() { return *gameConfig; }
    GameScene* GetGameScene() const { return scene.get(); }
    ResourceConfigScript* GetResourceConfig() const { return resourceConfig.get(); }

    // A template under "Canvas" at z = zorder, named after it; null (one log line) when either is missing.
    engine::GameObject* ShowUI(const std::string& name, int zorder);
    // The "FlagTextPanel" tip at z = -1000, its text set through SetString.
    void ShowTip(const std::string& content);
    void DoSetRoleHp(float percent);
    // The last step of a granted rewarded video (the advert manager has shown it): the callback
    // runs at once; failCallBack never runs.
    void DoVideo(int page, const NoneParamDelegate& callback, const NoneParamDelegate& failCallBack);
    void ClearScene();

    // Hooks of an advert and analytics service this game does not have: they do nothing (and
    // ShowAdAndVideo never calls back).
    void ShowAdAndVideo(int position, const BoolParamDelagate& result);
    void SendPageLog(bool isPage, const std::string& from, const std::string& to, const std::string& mark);
    void SendStartGameLog();
    void SendGameOverLog(bool isWin, int reviveCount, float distances, int score, float gameTimeSeconds,
                         int coinCollection);
    // Only keeps an empty result callback.
    void DoInsertPage(int page);
    // Puts the battle's player at its start position.
    void InitScene();

    bool isConfigLoaded() const { return configLoaded; }
    // The start-up stopped (the configuration did not load): the reason has been logged, the
    // engine has been asked to quit, and the program ends with an error after showing it.
    bool startUpStopped() const { return !startUpError_.empty(); }
    const std::string& startUpError() const { return startUpError_; }

    // Fields, in the design's order.
    engine::Ref<ResourceConfigScript> resourceConfig;
    std::unique_ptr<GameConfig> gameConfig;
    std::unique_ptr<GameState> gameState;
    std::unique_ptr<GameScene> scene;
    engine::Ref<GameScript> script;
    FloatParamDelegate setRoleHp;
    bool isInit = false;
    DeviceOrientation PreviousOrientation = DeviceOrientation::Unknown;
    std::string DebugInfo;

private:
    GameApp();

    // A level entered directly plays as the story level its name gives.
    void PrepareDirectStart();

    // Logs the line, keeps it for the program's message and asks the engine to quit.
    void StopStartUp(const std::string& line);

    bool configLoaded = false;
    bool startedUp_ = false;
    std::string startUpError_;
    BoolParamDelagate insertPageResult;
    // The test level skipped a tutorial the player has not finished: the save keeps it unfinished.
    bool teachSkipped_ = false;
    SaveFile saveFile;
};

}  // namespace Rotmarch
