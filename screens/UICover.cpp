#include "screens/UICover.h"

#include "core/DynamicData.h"
#include "engine/core/Clock.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/tween/TweenAnimation.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UIMgr.h"

// The advert manager is built beside the title; until it is part of the game the loading image
// is simply not shown.
#if __has_include("screens/AdEmpty.h")
#include "screens/AdEmpty.h"
#define ROTMARCH_HAS_ADEMPTY 1
#endif

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UICover)

namespace {

void ShowAdvertLoadingImage() {
#ifdef ROTMARCH_HAS_ADEMPTY
    if (AdEmpty* ads = AdEmpty::Instance()) ads->Loading(ads->Loading1.get());
#endif
}

// When black: the title gives way to the weapon screen (edit the equipped slot, return to the
// title), then the picture comes back and input is switched on again once it is fully in.
void OpenWeaponScreen(FadeAnimationScript* fader) {
    UIMgr* mgr = UIMgr::Instance();
    if (!mgr) return;
    mgr->HideUI(UIPage::UICover);
    const DynamicData* data = DynamicData::Instance();
    mgr->ShowUI(UIPage::UISelectGun,
                {data ? data->playerEquiGunIndex : 0, static_cast<int>(UIPage::UICover)});
    if (!fader) {
        mgr->SetUIEnable(true);
        return;
    }
    fader->FadeOutBlack(UICover::kFadeBackSeconds, [] {
        if (UIMgr* m = UIMgr::Instance()) m->SetUIEnable(true);
    });
}

}  // namespace

void UICover::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("effect", &UICover::effect);
    d.Method("OnStartPressed", &UICover::OnStartPressed);
    d.Method("OnclickSetting", &UICover::OnclickSetting);
    d.Method("OnAchieveClick", &UICover::OnAchieveClick);
    d.Method("OnSharePressed", &UICover::OnSharePressed);
}

void UICover::RefreshPage(const std::vector<int>& param) {
    (void)param;
}

void UICover::OnKeyBackPressed() {}

void UICover::OnStartPressed() {
    // Input is off until the weapon screen is in, but a press that still reaches the button
    // (the same frame, or code) must not start a second fade and a second weapon screen.
    if (starting_) return;
    starting_ = true;
    if (effect) {
        effect->SetActive(true);
        if (auto* tween = effect->GetComponentInChildren<engine::TweenAnimation>(true)) tween->Restart();
    }
    UIMgr* mgr = UIMgr::Instance();
    if (mgr) mgr->SetUIEnable(false);
    FadeAnimationScript* fader = FadeAnimationScript::GetInstance();
    if (fader) {
        // The fader lives in this scene: it is still there when its own callback runs.
        engine::Ref<FadeAnimationScript> keep(fader);
        fader->FadeInBlack(kStartFadeSeconds, [keep] { OpenWeaponScreen(keep.get()); });
    }
    ShowAdvertLoadingImage();
    if (!fader) OpenWeaponScreen(nullptr);
}

void UICover::OnclickSetting() {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUI(UIPage::UISetting, {});
}

void UICover::OnAchieveClick() {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUI(UIPage::UIAchievementPanel, {});
}

void UICover::OnSharePressed() {}

bool UICover::HasShared() {
    const engine::DateTime now = engine::Clock::LocalNow();
    return engine::Prefs::GetInt(ShareRecorderKey, 0) == now.year * 10000 + now.month * 100 + now.day;
}

}  // namespace Rotmarch
