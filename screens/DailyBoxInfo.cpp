/*
 * Runs one daily-task reward box: its look, its collection and the panel shown while it is held
 * down. Init supplies the amounts, the index and the opened state; DailyTaskMgr decides whether
 * the box is ready. DoPressed pays once, because isOpen blocks any later press.
 */
#include "screens/DailyBoxInfo.h"

#include <string>

#include "core/DailyTaskMgr.h"
#include "core/GameApp.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/BaseUI.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(DailyBoxInfo)

void DailyBoxInfo::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("normal", &DailyBoxInfo::normal);
    d.Field("open", &DailyBoxInfo::open);
    d.Field("bg", &DailyBoxInfo::bg);
    d.Field("cashNum", &DailyBoxInfo::cashNum);
    d.Field("diaNum", &DailyBoxInfo::diaNum);
    d.Field("pressed", &DailyBoxInfo::pressed);
    d.Field("boxRed", &DailyBoxInfo::boxRed);
    d.Field("cash", &DailyBoxInfo::cash);
    d.Field("dia", &DailyBoxInfo::dia);
    d.Field("index", &DailyBoxInfo::index);
    d.Method("DoPressed", &DailyBoxInfo::DoPressed);
}

// Without a task manager the box counts as not ready, so it cannot be collected.
bool DailyBoxInfo::Ready() const {
    DailyTaskMgr* mgr = DailyTaskMgr::Instance();
    return mgr && mgr->GetBoxIsReady(index);
}

void DailyBoxInfo::ShowLook() {
    // The red mark needs both conditions: a box already opened shows none even if the manager
    // still reports it ready.
    if (boxRed) boxRed->gameObject()->SetActive(!isOpen && Ready());
    if (bg) bg->sprite = isOpen ? open : normal;
}

void DailyBoxInfo::Init(int cashValue, int diaValue, int boxIndex, bool opened) {
    cash = cashValue;
    dia = diaValue;
    index = boxIndex;
    isOpen = opened;
    if (cashNum) cashNum->text = std::to_string(cash);
    if (diaNum) diaNum->text = std::to_string(dia);
    ShowLook();
}

void DailyBoxInfo::DoPressed() {
    if (isOpen || !Ready()) return;
    // Needs no null check, since Ready() has just returned true and does so only with a manager
    // present.
    DailyTaskMgr* mgr = DailyTaskMgr::Instance();
    // The box is recorded as collected and that record saved before the currency is added, so the
    // payout always follows the mark.
    mgr->SetDailyBoxGot(index);
    mgr->SaveDailyTaskRecorder();
    isOpen = true;
    ShowLook();
    GameApp& app = GameApp::GetInstance();
    app.GetGameState().Alert_cash(cash);
    app.GetGameState().Alert_diamond(dia);
    app.Save();
    if (UIMgr* ui = UIMgr::Instance()) {
        ui->ShowUIGetReward(cash, dia, "");
        // Refreshes the daily page only if the manager returns one, after the box's own state is
        // final.
        if (BaseUI* daily = ui->GetUI(UIPage::UIDaily)) daily->RefreshPage({});
    }
}

void DailyBoxInfo::OnPointerDown(engine::PointerEventData& e) {
    (void)e;
    // Appears only for a box that cannot be collected yet; a ready box is handled by DoPressed.
    if (!isOpen && !Ready() && pressed) pressed->SetActive(true);
}

void DailyBoxInfo::OnPointerUp(engine::PointerEventData& e) {
    (void)e;
    if (!isOpen && !Ready() && pressed) pressed->SetActive(false);
}

}  // namespace Rotmarch
