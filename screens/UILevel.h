#pragma once
// The level and mode select of the menu: four mode buttons, the story level under the cursor
// with its required fire power against the two battle guns, its reward and recommended gun, the
// endless entry with its badge, the reward mode's cool-down, and the way to the weapon screen,
// the lottery, the daily tasks and the achievements. Start picks the level id for the mode and
// leaves for it through the loading scene.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/GameMode.h"
#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Rotmarch {

class GameState;
class ModeSelect;
class Weapon;
struct LevelCfg;

// The parameter at `index`, or `fallback` when the array is shorter.
int ParamAt(const std::vector<int>& param, size_t index, int fallback = 0);
// The interface's click sound.
void PlayButtonClick();
// Closes exactly this screen: the registered screen of its page through the manager, a second
// copy of the page (which the manager does not know) on its own.
void CloseScreen(BaseUI* screen);

class UILevel : public BaseUI {
    ENGINE_COMPONENT(UILevel)
public:
    static void Describe(engine::Describer& d);

    static constexpr int kStoryLevels = 30;
    // One badge per this many endless waves.
    static constexpr int kWavesPerRank = 20;
    // The menu screens swap behind fades of this length.
    static constexpr float kSwapFade = 0.3f;

    // "Rotmarch_1_" followed by the level id.
    static std::string LevelSceneName(int levelId);
    // Whether the level's scene is in the build list; one log line naming it when it is not.
    static bool LevelSceneBuilt(int levelId);
    // When black: the run data's target scene, the loading scene, the level's start time.
    static void LoadSelectedLevel();
    // The badge of an endless record: one per 20 waves, within 0..count-1; -1 when there is none.
    static int RankIconIndex(int completeWave, int count);
    // "MM:SS" of a cool-down in seconds (whole minutes and the whole seconds left over).
    static std::string FormatColdDown(float seconds);

    // --- set on the template ---
    std::array<engine::Ref<ModeSelect>, 4> modeSelect;  // by GameMode value
    engine::Ref<engine::Text> levelNum;
    engine::Ref<engine::Text> levelName;
    engine::Ref<engine::Text> levelNeedFight;  // its parent is the whole requirement row
    engine::Ref<engine::Text> levelDesciption;
    engine::Ref<engine::Image> rewardSprite;
    engine::Ref<engine::Text> rewardNum;
    engine::Ref<engine::Image> rankIcon;
    engine::Ref<engine::GameObject> btnArena;
    engine::Ref<engine::Text> arenaLevel;
    std::array<engine::Ref<engine::Image>, 2> gunSprite;  // by battle slot
    std::array<engine::Ref<engine::Text>, 2> gunFight;
    std::array<engine::Ref<engine::GameObject>, 2> warning;
    engine::Ref<engine::Image> btnRecommend;
    engine::Ref<engine::Text> recommendName;
    engine::Ref<engine::GameObject> tip;  // reward mode is not ready yet
    engine::Ref<engine::Text> rewardTime;
    engine::Ref<engine::GameObject> redPoint_1;
    engine::Ref<engine::GameObject> redPoint_2;
    engine::Ref<engine::GameObject> achievementRedPoint;

    // --- state ---
    GameState* gameState = nullptr;
    int selectLevel = 1;
    bool isRewardModeReady = false;
    std::shared_ptr<Weapon> recommendWeapon;

    // Parameters are ignored.
    void RefreshPage(const std::vector<int>& param) override;
    // Same as Back.
    void OnKeyBackPressed() override;

    // --- buttons ---
    void OnModeSelect(int index);
    // The level cursor, -1 or +1: to the next open story level that way; it stays when there is none.
    void OnLevelSelected(int dir);
    void OnStartPressed();
    // A battle gun's picture: the weapon screen on that slot, returning here.
    void OnUpgradePressed(int index);
    void OnRecommendPressed();
    void OnBackPressed();
    void OnAchivementPressed();
    void OnBtnLotteryPressed();
    void OnDailyTaskPressed();
    void ShowUIArena();

    // --- other operations ---
    // Selects a story level unless it is locked.
    void OnLevelPressed(int levelIndex);
    void SetPageShow(GameMode mode);
    void SetPageShow(const LevelCfg& data);
    void SetGunInfo(const LevelCfg& data);
    void ShowModelUnlock(int mode);
    void SetRewardTimeOnTick();
    bool GetIsRewardModeReady() const { return isRewardModeReady; }
    void RefreshAchieveRedPoint();
    void RefreshEndlessEntryPoint();
    // Input off, fade to black, then the selected level through the loading scene.
    void ChangeScene();

    void OnDestroy() override;

private:
    // The battle slot's weapon, or null for an empty slot.
    std::shared_ptr<Weapon> BattleWeapon(int slot) const;
    ModeSelect* Mode(GameMode mode) const;
    // Behind a 0.3 s fade: this screen closes, the weapon screen opens with `param` (showing
    // `show` when given), the picture comes back and input goes on.
    void SwapToWeaponScreen(std::vector<int> param, std::shared_ptr<Weapon> show);
    void ShowTip();

    int tickToken_ = 0;
    bool ticking_ = false;
    bool leaving_ = false;
};

}  // namespace Rotmarch
