#pragma once
// One row of the achievement screen, bound to one achievement kind: its name with the tier in
// Roman numerals, the description, the progress bar and text, a star per tier passed, the tier's
// reward and the claim button. Claiming pays the reward, shows a reward toast per pair and moves
// the kind to its next tier; the row then shows that tier with the same progress number.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/AchievementType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

namespace Rotmarch {

class AchievementGroup;
class GameState;

class AchievementUIItem : public engine::Component {
    ENGINE_COMPONENT(AchievementUIItem)
public:
    static void Describe(engine::Describer& d);

    // The claim button's texts.
    static constexpr const char* kClaimText = "领取";
    static constexpr const char* kOpenText = "未完成";
    static constexpr const char* kDoneText = "完成";

    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descText;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Text> processText;
    engine::Ref<engine::Slider> processBar;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> buttonImage;
    std::vector<engine::Ref<engine::GameObject>> starArray;
    engine::Ref<engine::GameObject> rewardParent;
    engine::Ref<engine::GameObject> rewardMax;  // shown instead of the reward once the kind is finished
    engine::Ref<engine::Image> rewardImg;
    engine::Ref<engine::Text> rewardText;

    AchievementGroup* achieveGather = nullptr;  // owned by the achievement registry
    GameState* gameState = nullptr;
    double numValue = 0;  // the progress number the row was built with

    // One reward of a tier: "Coin" pays cash, "Diamond" diamonds.
    struct RewardPair {
        std::string name;
        double amount = 0;
    };
    // The pairs of a rewards string ("Coin_100,Diamond_5": tokens separated by "_" or ",", read in
    // pairs from the first; empty tokens are skipped, a trailing name without an amount is
    // ignored). None when an amount is not a whole-range number from 0 up: such a string pays
    // nothing at all.
    static std::optional<std::vector<RewardPair>> ParseRewards(const std::string& rewards);
    // A number in its shortest general form ("35", "0.5").
    static std::string FormatNumber(double n);

    void Init(AchievementGroup* group, double num);
    void OnReceiveClick();
    // Pays the rewards string with AddCoin and AddDiamond; false (and an error naming the
    // achievement and the string) when it does not parse, and then nothing is paid.
    bool GetReward(const std::string& rewards);
    using AmountCallBack = std::function<void(double)>;
    bool GetAchieveReward(const std::string& rewards, const AmountCallBack& coinCallBack,
                          const AmountCallBack& diamondCallBack);
    void CalculateReward(const std::string& name, double amount, const AmountCallBack& coinCallBack,
                         const AmountCallBack& diamondCallBack);
    void AddCoin(double n);
    void AddDiamond(double n);

    void RefreshRewardParent();
    void RefreshStar();
    void RefreshButton();
    void DisableButton();
    void HideReward();
    void ShowReward() { RefreshRewardParent(); }
    void RefreshAchievementItemShow(AchievementType type);

private:
    std::string Described() const;
};

}  // namespace Rotmarch
