/*
 * Runs three slots whose spins are paid for in different ways but all start through one path. A
 * press first asks ReelFor whether the slot's reel can go, then settles the payment, then Spin
 * counts it and starts the reel. The reel reports back through the callback set in Awake, which
 * lands in SetBtnEnable; the count kept there decides when the screen may be left. RefreshPage
 * picks the free or the diamond button per slot and starts the lights.
 */
#include "screens/UILottery.h"

#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/LotteryItem.h"
#include "core/TimeMgr.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "screens/AdEmpty.h"
#include "screens/UILevel.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UILottery)

namespace {

// An unset reference or an object without a Button is passed over, so a slot may lack one of its
// buttons.
void SetInteractable(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (!obj) return;
    if (auto* b = obj->GetComponent<engine::Button>()) b->interactable = on;
}

}  // namespace

void UILottery::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("allLotteryItems", &UILottery::allLotteryItems);
    d.Field("freeBtn", &UILottery::freeBtn);
    d.Field("diaBtn", &UILottery::diaBtn);
    d.Field("adBtn", &UILottery::adBtn);
    d.Field("btnBack", &UILottery::btnBack);
    d.Field("allLights", &UILottery::allLights);
    d.Field("on", &UILottery::on);
    d.Field("off", &UILottery::off);
    d.Method("OnLotteryItemPressed", &UILottery::OnLotteryItemPressed);
    d.Method("OnDiaPressed", &UILottery::OnDiaPressed);
    d.Method("OnAdPressed", &UILottery::OnAdPressed);
    d.Method("OnKeyBackPressed", &UILottery::OnKeyBackPressed);
}

void UILottery::Awake() {
    // The reels are children of the screen and go with it; the handle still guards a reel that
    // outlives it by being moved elsewhere.
    engine::Ref<UILottery> self(this);
    for (const auto& reel : allLotteryItems)
        if (reel)
            reel->ui = [self](int slot, bool enabled) {
                if (self) self->SetBtnEnable(slot, enabled);
            };
}

void UILottery::RefreshPage(const std::vector<int>& param) {
    (void)param;
    // One blinking chain for the screen's whole life, however often it is refreshed.
    if (!lightsRunning_) {
        lightsRunning_ = true;
        StartRoutine(Lights());
    }
    const TimeMgr* time = TimeMgr::Instance();
    for (int i = 0; i < kSlots; ++i) {
        // State 0 means a free spin is available; without a time manager the slot is shown as free
        // too.
        lotteryState[static_cast<size_t>(i)] = time ? time->GetLotteryState(i) : 0;
        const bool free = lotteryState[static_cast<size_t>(i)] == 0;
        if (freeBtn[static_cast<size_t>(i)]) freeBtn[static_cast<size_t>(i)]->SetActive(free);
        if (diaBtn[static_cast<size_t>(i)]) diaBtn[static_cast<size_t>(i)]->SetActive(!free);
    }
}

engine::Routine UILottery::Lights() {
    for (;;) {
        co_await engine::WaitForSeconds(kLightSeconds);
        // Lamps whose index has the parity of lightCount light up: at count 0 lamps 0, 2, 4 are
        // on, at count 1 lamps 1, 3, 5.
        for (size_t k = 0; k < allLights.size(); ++k)
            if (allLights[k]) allLights[k]->sprite = (static_cast<int>(k) % 2 == lightCount % 2) ? on : off;
        ++lightCount;
    }
}

LotteryItem* UILottery::ReelFor(int index) const {
    if (index < 0 || index >= kSlots) {
        engine::Debug::LogError("UILottery: slot " + std::to_string(index) + " is outside 0..2");
        return nullptr;
    }
    LotteryItem* reel = allLotteryItems[static_cast<size_t>(index)].get();
    if (!reel || !reel->isUsable() || reel->isStart) return nullptr;
    return reel;
}

void UILottery::Spin(LotteryItem* reel, int index) {
    GameState& state = GameApp::GetInstance().GetGameState();
    // Raised before the start, so the reel receives a number that already includes this spin.
    ++state.lotteryTimes;
    reel->DoStart(state.lotteryTimes, index);
}

void UILottery::OnLotteryItemPressed(int index) {
    LotteryItem* reel = ReelFor(index);
    TimeMgr* time = TimeMgr::Instance();
    // The reel is tested before DoLottery, so a busy reel never reaches the free-spin request.
    if (!reel || !time || !time->DoLottery(index)) return;
    Spin(reel, index);
    RefreshPage({});
}

void UILottery::OnDiaPressed(int index) {
    LotteryItem* reel = ReelFor(index);
    // Alert_diamond is asked only once the reel is known to be ready; a false answer ends the
    // press without a spin.
    if (!reel || !GameApp::GetInstance().GetGameState().Alert_diamond(-kDiamondPrice)) return;
    Spin(reel, index);
}

void UILottery::OnAdPressed(int index) {
    if (!ReelFor(index)) return;
    AdEmpty* ads = AdEmpty::Get();
    if (!ads) return;
    // The answer may come after the screen has closed: then no reel is left to start.
    engine::Ref<UILottery> self(this);
    ads->ShowRewardPanel(kVideoText, [self, index] {
        if (!self) return;
        // Looked up again because the reel may have started or become unusable while the video
        // ran.
        if (LotteryItem* reel = self->ReelFor(index)) self->Spin(reel, index);
    });
}

void UILottery::SetBtnEnable(int index, bool isEnable) {
    if (index < 0 || index >= kSlots) return;
    const size_t i = static_cast<size_t>(index);
    SetInteractable(freeBtn[i], isEnable);
    SetInteractable(diaBtn[i], isEnable);
    SetInteractable(adBtn[i], isEnable);
    if (!isEnable) {
        if (btnBack) btnBack->interactable = false;
        ++LotteryNum;
        return;
    }
    // With two reels spinning the count is 2; the first to finish leaves 1 and the back button
    // stays locked, the second leaves 0 and unlocks it. The test keeps a surplus enable call from
    // going below zero.
    if (LotteryNum > 0) --LotteryNum;
    if (LotteryNum == 0 && btnBack) btnBack->interactable = true;
}

void UILottery::OnKeyBackPressed() {
    if (LotteryNum > 0) return;
    PlayButtonClick();
    CloseScreen(this);
}

}  // namespace Rotmarch
