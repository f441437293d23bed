/*
 * Numbers the screens and registers a name for each number, which UIPageName looks up for log
 * lines and labels. Because the numbers are list positions, this enum, the name table below it and
 * the template list have to be changed together.
 */
#pragma once
// The screen ids. A page's value is also the index of its template in the screen manager's list.
#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

// Changing a value makes its page open another template, so a new page should take an unused value
// and leave the others alone.
enum class UIPage {
    // Lies below the list's first index, so UIMgr logs an error and opens nothing for it.
    UINone = -1,
    UICover = 0,
    UISelectGun = 1,
    UILevel = 2,
    UIComplete = 3,
    UIFail = 4,
    UIRevive = 5,
    UIShop = 6,
    UIPause = 7,
    UIInGame = 8,
    UINotEnough = 9,
    UIForceTip = 10,
    UIGift = 11,
    // UIMgr keeps this page out of its registry, so HideUI ignores it and several toasts can be
    // open together.
    UIShowTip = 12,
    UITryGun = 13,
    UIAchievementPanel = 14,
    UISign = 15,
    UIExit = 16,
    UIEndlessMode = 17,
    UIEndlessAccount = 18,
    UIArena = 19,
    UIRank = 20,
    // 21 has no screen.
    UILottery = 22,
    UIDaily = 23,
    UIGetReward = 24,
    UINeedBuy = 25,
    UISetting = 26,
    UIUnlockModel = 27,
    UIRankConfirm = 28,
};
// A page left out here can still be opened by its value, but its name comes out as "(no page)".
ENGINE_ENUM(UIPage, {"UINone", UIPage::UINone}, {"UICover", UIPage::UICover},
            {"UISelectGun", UIPage::UISelectGun}, {"UILevel", UIPage::UILevel},
            {"UIComplete", UIPage::UIComplete}, {"UIFail", UIPage::UIFail}, {"UIRevive", UIPage::UIRevive},
            {"UIShop", UIPage::UIShop}, {"UIPause", UIPage::UIPause}, {"UIInGame", UIPage::UIInGame},
            {"UINotEnough", UIPage::UINotEnough}, {"UIForceTip", UIPage::UIForceTip},
            {"UIGift", UIPage::UIGift}, {"UIShowTip", UIPage::UIShowTip}, {"UITryGun", UIPage::UITryGun},
            {"UIAchievementPanel", UIPage::UIAchievementPanel}, {"UISign", UIPage::UISign},
            {"UIExit", UIPage::UIExit}, {"UIEndlessMode", UIPage::UIEndlessMode},
            {"UIEndlessAccount", UIPage::UIEndlessAccount}, {"UIArena", UIPage::UIArena},
            {"UIRank", UIPage::UIRank}, {"UILottery", UIPage::UILottery}, {"UIDaily", UIPage::UIDaily},
            {"UIGetReward", UIPage::UIGetReward}, {"UINeedBuy", UIPage::UINeedBuy},
            {"UISetting", UIPage::UISetting}, {"UIUnlockModel", UIPage::UIUnlockModel},
            {"UIRankConfirm", UIPage::UIRankConfirm})

// The page's name ("UILevel"), or "(no page)" for a value outside the list.
const char* UIPageName(UIPage page);

}  // namespace Rotmarch
