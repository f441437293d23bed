/*
 * Turns an object's name and the sign-in calendar into one day cell and pays its reward on a
 * press. Awake must come first: it derives the zero-based current_ and reads the one-based day
 * number a, and OnEnable compares the two to choose the claimed, claimable or waiting look. A
 * press leaves the decision to SignManager and, only if that pays, opens the reward screen and
 * switches the cell to claimed.
 */
#include "screens/DayReward.h"

#include "battle/Weapon.h"
#include "core/GameApp.h"
#include "core/ResourceConfigScript.h"
#include "core/SignManager.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(DayReward)

void DayReward::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    // "type" names the component itself in templates, so the field is authored as "cellType".
    d.Field("cellType", &DayReward::type);
    d.Field("rewardContent", &DayReward::rewardContent);
    d.Field("DayNum", &DayReward::DayNum);
    d.Field("RewardConut", &DayReward::RewardConut);
    d.Field("imgReward", &DayReward::imgReward);
    d.Field("imgToday", &DayReward::imgToday);
    d.Field("Imgbtn", &DayReward::Imgbtn);
    d.Field("btnClose", &DayReward::btnClose);
    d.Field("btnArray", &DayReward::btnArray);
    d.Method("OnclickReward", &DayReward::OnclickReward);
}

void DayReward::Awake() {
    if (engine::Transform* child = transform()->Find("Button")) button_ = child->gameObject();
    a = SignManager::Instance().nAlreadyLoginDayNum();
    const std::string& name = gameObject()->name();
    int number = 0;
    // "Day3" gives number 3 and current_ 2. "Day" is too short and "Day9" out of range, so both
    // end with -1, a cell that can be neither pressed nor claimed. The length test comes first to
    // leave substr at least one character.
    if (name.size() > 3 && engine::ParseInt(std::string_view(name).substr(3), number) && number >= 1 &&
        number <= SignManager::kDays) {
        current_ = number - 1;
    } else {
        current_ = -1;
        engine::Debug::LogError("DayReward: object \"" + name +
                                "\" must be named with three characters and a day number 1..7");
    }
    ResourceConfigScript* config = ResourceConfigScript::Instance();
    // A gun cell's rewardContent is a name, so it is looked up as a weapon and gets no "+" text or
    // icon here.
    if (type == TipType::BUYGUN) {
        wp = GameApp::GetInstance().GetGameState().GetWeaponByName(rewardContent);
    } else {
        if (RewardConut) RewardConut->text = "+" + rewardContent;
        if (imgReward && config)
            imgReward->sprite = type == TipType::DIAMOND ? config->diamondIcon : config->coinIcon;
    }
}

// The sprite is an index into btnArray; with too short an array the button keeps the image it has.
void DayReward::SetLook(int sprite, bool pressable, bool showButtonImage) {
    if (engine::GameObject* b = button_.get()) {
        if (auto* widget = b->GetComponent<engine::Button>()) widget->interactable = pressable;
        if (auto* image = b->GetComponent<engine::Image>();
            image && sprite < static_cast<int>(btnArray.size()))
            image->sprite = btnArray[sprite];
    }
    if (Imgbtn) Imgbtn->gameObject()->SetActive(showButtonImage);
}

void DayReward::ShowClaimed() {
    if (RewardConut) RewardConut->text = kClaimedText;
    SetLook(0, false, false);
}

// With a at 3, Day2 shows as claimed, Day3 is today's and Day4 waits. The tests of current_ are
// needed because a cell without a valid name has number 0, which would otherwise pass for an
// earlier day.
void DayReward::OnEnable() {
    const int number = current_ + 1;
    const bool today = current_ >= 0 && number == a;
    if (imgToday) imgToday->gameObject()->SetActive(today);
    if (current_ >= 0 && number < a) {
        ShowClaimed();
    } else if (today) {
        if (SignManager::Instance().bIsLoginRewardGotten())
            ShowClaimed();
        else
            SetLook(1, true, true);
    } else if (engine::GameObject* b = button_.get()) {
        // A waiting cell only loses its press; its amount and pictures stay as they are.
        if (auto* widget = b->GetComponent<engine::Button>()) widget->interactable = false;
    }
}

void DayReward::OnclickReward() {
    // Testing current_ first keeps -1 from reaching ClaimReward and the rewardType table. A
    // refused claim leaves the cell unchanged.
    if (current_ < 0 || !SignManager::Instance().ClaimReward(current_, rewardContent)) return;
    if (UIMgr* ui = UIMgr::Instance()) {
        // The calendar's kind, not the cell's own type, decides what is shown as paid: "50" of
        // DIAMOND opens the screen with (0, 50, ""). For a gun the parsed amount is not used.
        const TipType paid = SignManager::Instance().rewardType[current_];
        int amount = 0;
        engine::ParseInt(rewardContent, amount);
        if (paid == TipType::BUYGUN)
            ui->ShowUIGetReward(0, 0, rewardContent);
        else if (paid == TipType::DIAMOND)
            ui->ShowUIGetReward(0, amount, "");
        else
            ui->ShowUIGetReward(amount, 0, "");
    }
    ShowClaimed();
    if (btnClose) btnClose->SetActive(true);
}

}  // namespace Rotmarch
