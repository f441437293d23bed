#pragma once
// The daily task screen: today's energy bar, the twelve task rows (the completed ones first) and
// the five energy boxes with their cash and diamonds.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Rotmarch {

class DailyBoxInfo;
class DailyItemInfo;

class UIDaily : public BaseUI {
    ENGINE_COMPONENT(UIDaily)
public:
    static void Describe(engine::Describer& d);

    static constexpr int kMaxEnegery = 100;
    // Row k of the sorted list sits at y = kRowStep * k + kRowOffset in the list.
    static constexpr float kRowStep = 105.f;
    static constexpr float kRowOffset = 52.5f;
    static constexpr const char* kDefaultTip = "巴拉巴拉巴拉";

    // --- set on the template ---
    engine::Ref<engine::Image> percent;  // filled 0..1 by the energy
    engine::Ref<engine::Text> title;     // the energy number
    engine::Ref<engine::Text> tip;       // a short message, with its tweens on the same object
    std::vector<int> boxCash;            // by box
    std::vector<int> boxDia;
    std::vector<engine::Ref<DailyBoxInfo>> box;
    std::vector<engine::Ref<DailyItemInfo>> allItems;

    // --- state ---
    int dailyEnegery = 0;

    // Parameters are ignored.
    void RefreshPage(const std::vector<int>& param) override;
    // Click sound, close; also the close button.
    void OnKeyBackPressed() override;
    void ShowTip(const std::string& str);
    void ShowTip() { ShowTip(kDefaultTip); }
    // Lays the screen out as RefreshPage does, with a full bar.
    void test();

    // A box's amount from the editor's table; 0 for a box the table does not reach.
    static int AmountAt(const std::vector<int>& table, size_t index);

private:
    void Layout(int energy);
};

}  // namespace Rotmarch
