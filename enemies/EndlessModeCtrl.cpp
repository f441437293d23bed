/*
 * Runs endless waves as a loop of callbacks: DoStartSpawnEnemy starts a spawner, the spawner
 * reports deaths and the wave's end, the result page opens, and its button raises the wave number
 * and shows the next banner. startSpawn, accountPending_ and resultShown_ together keep a wave to
 * one result, and starting a wave resets them. The callbacks hold a Ref to this component and test
 * it before each call, because the objects that keep them may outlive it.
 */
#include "enemies/EndlessModeCtrl.h"

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/GameApp.h"
#include "core/ResourceConfigScript.h"
#include "core/SoundManager.h"
#include "enemies/LuckyBox.h"
#include "enemies/WaveEnemySpawnScript.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Str.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "screens/UIEndlessAccount.h"
#include "screens/UIEndlessMode.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(EndlessModeCtrl)

namespace {

constexpr float kSetUpWait = 0.1f;
// Used as an upper bound that is not drawn, so the draw gives 0 to 4; it relies on these kinds
// being the first values of BuffType.
constexpr int kBuffKinds = 5;  // DOUBLE_DAMAGE .. INFINITE_BULLET

void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clip);
}

}  // namespace

void EndlessModeCtrl::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("waveTime", &EndlessModeCtrl::waveTime);
    d.Field("allWaves", &EndlessModeCtrl::allWaves);
    d.Field("luckyBoxPoints", &EndlessModeCtrl::luckyBoxPoints);
    d.Field("waveComplete", &EndlessModeCtrl::waveComplete);
    d.Field("waveStart", &EndlessModeCtrl::waveStart);
    d.Field("accountDelay", &EndlessModeCtrl::accountDelay);
    d.Field("luckyBoxDelay", &EndlessModeCtrl::luckyBoxDelay);
    d.Field("firstWaveDelay", &EndlessModeCtrl::firstWaveDelay);
    d.Method("DoStartSpawnEnemy", &EndlessModeCtrl::DoStartSpawnEnemy);
    d.Method("Fail", &EndlessModeCtrl::Fail);
}

GameScene* EndlessModeCtrl::Scene() const {
    return GameApp::GetInstance().GetGameScene();
}

// Built anew at each call, so entries that have gone missing drop out. Use the raw pointers at
// once and do not keep them across a co_await. Positions in this list can differ from those in
// allWaves.
std::vector<WaveEnemySpawnScript*> EndlessModeCtrl::UsableWaves() const {
    std::vector<WaveEnemySpawnScript*> out;
    for (const auto& w : allWaves)
        if (w) out.push_back(w.get());
    return out;
}

void EndlessModeCtrl::Start() {
    StartRoutine(SetUp());
}

engine::Routine EndlessModeCtrl::SetUp() {
    co_await engine::WaitForSeconds(kSetUpWait);
    if (GameScene* scene = Scene()) {
        // Null when the battle's overlay is of another type; for that reason each use of Overlay()
        // is tested.
        uiModeInfo = dynamic_cast<UIEndlessMode*>(scene->uiEndless.get());
        if (UIEndlessMode* ui = Overlay()) ui->SetSceneCtrl(this);
        engine::Ref<EndlessModeCtrl> self(this);
        scene->EndlessModeRevive = [self] {
            if (self) self->DoRevive();
        };
    }
    co_await engine::WaitForSeconds(firstWaveDelay);
    if (UsableWaves().empty()) {
        // Nothing to start: no banner, so no count asks for a wave.
        DoStartSpawnEnemy();
        co_return;
    }
    if (UIEndlessMode* ui = Overlay()) ui->DoTipInAnimation(spawnedWaves + 1);
    engine::Ref<EndlessModeCtrl> self(this);
    // Bound once for the whole run. The callbacks must be in place before the first CreateEnemy,
    // or the deaths and the end of that wave would go unnoticed.
    for (WaveEnemySpawnScript* w : UsableWaves()) {
        w->allEnemyDie = [self](engine::GameObject* obj) {
            if (self) self->OnWaveComplete(obj);
        };
        w->OnEnemyDie = [self] {
            if (self) self->OnEnemyDie();
        };
    }
}

