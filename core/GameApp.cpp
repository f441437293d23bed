#include "core/GameApp.h"

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/DynamicData.h"
#include "core/GameHooks.h"
#include "core/GameScript.h"
#include "core/QualityManager.h"
#include "core/ResourceConfigScript.h"
#include "core/Singleton.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Str.h"
#include "engine/ui/RectTransform.h"
#include "screens/FadeAnimationScript.h"

namespace Rotmarch {
namespace {
std::unique_ptr<GameApp>& Slot() {
    static std::unique_ptr<GameApp> app;
    return app;
}

RunTotals CurrentRunTotals() {
    RunTotals run;
    if (DynamicData* data = DynamicData::Instance()) {
        run.totalKillNum = data->totalKillNum;
        run.totalHeadShotNum = data->totalHeadShotNum;
        run.teachFinished = data->teachFinished;
    }
    return run;
}
}  // namespace

GameApp& GameApp::GetInstance() {
    auto& app = Slot();
    if (!app) {
        app.reset(new GameApp());
        app->PreviousOrientation = DeviceOrientation::Portrait;
    }
    return *app;
}

void GameApp::ResetProcess() {
    Slot().reset();
    SingletonRegistry::ResetAll();
    QualityManager::isLow = false;
}

GameApp::GameApp()
    : gameConfig(std::make_unique<GameConfig>()), gameState(std::make_unique<GameState>(*gameConfig)) {
    GameStateLinks& links = gameState->links;
    links.cashSpent = [](int amount) { GameHooks::cashSpent()(amount); };
    links.diamondsSpent = [](int amount) { GameHooks::diamondsSpent()(amount); };
    links.resetTeachFinished = [] {
        if (DynamicData* data = DynamicData::Instance()) data->teachFinished = false;
    };
    links.gameMode = [] {
        DynamicData* data = DynamicData::Instance();
        return data ? data->gameMode() : GameMode::NORMAL;
    };
    links.save = [this] { Save(); };
}

GameApp::~GameApp() = default;

bool GameApp::StartUp() {
    if (startedUp_) return configLoaded;
    startedUp_ = true;
    GameHooks::timeMgrInit()();
    GameHooks::loadDailyTaskRecorder()();
    GameHooks::achievementInit()();
    if (!InitConfigDataAndGameRecorder()) return false;
    // Written on every first start, also right after a load.
    Save();
    return true;
}

bool GameApp::InitConfigDataAndGameRecorder() {
    // Scenes of an older layout carry their own "ResourceConfig" and set up nothing here.
    if (engine::GameObject::Find("ResourceConfig")) return true;
    Init();
    if (!configLoaded) {
        StopStartUp("Start-up stopped: the game configuration did not load (" + gameConfig->loadError() +
                    ")");
        return false;
    }
    if (Load()) return true;
    gameState->InitWeapons();
    Save();
    return true;
}

void GameApp::StopStartUp(const std::string& line) {
    engine::Debug::LogError(line);
    if (startUpError_.empty()) startUpError_ = line;
    // Nothing can be played without the data: the program closes instead of running on.
    engine::Engine::Quit();
}

void GameApp::Init() {
    if (isInit) return;
    isInit = true;
    LoadResource();
    if (!LoadConfig()) return;  // nothing below can work without the configuration
    GameHooks::signResetData()();
    InitGameState();
}

void GameApp::LoadResource() {
    resourceConfig = ResourceConfigScript::Instance();
}

bool GameApp::LoadConfig() {
    if (!gameConfig->monsterConfTable().empty()) return configLoaded = true;
    configLoaded = gameConfig->LoadFromXML();
    return configLoaded;
}

void GameApp::InitGameState() {
    gameState->Init();
    gameState->InitLevelData();
}

bool GameApp::Save() {
    if (!configLoaded) return false;
    RunTotals run = CurrentRunTotals();
    if (teachSkipped_) run.teachFinished = false;
    return saveFile.Save(*gameState, run);
}

bool GameApp::Load() {
    if (!configLoaded) return false;
    RunTotals run = CurrentRunTotals();
    if (saveFile.Load(*gameState, run) != SaveFile::LoadResult::Loaded) return false;
    if (DynamicData* data = DynamicData::Instance()) {
        data->totalKillNum = run.totalKillNum;
        data->totalHeadShotNum = run.totalHeadShotNum;
        data->teachFinished = run.teachFinished;
    }
    return true;
}

// A level entered without the menu (started directly, e.g. with --scene) has no choice of mode and
// level behind it: it plays as the level its name gives ("Rotmarch_1_<id>"), in the mode of the
// id's range as the level select picks it (reward 1001.., endless 2000.., defend 3000..); another
// scene (the test level) plays as level 1 with the tutorial behind it.
void GameApp::PrepareDirectStart() {
    DynamicData* data = DynamicData::Instance();
    if (!data || data->isInit) return;
    data->SetGameMode(GameMode::NORMAL);
    const std::string name = engine::SceneManager::activeSceneName();
    const std::string prefix = "Rotmarch_1_";
    int level = 0;
    if (name.rfind(prefix, 0) == 0 && name.size() > prefix.size() && name.size() < prefix.size() + 5) {
        for (size_t i = prefix.size(); i < name.size(); ++i) {
            if (name[i] < '0' || name[i] > '9') {
                level = 0;
                break;
            }
            level = level * 10 + (name[i] - '0');
        }
    }
    // The tutorial belongs to level 1: another level started directly skips it without marking it
    // done (it would otherwise give walking back in the end, also in a defend level).
    if (level != 1 && !data->teachFinished) {
        teachSkipped_ = true;
        data->teachFinished = true;
    }
    if (level > 0) {
        data->SelectLevel = level;
        if (level >= 3000)
            data->SetGameMode(GameMode::DEFEND);
        else if (level >= 2000)
            data->SetGameMode(GameMode::ENDLESS);
        else if (level > 1000)
            data->SetGameMode(GameMode::REWARD);
        return;
    }
    data->SelectLevel = 1;
}

std::string GameApp::LevelDataProblem() const {
    if (const int n = engine::SceneManager::activeSceneLoadProblems())
        return engine::Str("the scene was read with ", n, " problem(s)");
    // Every battle pools every enemy kind of the registry: a kind read in part (its template, or
    // a controller or clip it names) would walk into any level half made.
    if (ResourceConfigScript* res = resourceConfig ? resourceConfig.get() : ResourceConfigScript::Instance())
        for (const auto& tpl : res->enemy)
            if (const int n = engine::Resources::TemplateProblems(tpl))
                return engine::Str("the enemy template \"", tpl.name(), "\" was read with ", n,
                                   " problem(s)");
    DynamicData* data = DynamicData::Instance();
    if (data && data->gameMode() == GameMode::ENDLESS && !gameState->recordTables.arenaRewardInGameLoaded())
        return "the record table ArenaRewardInGame (the rewards after each wave) did not load";
    return {};
}

void GameApp::CreateScene() {
    engine::GameObject* entry = engine::GameObject::Find("GameApp");
    script = entry ? entry->GetComponent<GameScript>() : nullptr;
    PrepareDirectStart();
    if (const std::string problem = LevelDataProblem(); !problem.empty()) {
        const std::string level = engine::SceneManager::activeSceneName();
        engine::Debug::LogError("Level \"" + level + "\" not started: " + problem + "; back to the menu");
        scene.reset();
        if (DynamicData* data = DynamicData::Instance()) data->targetScene = "Main";
        engine::SceneManager::LoadScene(engine::SceneManager::BuildIndexOf("loading") >= 0 ? "loading"
                                                                                           : "Main");
        return;
    }
    scene = std::make_unique<GameScene>();
    scene->Init(engine::SceneManager::activeSceneBuildIndex() - 1);
    scene->InitGameUI();
    // The level's own spawner, when it has one, creates its enemies now.
    if (engine::GameObject* spawn = engine::GameObject::Find("SceneEnemySpawn"))
        if (!spawn->SendMessage("CreateEnemy"))
            engine::Debug::LogError("Scene \"" + engine::SceneManager::activeSceneName() +
                                    "\": object \"SceneEnemySpawn\" has no component with CreateEnemy");
}

void GameApp::Loop(float deltaTime) {
    if (scene) scene->DoLogic(deltaTime);
}

void GameApp::DoChangeScene(const std::string& sceneName) {
    if (scene) scene->SetPlayingState(PlayingState::Changing);
    FadeAnimationScript* fader = FadeAnimationScript::GetInstance();
    if (!fader) {
        engine::Debug::LogWarning("DoChangeScene: no fader in this scene; loading \"" + sceneName +
                                  "\" at once");
        engine::SceneManager::LoadScene(sceneName);
        return;
    }
    fader->FadeInBlack([sceneName] { engine::SceneManager::LoadScene(sceneName); });
}

engine::GameObject* GameApp::ShowUI(const std::string& name, int zorder) {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    if (!canvas) {
        engine::Debug::LogError("ShowUI \"" + name + "\": the scene has no object \"Canvas\"");
        return nullptr;
    }
    const engine::Template tpl = engine::Resources::LoadTemplate(name);
    if (!tpl) return nullptr;  // the resource lookup has logged why
    engine::GameObject* obj = engine::Instantiate(tpl);
    if (!obj) return nullptr;
    engine::Transform* t = obj->transform();
    t->SetParent(canvas->transform());
    t->SetLocalPosition({0.f, 0.f, static_cast<float>(zorder)});
    t->SetLocalScale({1.f, 1.f, 1.f});
    if (auto* rect = obj->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition({0.f, 0.f});
        rect->SetSizeDelta({0.f, 0.f});
    }
    obj->SetName(name);
    return obj;
}

void GameApp::ShowTip(const std::string& content) {
    // At the screens' depth, drawn over them as the last one made: at z -1000 the message would lie
    // behind the screen camera, which sits about 620 canvas units in front of the canvas.
    if (engine::GameObject* tip = ShowUI("FlagTextPanel", 0)) {
        if (!tip->SendMessage("SetString", engine::Value(content)))
            engine::Debug::LogError("ShowTip: \"FlagTextPanel\" has no component with SetString");
    }
}

void GameApp::DoSetRoleHp(float percent) {
    InvokeCallback(setRoleHp, percent);
}

void GameApp::DoVideo(int page, const NoneParamDelegate& callback, const NoneParamDelegate& failCallBack) {
    (void)page;
    (void)failCallBack;
    InvokeCallback(callback);
}

void GameApp::ClearScene() {
    scene.reset();
}

void GameApp::ShowAdAndVideo(int position, const BoolParamDelagate& result) {
    (void)position;
    (void)result;
}

void GameApp::SendPageLog(bool isPage, const std::string& from, const std::string& to,
                          const std::string& mark) {
    (void)isPage;
    (void)from;
    (void)to;
    (void)mark;
}

void GameApp::SendStartGameLog() {}

void GameApp::SendGameOverLog(bool isWin, int reviveCount, float distances, int score, float gameTimeSeconds,
                              int coinCollection) {
    (void)isWin;
    (void)reviveCount;
    (void)distances;
    (void)score;
    (void)gameTimeSeconds;
    (void)coinCollection;
}

void GameApp::DoInsertPage(int page) {
    (void)page;
    insertPageResult = [](bool) {};
}

void GameApp::InitScene() {
    if (Player* player = scene ? scene->GetPlayer() : nullptr) player->SetPlayerPosition();
}

}  // namespace Rotmarch
