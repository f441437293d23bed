#pragma once
// The achievement screen: one row per achievement kind of the registry, the kinds with a reward
// waiting first. The order is fixed when it opens; claiming does not move rows. With an empty
// registry it shows a notice instead of rows, and it closes with its back button or the back key.
#include <string>
#include <utility>
#include <vector>

#include "core/AchievementType.h"
#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Rotmarch {

class AchievementGroup;
class GameScene;
class GameState;

class AchievementPanel : public BaseUI {
    ENGINE_COMPONENT(AchievementPanel)
public:
    static void Describe(engine::Describer& d);

    using Entries = std::vector<std::pair<AchievementType, AchievementGroup*>>;

    Entries achieveDic;  // display order
    engine::Ref<engine::GridLayoutGroup> grid;
    engine::Ref<engine::RectTransform> gridRect;
    std::string itemName = "AchievementItem";  // the row template
    engine::Ref<engine::ScrollRect> scroll;
    engine::Ref<engine::GameObject> emptyTip;  // shown while there is no row
    GameScene* gameScene = nullptr;
    GameState* gameState = nullptr;
    int killNum = 0, headShotNum = 0, loginTimes = 0;
    Entries tempAchieveDict, tempAchieveDictBack;

    void RefreshPage(const std::vector<int>& param) override;
    void OnKeyBackPressed() override { OnBackClick(); }
    void OnBackClick();

    void Init();
    void ResortGrid();
    void Refresh();
    void ResetLength();
    void DeleteChild();
    // The kind's progress number, as the achievement registry counts it.
    int GetNumByAchieveType(AchievementType type) const;

    int rowCount() const;
};

}  // namespace Rotmarch