void EndlessModeCtrl::DoStartSpawnEnemy() {
    const std::vector<WaveEnemySpawnScript*> waves = UsableWaves();
    if (waves.empty()) {
        if (!noWavesLogged_)
            engine::Debug::LogError(engine::Str("EndlessModeCtrl on '", gameObject()->Path(),
                                                "': no wave spawners in allWaves; no wave is started"));
        noWavesLogged_ = true;
        return;
    }
    WaveEnemySpawnScript* spawner = waves[engine::Random::Range(0, static_cast<int>(waves.size()))];
    // Translates the pick back to its place in allWaves: with {A, missing, B}, pick 1 of the
    // usable list is B and spawnIndex becomes 2. A spawner listed twice gets its last index.
    for (size_t i = 0; i < allWaves.size(); ++i)
        if (allWaves[i].get() == spawner) spawnIndex = static_cast<int>(i);

    // The wave is running before its spawner starts: a spawner with nothing to spawn reports its
    // end at once, inside CreateEnemy.
    resultShown_ = false;
    accountPending_ = false;
    startSpawn = true;
    countTime = waveTime;
    // Set before CreateEnemy, since OnEnemyDie counts down from it.
    waveEnemyNum = static_cast<int>(spawner->infos.size());
    if (UIEndlessMode* ui = Overlay()) {
        ui->SetEnemyNum(waveEnemyNum);
        ui->SetCountTime(static_cast<int>(countTime));
    }
    StartRoutine(DoLuckyBoxLogic());
    spawner->DoReset();
    // Waves are numbered from 1 for the spawner, while spawnedWaves starts at 0.
    spawner->CreateEnemy(spawnedWaves + 1);
}

void EndlessModeCtrl::Update() {
    // A wave that ran out stays at 0 and returns here, so the time-out is reported once until
    // DoRevive refills the time.
    if (!startSpawn || countTime <= 0.f) return;
    GameScene* scene = Scene();
    // The clock stands still in every other playing state, for example while a revive is on offer.
    if (!scene || scene->PlayingState() != PlayingState::GamePlaying) return;
    countTime -= engine::Time::deltaTime();
    if (countTime <= 0.f) {
        countTime = 0.f;
        scene->SetPlayingState(PlayingState::GameLose);
        scene->DoGameResule(false);
    }
    if (UIEndlessMode* ui = Overlay()) ui->SetCountTime(static_cast<int>(countTime));
}

void EndlessModeCtrl::OnEnemyDie() {
    // Feeds only the display: the wave ends through allEnemyDie, not when this number reaches 0.
    --waveEnemyNum;
    if (UIEndlessMode* ui = Overlay()) ui->SetEnemyNum(waveEnemyNum);
}

void EndlessModeCtrl::OnWaveComplete(engine::GameObject* obj) {
    (void)obj;
    // One clear per wave; a report after the wave's result has opened changes nothing.
    if (!startSpawn || resultShown_ || accountPending_) return;
    // Stops the countdown at once, so that the wave cannot time out during accountDelay.
    startSpawn = false;
    PlaySound(waveComplete);
    accountPending_ = true;
    StartRoutine(ShowAccount(accountDelay));
}

engine::Routine EndlessModeCtrl::ShowAccount(float delay) {
    co_await engine::WaitForSeconds(delay);
    // A death meanwhile opened the revive offer: the offer answers first. A revive brings the
    // clear's result; an offer that runs out has opened the lost result instead.
    co_await engine::WaitUntil([this] {
        GameScene* scene = Scene();
        return resultShown_ || !scene || scene->PlayingState() == PlayingState::GamePlaying;
    });
    accountPending_ = false;
    // Tested again because Fail may have opened the lost result during the waits.
    if (!resultShown_) ShowPage(true);
}

