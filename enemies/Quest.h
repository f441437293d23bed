#pragma once
// The older level objectives the battle can hold beside LevelCtrl: kill every enemy, plant bombs
// at spots and reach the exit, or survive. The battle steps the held quest; its text says how far
// it has come.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Renderer;
class Transform;
}  // namespace engine

namespace Rotmarch {

class GameScene;

enum class QuestType { Bomb = 0, KillAll = 1, Survival = 2 };

const char* QuestTypeName(QuestType t);

class Quest {
public:
    virtual ~Quest() = default;
    virtual void Init();
    virtual void DoLogic() {}
    virtual std::string GetQuestInfo() = 0;

    bool QuestCompleted() const { return questCompleted; }
    QuestType GetQuestType() const { return questType; }

protected:
    bool questCompleted = false;
    QuestType questType = QuestType::Bomb;
    GameScene* gameScene = nullptr;
};

class KillAllQuest : public Quest {
public:
    void Init() override;
    void DoLogic() override;
    std::string GetQuestInfo() override;

    int enemyLeft = 0;
};

class BombQuest : public Quest {
public:
    static constexpr float kRadius = 2.f;

    void Init() override;
    void DoLogic() override;
    std::string GetQuestInfo() override;
    void CheckAllBombComplete();

    bool bombCompleted = false;
    bool hasExit = false;  // false: the scene has no "Exit", the quest cannot be finished
    engine::vec3 exitPosition{0.f};
    engine::Ref<engine::Renderer> exitGlowRenderer;
    float radius = kRadius;
    int bombTotal = 0;
    int bombLeft = 0;
};

class SurvivalQuest : public Quest {
public:
    void Init() override;
    void DoLogic() override;
    std::string GetQuestInfo() override;

    int enemyKilled = 0;
    float survivalTime = 0.f;
    float startedTime = 0.f;
    int timeSurvive = 0;
};

enum class BombSpotState { UnInstalled = 0, Installing = 1, Installed = 2 };

// A place of the bomb quest where the player plants a bomb; enemies near it undo the planting.
class BombSpot {
public:
    BombSpot(engine::GameObject* spot, float radius, float installTime);

    void Init();
    bool CheckInSpot() const;
    void Install();
    bool isInstalling() const { return bss == BombSpotState::Installing; }
    BombSpotState GetSpotState() const { return bss; }
    float GetInstallingProgress() const;
    void DoLogic();

    GameScene* gameScene = nullptr;
    engine::Ref<engine::GameObject> bombSpotObj;
    float spotRadius = 5.f;
    float installTimeTakes = 5.f;
    float lastInstallTime = 0.f;
    BombSpotState bss = BombSpotState::UnInstalled;
    engine::Ref<engine::Transform> spotTransform;

private:
    void SetGlow(bool on);
};

}  // namespace Rotmarch
