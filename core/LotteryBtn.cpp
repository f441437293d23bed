/*
 * Keeps the lottery button's dot and countdown label in step with TimeMgr. Awake registers two
 * callbacks there, one for the time tick and one for changes of the spin count, and OnDestroy
 * takes them back by their tokens. The button holds no count of its own: both callbacks read the
 * manager anew.
 */
#include "core/LotteryBtn.h"

#include <cmath>
#include <cstdio>

#include "core/TimeMgr.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(LotteryBtn)

void LotteryBtn::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("time", &LotteryBtn::time);
    d.Field("redPoint", &LotteryBtn::redPoint);
    d.Method("RefreshPoint", &LotteryBtn::RefreshPoint);
    d.Method("SetLotteryTimeOnTick", &LotteryBtn::SetLotteryTimeOnTick);
    d.Method("TestBtn", &LotteryBtn::TestBtn);
    d.Method("test0", &LotteryBtn::test0);
    d.Method("test1", &LotteryBtn::test1);
    d.Method("test2", &LotteryBtn::test2);
}

std::string LotteryBtn::FormatColdDown(float lotteryColdDown) {
    // With the 120 s interval, 125.7 leaves 5.7, cut to 5, and gives "00:05"; 119.9 gives "01:59",
    // and exactly 120 gives "00:00".
    const int x = static_cast<int>(std::fmod(lotteryColdDown, TimeMgr::LotteryInterval));
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", x / 60, x % 60);
    return text;
}

void LotteryBtn::Awake() {
    TimeMgr* mgr = TimeMgr::Instance();
    if (!mgr) return;  // the singleton lookup has logged why
    // The callbacks capture this, so they must be removed before the component goes away; the
    // tokens are kept for that.
    tickToken_ = mgr->RegisterTimeTick([this] { SetLotteryTimeOnTick(); });
    refreshToken_ = mgr->OnRefreshLotteryTimes.Add([this] { RefreshPoint(); });
}

void LotteryBtn::OnDestroy() {
    if (TimeMgr* mgr = TimeMgr::Existing()) {
        // A token of 0 means nothing was registered, as when Awake found no manager.
        if (tickToken_) mgr->RemoveTimeTick(tickToken_);
        if (refreshToken_) mgr->OnRefreshLotteryTimes.Remove(refreshToken_);
    }
    tickToken_ = refreshToken_ = 0;
}

void LotteryBtn::RefreshPoint() {
    TimeMgr* mgr = TimeMgr::Existing();
    if (mgr && redPoint) redPoint->SetActive(mgr->LotteryTimes() > 0);
}

void LotteryBtn::SetLotteryTimeOnTick() {
    TimeMgr* mgr = TimeMgr::Existing();
    if (!mgr) return;
    // Comes before the label check, so the dot is updated even on a button without a countdown
    // label.
    RefreshPoint();
    if (!time) return;
    if (mgr->LotteryTimes() > 0) {
        time->gameObject()->SetActive(false);
    } else {
        time->gameObject()->SetActive(true);
        time->text = FormatColdDown(mgr->LotteryColdDown());
    }
}

void LotteryBtn::TestBtn(int index) {
    (void)index;  // always the first slot
    if (TimeMgr* mgr = TimeMgr::Instance()) mgr->DoLottery(0);
}
void LotteryBtn::test0() {
    if (TimeMgr* mgr = TimeMgr::Instance()) mgr->DoLottery(0);
}
void LotteryBtn::test1() {
    if (TimeMgr* mgr = TimeMgr::Instance()) mgr->DoLottery(1);
}
void LotteryBtn::test2() {
    if (TimeMgr* mgr = TimeMgr::Instance()) mgr->DoLottery(2);
}

}  // namespace Rotmarch