void EndlessModeCtrl::ShowPage(bool isWin) {
    if (resultShown_) {
        engine::Debug::LogWarning(engine::Str("EndlessModeCtrl: wave ", spawnedWaves + 1,
                                              " already has its result; a second one (",
                                              isWin ? "won" : "lost", ") is not opened"));
        return;
    }
    resultShown_ = true;
    GameScene* scene = Scene();
    const int waveScore = scene ? scene->GetWaveScore() : 0;
    // The number of waves cleared: in the third wave spawnedWaves is 2, so a clear reports 3 and a
    // loss reports 2.
    const int wave = isWin ? spawnedWaves + 1 : spawnedWaves;
    UIMgr* mgr = UIMgr::Instance();
    BaseUI* page = mgr ? mgr->ShowUI(UIPage::UIEndlessAccount, {isWin ? 1 : 0, waveScore, wave}) : nullptr;
    if (auto* account = dynamic_cast<UIEndlessAccount*>(page)) {
        engine::Ref<EndlessModeCtrl> self(this);
        account->SetAccountResultBtnCallback([self] {
            if (self) self->OnAccountNextBtnPressed();
        });
    }
    if (UIEndlessMode* ui = Overlay()) ui->HideCountTime();
    ClearLuckyBox();
}

void EndlessModeCtrl::OnAccountNextBtnPressed() {
    // The running wave's number moves on only here. The next wave does not start yet; it waits for
    // the call to DoStartSpawnEnemy.
    ++spawnedWaves;
    if (UIEndlessMode* ui = Overlay()) ui->DoTipInAnimation(spawnedWaves + 1);
    PlaySound(waveStart);
}

void EndlessModeCtrl::DoRevive() {
    // A wave lost by time has countTime 0, at which Update does nothing; without the refill the
    // revived wave would have no time limit.
    countTime = waveTime;
    if (GameScene* scene = Scene())
        if (Player* player = scene->GetPlayer()) player->DoRevive();
}

void EndlessModeCtrl::Fail() {
    ShowPage(false);
}

void EndlessModeCtrl::CreateLuckyBox() {
    if (luckyBoxPoints.empty()) return;
    engine::Transform* point =
        luckyBoxPoints[engine::Random::Range(0, static_cast<int>(luckyBoxPoints.size()))].get();
    ResourceConfigScript* registry = ResourceConfigScript::Instance();
    if (!point || !registry || !registry->itemLuckyBox) {
        engine::Debug::LogError(engine::Str(
            "EndlessModeCtrl on '", gameObject()->Path(),
            "': ", point ? "the registry has no itemLuckyBox template" : "a lucky-box point is missing",
            "; no lucky box is placed"));
        return;
    }
    engine::GameObject* box =
        engine::Instantiate(registry->itemLuckyBox, point->position(), point->rotation(), point);
    if (!box) return;
    luckyBox = box;
    if (LuckyBox* lucky = box->GetComponent<LuckyBox>())
        lucky->bType = static_cast<BuffType>(engine::Random::Range(0, kBuffKinds));
    else
        engine::Debug::LogError("EndlessModeCtrl: the lucky-box template has no LuckyBox component");
    // The next draw adds 0.1 and so has no chance; the ones after it have 0.1, then 0.2, until
    // another box is placed.
    luckyBoxProbability = -0.1f;
    if (UIEndlessMode* ui = Overlay()) ui->DoTipLuckyBox();
}

void EndlessModeCtrl::ClearLuckyBox() {
    // A draw still waiting belongs to the wave that has just ended: it is dropped too.
    ++luckyDraw_;
    if (engine::GameObject* box = luckyBox.get()) engine::DestroyImmediate(box);
    luckyBox = nullptr;
}

engine::Routine EndlessModeCtrl::DoLuckyBoxLogic() {
    // A ticket for this draw. If it takes 3 and the wave ends during the wait, ClearLuckyBox
    // raises luckyDraw_ to 4 and the draw gives up. The startSpawn test also stops a draw after a
    // clear whose result has not opened yet.
    const int draw = ++luckyDraw_;
    co_await engine::WaitForSeconds(luckyBoxDelay);
    // The wave ended (or a newer wave took over) before its draw: no box, no change of chance.
    if (draw != luckyDraw_ || !startSpawn || resultShown_) co_return;
    // The first wave has no chance and the second a chance of 1; later draws add 0.1 to whatever
    // the last one left.
    if (spawnedWaves == 0)
        luckyBoxProbability = 0.f;
    else if (spawnedWaves == 1)
        luckyBoxProbability = 1.f;
    else
        luckyBoxProbability += 0.1f;
    if (engine::Random::value() < luckyBoxProbability) CreateLuckyBox();
}

void EndlessModeCtrl::SetTimeToUI(int seconds) {
    if (UIEndlessMode* ui = Overlay()) ui->SetCountTime(seconds);
}

}  // namespace Rotmarch
