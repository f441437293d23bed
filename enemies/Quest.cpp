/*
 * Tracks the progress of a level objective and of the bomb spots that feed one of them. Init must
 * run first, since it fetches the scene and resets the state; DoLogic then polls the scene, and
 * GetQuestInfo turns the stored counters into text. A BombSpot runs its own small state machine,
 * and on finishing it calls back into the scene's BombQuest, which recounts the spots and opens
 * the exit stage. Distances are compared as squares, which saves the square root.
 */
#include "enemies/Quest.h"

#include <cstdio>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/GameApp.h"
#include "enemies/Enemy.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace Rotmarch {

namespace {

// On false, out is left untouched, so callers must test the result before they read it.
bool PlayerPosition(GameScene* scene, engine::vec3& out) {
    Player* player = scene ? scene->GetPlayer() : nullptr;
    engine::Transform* t = player ? player->GetTransform() : nullptr;
    if (!t) return false;
    out = t->position();
    return true;
}

float SqrDistance(engine::vec3 a, engine::vec3 b) {
    const engine::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

engine::Renderer* GlowOf(engine::GameObject* obj) {
    engine::Transform* glow = obj ? obj->transform()->Find("glow") : nullptr;
    return glow ? glow->gameObject()->GetComponent<engine::Renderer>() : nullptr;
}

}  // namespace

const char* QuestTypeName(QuestType t) {
    switch (t) {
        case QuestType::Bomb:
            return "Bomb";
        case QuestType::KillAll:
            return "KillAll";
        case QuestType::Survival:
            return "Survival";
    }
    return "";
}

void Quest::Init() {
    questCompleted = false;
    gameScene = GameApp::GetInstance().GetGameScene();
}

void KillAllQuest::Init() {
    Quest::Init();
    questType = QuestType::KillAll;
}

void KillAllQuest::DoLogic() {
    if (!gameScene) return;
    enemyLeft = gameScene->EnemyNum();
    // A level without proximity triggers has nothing more to spawn.
    const bool spawnedOut = gameScene->QuestTriggerCount() == 0 || gameScene->TriggersAllMaxSpawned();
    // An empty scene is not enough: triggers that can still spawn would bring new enemies after
    // the quest was won.
    if (enemyLeft == 0 && spawnedOut) questCompleted = true;
}

std::string KillAllQuest::GetQuestInfo() {
    if (questCompleted) return "Mission Complete";
    return "Mission: Kill Them All  " + (enemyLeft <= 9 ? std::to_string(enemyLeft) : std::string("???"));
}

void BombQuest::Init() {
    Quest::Init();
    questType = QuestType::Bomb;
    engine::GameObject* exit = engine::GameObject::Find("Exit");
    hasExit = exit != nullptr;
    if (exit) {
        exitPosition = exit->transform()->position();
        exitGlowRenderer = GlowOf(exit);
        if (exitGlowRenderer) exitGlowRenderer->SetEnabled(false);
    } else {
        engine::Debug::LogError("BombQuest: the scene \"" + engine::SceneManager::activeSceneName() +
                                "\" has no object \"Exit\"; the quest cannot be finished");
    }
    // The total is taken once, here, so the scene must already hold its bomb spots when Init runs.
    bombTotal = bombLeft = gameScene ? static_cast<int>(gameScene->GetBombSpots().size()) : 0;
}

void BombQuest::DoLogic() {
    if (!bombCompleted || !hasExit) return;
    engine::vec3 pos;
    // The height difference counts too. With radius 2 the limit is 4, so a player 1.9 away (3.61)
    // finishes the quest.
    if (PlayerPosition(gameScene, pos) && SqrDistance(pos, exitPosition) < radius * radius)
        questCompleted = true;
}

// Recounts the spots instead of subtracting one per call, so an extra call does no harm. With 3
// spots and 2 installed, bombLeft is 1 and the text ends in "1/3": bombs left, not bombs planted.
void BombQuest::CheckAllBombComplete() {
    int installed = 0;
    if (gameScene)
        for (const auto& spot : gameScene->GetBombSpots())
            if (spot->GetSpotState() == BombSpotState::Installed) ++installed;
    bombLeft = bombTotal - installed;
    if (bombLeft == 0) {
        bombCompleted = true;
        if (exitGlowRenderer) exitGlowRenderer->SetEnabled(true);
    }
}

std::string BombQuest::GetQuestInfo() {
    if (questCompleted) return "Mission Complete";
    if (bombCompleted) return "Mission: Bomb Complete, Get to The Exit!";
    return std::string("Mission: ") + QuestTypeName(questType) + " " + std::to_string(bombLeft) + "/" +
           std::to_string(bombTotal);
}

void SurvivalQuest::Init() {
    Quest::Init();
    questType = QuestType::Survival;
    startedTime = engine::Time::time();
}

void SurvivalQuest::DoLogic() {
    // The time shown is the time survived so far.
    timeSurvive = static_cast<int>(engine::Time::time() - startedTime);
}

std::string SurvivalQuest::GetQuestInfo() {
    char buf[16];
    // Minutes are not folded into hours: 125 seconds give "02:05" and 3725 give "62:05".
    std::snprintf(buf, sizeof buf, "%02d:%02d", timeSurvive / 60, timeSurvive % 60);
    return buf;
}

BombSpot::BombSpot(engine::GameObject* spot, float radius, float installTime)
    : bombSpotObj(spot), spotRadius(radius), installTimeTakes(installTime) {}

void BombSpot::Init() {
    spotTransform = bombSpotObj ? bombSpotObj->transform() : nullptr;
    gameScene = GameApp::GetInstance().GetGameScene();
}

// False once planting has begun, so a spot in progress or finished does not offer itself again.
bool BombSpot::CheckInSpot() const {
    if (bss != BombSpotState::UnInstalled || !spotTransform) return false;
    engine::vec3 pos;
    return PlayerPosition(gameScene, pos) &&
           SqrDistance(pos, spotTransform->position()) < spotRadius * spotRadius;
}

// Does not test the player's position itself; CheckInSpot does that. Each call restarts the clock,
// so a planting that was undone begins again from zero.
void BombSpot::Install() {
    bss = BombSpotState::Installing;
    lastInstallTime = engine::Time::time();
}

float BombSpot::GetInstallingProgress() const {
    // An instant spot is done as soon as it is started.
    if (installTimeTakes <= 0.f) return 1.f;
    // Has meaning after Install has set the clock: 2 seconds into a 5 second planting give 0.4.
    // The value is not clamped and can pass 1 before DoLogic next runs.
    return (engine::Time::time() - lastInstallTime) / installTimeTakes;
}

void BombSpot::SetGlow(bool on) {
    if (engine::Renderer* glow = GlowOf(bombSpotObj.get())) glow->SetEnabled(on);
}

void BombSpot::DoLogic() {
    if (bss != BombSpotState::Installing) return;
    if (installTimeTakes <= 0.f || engine::Time::time() - lastInstallTime > installTimeTakes) {
        // The state must change before CheckAllBombComplete runs, because the recount reads it and
        // would otherwise miss this spot.
        bss = BombSpotState::Installed;
        SetGlow(true);
        // The cast gives null when the level has no quest or one of another type; the spot is then
        // installed without reporting.
        if (auto* bomb = dynamic_cast<BombQuest*>(gameScene ? gameScene->GetQuest() : nullptr))
            bomb->CheckAllBombComplete();
        return;
    }
    if (!gameScene || !spotTransform) return;
    for (const auto& [name, enemy] : gameScene->GetEnemies()) {
        // Dead enemies can still be in the list and must not interrupt the planting.
        if (!enemy || enemy->GetState() == Enemy::DEAD_STATE) continue;
        // Reached only while time remains, so an enemy arriving in the very step that completes
        // the planting cannot undo it.
        if (SqrDistance(enemy->GetPosition(), spotTransform->position()) < spotRadius * spotRadius) {
            bss = BombSpotState::UnInstalled;
            return;
        }
    }
}

}  // namespace Rotmarch
