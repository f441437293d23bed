/*
 * Init stores the amounts, fills the texts and calls RefreshPage, which works from the stored
 * fields and ignores its parameter. A refresh can therefore be repeated without losing the reward.
 */
#include "screens/UIGetReward.h"

#include "battle/Weapon.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UIMgr.h"
#include "screens/widgets/PlaySound.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIGetReward)

void UIGetReward::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("cashItem", &UIGetReward::cashItem);
    d.Field("diaItem", &UIGetReward::diaItem);
    d.Field("gunItem", &UIGetReward::gunItem);
    d.Field("cashText", &UIGetReward::cashText);
    d.Field("diaText", &UIGetReward::diaText);
    d.Field("gunText", &UIGetReward::gunText);
    d.Field("gunSprite", &UIGetReward::gunSprite);
    d.Method("OnGetBtnPressed", &UIGetReward::OnGetBtnPressed);
}

void UIGetReward::Init(int cash, int dia, const std::string& gun) {
    cashNum = cash;
    diaNum = dia;
    gunName = gun;
    if (diaText) diaText->text = std::to_string(diaNum);
    if (cashText) cashText->text = std::to_string(cashNum);
    if (gunText) gunText->text = gunName;
    RefreshPage({});
}

void UIGetReward::RefreshPage(const std::vector<int>& param) {
    (void)param;
    // Rebuilt on each refresh; otherwise tiles from an earlier call would be counted again and
    // push n past the three rows of itemPos.
    showItem.clear();
    auto offer = [this](engine::RectTransform* tile, bool given) {
        if (!tile) return;
        tile->gameObject()->SetActive(given);
        if (given) showItem.push_back(tile);
    };
    // The order of these calls is the order from left to right. An amount of zero or an empty gun
    // name hides its tile.
    offer(cashItem.get(), cashNum != 0);
    offer(diaItem.get(), diaNum != 0);
    offer(gunItem.get(), !gunName.empty());
    if (!gunName.empty() && gunSprite && GameApp::GetInstance().gameState)
        if (GameState::WeaponPtr weapon = GameApp::GetInstance().GetGameState().GetWeaponByName(gunName))
            gunSprite->sprite = weapon->GunSprite();
    const size_t n = showItem.size();
    for (size_t i = 0; i < n; ++i) {
        engine::RectTransform* tile = showItem[i];
        // Cash and a gun without diamonds give n = 2, so row 1 puts cash at -120 and the gun at
        // 120. The height stays as laid out. With no tiles the loop never runs, so n - 1 is not
        // used.
        tile->SetAnchoredPosition({static_cast<float>(itemPos[n - 1][i]), tile->anchoredPosition().y});
    }
}

void UIGetReward::OnGetBtnPressed() {
    PlayClickSound();
    if (UIMgr* mgr = UIMgr::Instance()) mgr->HideUI(page);
}

}  // namespace Rotmarch
