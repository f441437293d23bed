#pragma once
// The endless mode's menu screen: the badge of the best wave, the player's place on the fixed
// leaderboard, a ladder of wave rewards around the best wave, and the rewards of the waves
// completed since they were last collected, with collect, collect doubled (for a rewarded video),
// start and leaderboard buttons.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace engine

namespace Rotmarch {

class ArenaReward;

class UIArena : public BaseUI {
    ENGINE_COMPONENT(UIArena)
public:
    static void Describe(engine::Describer& d);

    // The collect tiles' x by the number of tiles shown (row 0 is not used), and their y.
    static constexpr std::array<std::array<int, 3>, 4> rewardPos = {
        {{0, 0, 0}, {0, 0, 0}, {-100, 100, 0}, {-150, 0, 150}}};
    static constexpr float kTileY = -220.f;
    // The leaderboard text below every entry.
    static constexpr const char* kUnranked = "等级: >200";

    // The ladder's waves for a best wave: `rows` values centred on it, none below 1, ascending.
    static std::vector<int> SeekCurPos(int maxWaves, int rows);
    // "等级: " and the place, or kUnranked below every entry of a board of `entries`.
    static std::string RankText(int place, int entries);

    // --- set on the template ---
    engine::Ref<engine::Image> badge;
    engine::Ref<engine::Image> badgeDesc;
    std::vector<std::shared_ptr<engine::Sprite>> allBadgeDesc;  // by badge
    std::vector<engine::Ref<ArenaReward>> levelRewards;         // top row first
    std::shared_ptr<engine::Sprite> bgComplete;
    std::shared_ptr<engine::Sprite> bgGot;
    engine::Ref<engine::Text> rank;
    engine::Ref<engine::GameObject> reward;  // shown when there is nothing to collect
    engine::Ref<engine::RectTransform> rewardGun;
    engine::Ref<engine::RectTransform> rewardCash;
    engine::Ref<engine::RectTransform> rewardDia;
    engine::Ref<engine::Image> rewardGunSprite;
    engine::Ref<engine::Text> cashText;
    engine::Ref<engine::Text> diaText;
    std::array<engine::Ref<engine::GameObject>, 2> gotRewardBtns;  // collect, double

    // --- state ---
    int maxWaves = 0;
    int gotWaves = 0;
    int recorderScore = 0;
    std::vector<int> showWaves;
    int totalCash = 0;
    int totalDia = 0;
    std::vector<std::string> totalGuns;

    // Parameters are ignored; also run again after a collection.
    void RefreshPage(const std::vector<int>& param) override;
    // Same as Back.
    void OnKeyBackPressed() override { OnBackPressed(); }

    // --- buttons ---
    void OnGetPressed();
    // Asks for a rewarded video; when it is granted, collects twice the cash and diamonds.
    void OnDoublePressed();
    void OnStartPressed();
    void OnRankPressed();
    void OnBackPressed();

    // Hides the gun tile and puts the cash and diamond tiles at x -100 and 100.
    void SetRewardsNum();

    // Whether anything waits to be collected.
    bool HasRewards() const { return totalCash != 0 || totalDia != 0 || !totalGuns.empty(); }

private:
    void ShowWavesReward();
    void StatisticsReward();
    void ShowTotalGot();
    void ShowBadge();
    void Collect();

    bool leaving_ = false;
};

}  // namespace Rotmarch
