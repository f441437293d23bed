/*
 * Lays out the daily task page from one energy value, which RefreshPage takes from the task
 * manager and test replaces with a full bar. Both go through Layout, which fills the bar,
 * initialises and orders the task rows, then hands the boxes their amounts and claimed state.
 * ShowTip works apart from that and replays a message with its tweens.
 */
#include "screens/UIDaily.h"

#include <algorithm>

#include "core/DailyTaskMgr.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/DailyBoxInfo.h"
#include "screens/DailyItemInfo.h"
#include "screens/UILevel.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIDaily)

void UIDaily::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("percent", &UIDaily::percent);
    d.Field("title", &UIDaily::title);
    d.Field("tip", &UIDaily::tip);
    d.Field("boxCash", &UIDaily::boxCash);
    d.Field("boxDia", &UIDaily::boxDia);
    d.Field("box", &UIDaily::box);
    d.Field("allItems", &UIDaily::allItems);
    d.Method("OnKeyBackPressed", &UIDaily::OnKeyBackPressed);
    d.Method("test", &UIDaily::test);
}

int UIDaily::AmountAt(const std::vector<int>& table, size_t index) {
    return index < table.size() ? table[index] : 0;
}

void UIDaily::RefreshPage(const std::vector<int>& param) {
    (void)param;
    const DailyTaskMgr* tasks = DailyTaskMgr::Instance();
    Layout(tasks ? tasks->GetDailyEnegeryNum() : 0);
}

void UIDaily::test() {
    Layout(kMaxEnegery);
}

// Energy outside 0 to 100 is clamped first, so 130 gives a full bar and the number 100, while 35
// fills 0.35.
void UIDaily::Layout(int energy) {
    dailyEnegery = std::clamp(energy, 0, kMaxEnegery);
    if (percent) {
        percent->type = engine::ImageType::Filled;  // the template cannot say it ("type" names the component)
        percent->fillAmount = static_cast<float>(dailyEnegery) / kMaxEnegery;
    }
    if (title) title->text = std::to_string(dailyEnegery);

    // Rows are initialised before isComplete is read below, so the order reflects what Init leaves
    // there.
    for (const auto& row : allItems)
        if (row) row->Init(this);
    // Two passes keep the template order within both groups. With rows A, B, C and just B
    // complete, B sits at y 52.5, A at 157.5 and C at 262.5.
    std::vector<DailyItemInfo*> sorted;
    for (const auto& row : allItems)
        if (row && row->isComplete) sorted.push_back(row.get());
    for (const auto& row : allItems)
        if (row && !row->isComplete) sorted.push_back(row.get());
    for (size_t k = 0; k < sorted.size(); ++k)
        sorted[k]->transform()->SetLocalPosition({0.f, kRowStep * static_cast<float>(k) + kRowOffset, 0.f});

    const DailyTaskMgr* tasks = DailyTaskMgr::Instance();
    for (size_t i = 0; i < box.size(); ++i) {
        if (!box[i]) continue;
        const int index = static_cast<int>(i);
        box[i]->Init(AmountAt(boxCash, i), AmountAt(boxDia, i), index, tasks && tasks->GetDailyBoxGot(index));
    }
}

void UIDaily::ShowTip(const std::string& str) {
    if (!tip) return;
    tip->text = str;
    engine::GameObject* obj = tip->gameObject();
    obj->SetActive(true);
    // The object is activated first, then its tweens go back to their start, so a tip shown during
    // an earlier one plays from the beginning.
    for (engine::TweenAnimation* t : obj->GetComponents<engine::TweenAnimation>()) {
        t->Rewind();
        t->Restart();
    }
}

void UIDaily::OnKeyBackPressed() {
    PlayButtonClick();
    CloseScreen(this);
}

}  // namespace Rotmarch
