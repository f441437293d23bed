#pragma once
// One day cell of the sign-in screen, on an object named with three characters and the cell's
// number 1..7 ("Day3"). Cells before the next one to claim show as claimed; the next one is
// today's cell, claimable once today; the cells after it wait.
#include <memory>
#include <string>
#include <vector>

#include "core/TipType.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Rotmarch {

class Weapon;

class DayReward : public engine::Component {
    ENGINE_COMPONENT(DayReward)
public:
    static void Describe(engine::Describer& d);

    static constexpr const char* kClaimedText = "已获得";

    TipType type = TipType::CASH;  // what the cell shows; agrees with the calendar's reward kind
    std::string rewardContent;     // the amount in decimal, or the gun's name for the gun cell
    engine::Ref<engine::Text> DayNum;
    engine::Ref<engine::Text> RewardConut;
    engine::Ref<engine::Image> imgReward;
    engine::Ref<engine::Image> imgToday;
    engine::Ref<engine::Image> Imgbtn;
    engine::Ref<engine::GameObject> btnClose;
    // 0: the claimed look, 1: the claimable look (of the child "Button").
    std::vector<std::shared_ptr<engine::Sprite>> btnArray;

    std::shared_ptr<Weapon> wp;  // the gun of a gun cell

    void Awake() override;
    void OnEnable() override;
    // The cell's button: pays today's claim when this is today's cell.
    void OnclickReward();

    // The cell index (its number - 1), -1 when the object's name carries no number 1..7.
    int current() const { return current_; }
    engine::GameObject* button() const { return button_.get(); }

private:
    void SetLook(int sprite, bool pressable, bool showButtonImage);
    void ShowClaimed();

    int a = 0;
    int current_ = -1;
    engine::Ref<engine::GameObject> button_;
};

}  // namespace Rotmarch
