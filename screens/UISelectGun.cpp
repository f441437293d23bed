/*
 * Lets the player browse guns by type, buy them, put them in one of two slots and turn the shown
 * model by dragging. RefreshPage loads the guns and picks a slot; each change of the shown gun
 * then ends in DoShowGun, which replaces the model, the labels and the upgrade rows' gun. Two
 * kinds of index must be kept apart: selectIndex counts within selectWeapons, the list of one
 * type, while the slot map counts within allWeapons, and IndexInAll leads from a gun to the
 * latter. Buying and equipping write to the progress model and save at once. Leaving runs through
 * a fade that destroys the screen halfway.
 */
#include "screens/UISelectGun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "battle/Weapon.h"
#include "battle/WeaponFactory.h"
#include "core/AchievementInfoManager.h"
#include "core/DailyTaskMgr.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/ResourceConfigScript.h"
#include "core/SignManager.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/FadeAnimationScript.h"
#include "screens/GunUpgradeItem.h"
#include "screens/UIGunInfo.h"
#include "screens/UIMgr.h"
#include "screens/UINeedBuy.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UISelectGun)

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kSignDelay = 0.5f;
// A drag of 100 units adds 50 to deltaX, which Update then pays out as a turn.
constexpr float kDragFactor = 0.5f;
constexpr float kTurnEase = 5.f;
constexpr float kTurnStop = 0.01f;
// Shown side on, the barrel to the right, a little turned towards the player and tipped back.
const engine::vec3 kModelTilt{-8.f, 24.f, 0.f};

UIMgr* Mgr() {
    return UIMgr::Instance();
}

void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// The overload for components: it switches the whole game object the component sits on, not the
// component alone.
template <class C>
void SetActive(const engine::Ref<C>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

// The page a screen's parameter names, or `fallback` when it names none.
UIPage PageFrom(const std::vector<int>& param, size_t i, UIPage fallback) {
    if (i >= param.size()) return fallback;
    const int v = param[i];
    // UIRankConfirm serves as the highest accepted page, so a page numbered after it would end in
    // the fallback until this bound is moved. The value 21 is turned away as well.
    if (v < 0 || v > static_cast<int>(UIPage::UIRankConfirm) || v == 21) return fallback;
    return static_cast<UIPage>(v);
}

}  // namespace

// Opens the purchase prompt for this tip and returns it, or null without a manager. The callback
// is handed over only when one was given and the opened screen really is a UINeedBuy; otherwise
// the prompt stays as it opened.
BaseUI* ShowNeedBuy(TipType tip, NoneParamDelegate confirm) {
    UIMgr* mgr = Mgr();
    BaseUI* prompt = mgr ? mgr->ShowUI(UIPage::UINeedBuy, {static_cast<int>(tip)}) : nullptr;
    if (auto* needBuy = dynamic_cast<UINeedBuy*>(prompt); needBuy && confirm)
        needBuy->SetConfirmCallBack(std::move(confirm));
    return prompt;
}

void UISelectGun::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("gunName", &UISelectGun::gunName);
    d.Field("firePower", &UISelectGun::firePower);
    d.Field("buyPrice", &UISelectGun::buyPrice);
    d.Field("gunPriceIcon", &UISelectGun::gunPriceIcon);
    d.Field("btnBuy", &UISelectGun::btnBuy);
    d.Field("btnEquip", &UISelectGun::btnEquip);
    d.Field("hasEquiped", &UISelectGun::hasEquiped);
    d.Field("equipGunName", &UISelectGun::equipGunName);
    d.Field("gunSprite", &UISelectGun::gunSprite);
    d.Field("weaponAdd", &UISelectGun::weaponAdd);
    d.Field("btnEffect", &UISelectGun::btnEffect);
    d.Field("gunTypeBtns", &UISelectGun::gunTypeBtns);
    d.Field("points", &UISelectGun::points);
    d.Field("selectPoint", &UISelectGun::selectPoint);
    d.Field("unselectPoint", &UISelectGun::unselectPoint);
    d.Field("gunModelParent", &UISelectGun::gunModelParent);
    d.Field("upgradeItems", &UISelectGun::upgradeItems);
    d.Field("achievementRedPoint", &UISelectGun::achievementRedPoint);
    d.Field("btnBack", &UISelectGun::btnBack);
    d.Field("maxRotateSpeed", &UISelectGun::maxRotateSpeed);
    d.Method("OnGunSelectPressed",
             static_cast<void (UISelectGun::*)(engine::Button*)>(&UISelectGun::OnGunSelectPressed));
    d.Method("OnGunSelectPressed(int)",
             static_cast<void (UISelectGun::*)(int)>(&UISelectGun::OnGunSelectPressed));
    d.Method("OnSwitchGun", &UISelectGun::OnSwitchGun);
    d.Method("ShowEquipGun", &UISelectGun::ShowEquipGun);
    d.Method("OnBuyGunPressed", &UISelectGun::OnBuyGunPressed);
    d.Method("OnEquipGunPressed", &UISelectGun::OnEquipGunPressed);
    d.Method("OnStartPressed", &UISelectGun::OnStartPressed);
    d.Method("OnBackPressed", &UISelectGun::OnBackPressed);
    d.Method("OnSignPressed", &UISelectGun::OnSignPressed);
    d.Method("OnAchivementPressed", &UISelectGun::OnAchivementPressed);
    d.Method("OnFreeDiamondPressed", &UISelectGun::OnFreeDiamondPressed);
}

// Built on the first call and shared from then on. The keys must match Weapon::Name exactly; a gun
// missing here is shown under its own name.
const UISelectGun::NameTable& UISelectGun::DisplayNames() {
    static const NameTable names{{"Desert Eagle", "沙漠之鹰"}, {"FN SLP", "FN SLP霰弹枪"},
                                 {"SPAS12", "SPAS12霰弹枪"},   {"XMAS1300", "西马斯1300"},
                                 {"Kel-Tec KSG", "KSG霰弹枪"}, {"UTS15", "UTS15霰弹枪"},
                                 {"CAKRA", "查克拉"},          {"FAMAS", "FAMAS自动步枪"},
                                 {"AUG", "AUG突击步枪"},       {"GHOST", "幽灵"}};
    return names;
}

void UISelectGun::Awake() {
    gunNameDict = DisplayNames();
}

std::string UISelectGun::DisplayName(const std::string& name) const {
    auto it = gunNameDict.find(name);
    return it == gunNameDict.end() ? name : it->second;
}

// Null when the index lies outside the list, as index 0 does for a type without guns, so callers
// test the result.
UISelectGun::WeaponPtr UISelectGun::CurrentWeapon() const {
    if (selectIndex < 0 || selectIndex >= static_cast<int>(selectWeapons.size())) return nullptr;
    return selectWeapons[selectIndex];
}

// The map holds an index into allWeapons, with -1 for an empty slot. An index past the end of the
// list also reads as empty.
UISelectGun::WeaponPtr UISelectGun::SlotWeapon(int slot) const {
    if (!gameState || slot < 0 || slot > 1) return nullptr;
    const int index = gameState->GetRectToWeaponMap()[slot];
    if (index < 0 || index >= static_cast<int>(allWeapons.size())) return nullptr;
    return allWeapons[index];
}

// Compares names, not pointers, and returns the first match. The third gun of allWeapons may be
// the first of its type: selectIndex is then 0, but the slot map needs the 2 returned here.
int UISelectGun::IndexInAll(const Weapon* wp) const {
    if (!wp) return -1;
    for (size_t i = 0; i < allWeapons.size(); ++i)
        if (allWeapons[i] && allWeapons[i]->Name == wp->Name) return static_cast<int>(i);
    return -1;
}

void UISelectGun::RefreshPage(const std::vector<int>& param) {
    GameApp& app = GameApp::GetInstance();
    gameState = app.gameState.get();
    if (!gameState) {
        engine::Debug::LogError("UISelectGun: opened without the progress model");
        return;
    }
    allWeapons = gameState->GetWeapons();
    // Runs before RefreshAchieveRedPoint, which asks the same manager whether an achievement is
    // complete.
    if (AchievementInfoManager* achievements = AchievementInfoManager::Existing())
        achievements->JudgeAchievement();
    RefreshAchieveRedPoint();
    // Held weakly, so a row's callback does nothing once this screen is gone.
    engine::Ref<UISelectGun> self(this);
    for (const auto& row : upgradeItems)
        if (row)
            row->upgradeCallBack = [self] {
                if (self) self->RefreshFirePower();
            };
    // The second parameter is the page the back button returns to, the first is the slot to edit.
    // Without parameters that is the cover page and slot 0; a first value other than 1 also means
    // slot 0.
    fromPage = PageFrom(param, 1, UIPage::UICover);
    const int slot = !param.empty() && param[0] == 1 ? 1 : 0;
    ShowEquipGun(slot);
    // Opened on an empty slot the list has nothing to show yet: it shows the first slot's gun
    // (or the first owned one), so that buy, equip and the upgrades always act on a gun.
    if (!CurrentWeapon()) {
        WeaponPtr shown = SlotWeapon(0);
        for (size_t i = 0; !shown && i < allWeapons.size(); ++i)
            if (allWeapons[i] && allWeapons[i]->Exist == WeaponExistState::Owned) shown = allWeapons[i];
        if (!shown && !allWeapons.empty()) shown = allWeapons.front();
        InitPageWithWeapon(shown.get());
    }
    // ShowEquipGun fills the list and the model but not the two slot panels, so they are drawn
    // here.
    RefreshEquipGunInfo();
    const SignManager& sign = SignManager::Instance();
    // Opens the sign-in page unasked, half a second after this one, while the login reward is not
    // taken and the login day number is not past kDays.
    if (!sign.bIsLoginRewardGotten() && sign.nAlreadyLoginDayNum() <= SignManager::kDays)
        Invoke("OnSignPressed", kSignDelay);
}

// Changes only the back target and the slot; it relies on the progress model and gun list that
// RefreshPage loads.
void UISelectGun::SetInfo(int gunindex, UIPage from) {
    fromPage = from;
    ShowEquipGun(gunindex == 1 ? 1 : 0);
}

void UISelectGun::OnKeyBackPressed() {
    OnBackPressed();
}

void UISelectGun::ShowEquipGun(int index) {
    if (index != 0 && index != 1) return;
    // Choosing the current slot again keeps the gun being browsed instead of jumping back to the
    // equipped one.
    if (index == selectEquipedWeaponIndex) return;
    SetActive(btnEffect[index], true);
    SetActive(btnEffect[1 - index], false);
    selectEquipedWeaponIndex = index;
    // An empty slot still becomes the edited one, but the shown gun and the player's gun index
    // stay, so the next equip puts the shown gun there.
    if (WeaponPtr wp = SlotWeapon(index)) {
        if (DynamicData* data = DynamicData::Instance()) data->playerEquiGunIndex = index;
        InitPageWithWeapon(wp.get());
    }
}

void UISelectGun::RefreshEquipGunInfo() {
    for (int slot = 0; slot < 2; ++slot) {
        const WeaponPtr wp = SlotWeapon(slot);
        SetActive(equipGunName[slot], wp != nullptr);
        SetActive(gunSprite[slot], wp != nullptr);
        SetActive(weaponAdd[slot], wp == nullptr);
        if (!wp) continue;
        if (equipGunName[slot]) equipGunName[slot]->text = DisplayName(wp->Name);
        if (gunSprite[slot]) gunSprite[slot]->sprite = wp->GunSprite();
    }
}

// Brings list, tab, dots and model in line with one gun. The list has to be rebuilt first, because
// selectIndex and the dots refer to it.
void UISelectGun::InitPageWithWeapon(const Weapon* wp) {
    if (!wp) return;
    const WeaponType type = wp->GetWeaponType();
    RefreshSelectWeaponList(type);
    selectIndex = 0;
    for (size_t i = 0; i < selectWeapons.size(); ++i)
        if (selectWeapons[i]->Name == wp->Name) selectIndex = static_cast<int>(i);
    const char* tab = type == WeaponType::AssaultRifle ? "rifle"
                      : type == WeaponType::HandGun    ? "pistol"
                      : type == WeaponType::ShotGun    ? "shotgun"
                                                       : "";
    // Tabs are found by the name of their game object. This is the Button overload, which changes
    // only how the tabs look; the int overload would go back to the first gun of the type and lose
    // the selectIndex just found.
    for (const auto& b : gunTypeBtns)
        if (b && b->gameObject()->name() == tab) OnGunSelectPressed(b.get());
    SetGunindex(selectIndex);
    DoShowGun(CurrentWeapon());
}

void UISelectGun::RefreshSelectWeaponList(WeaponType type) {
    selectWeapons.clear();
    for (const WeaponPtr& w : allWeapons)
        if (w && w->GetWeaponType() == type) selectWeapons.push_back(w);
    // Guns with equal uiSort keep their order from allWeapons, and a gun without a config counts
    // as 0. With values 2, none, 2 the middle gun comes first and the other two follow in their
    // old order.
    std::stable_sort(selectWeapons.begin(), selectWeapons.end(), [](const WeaponPtr& a, const WeaponPtr& b) {
        const int sa = a->WConf ? a->WConf->uiSort : 0, sb = b->WConf ? b->WConf->uiSort : 0;
        return sa < sb;
    });
}

void UISelectGun::OnGunSelectPressed(engine::Button* btn) {
    if (!btn) return;
    // The chosen tab cannot be pressed again until another one is chosen.
    btn->interactable = false;
    if (auto* image = btn->GetComponent<engine::Image>()) image->SetNativeSize();
    // The comparison with btn matters when the same tab is chosen twice, as on switching between
    // slots that hold guns of one type: without it the chosen tab would become pressable again.
    if (engine::Button* previous = selectedTab_.get(); previous && previous != btn) {
        previous->interactable = true;
        if (auto* image = previous->GetComponent<engine::Image>()) image->SetNativeSize();
    }
    selectedTab_ = btn;
}

// The value must be that of a WeaponType. A type without guns leaves the list empty, so
// CurrentWeapon is null and DoShowGun only removes the old model.
void UISelectGun::OnGunSelectPressed(int type) {
    RefreshSelectWeaponList(static_cast<WeaponType>(type));
    selectIndex = 0;
    SetGunindex(selectIndex);
    DoShowGun(CurrentWeapon());
}

void UISelectGun::SetGunindex(int index) {
    for (size_t i = 0; i < points.size(); ++i) {
        engine::Image* dot = points[i].get();
        if (!dot) continue;
        // One dot for each gun in the list: with five dots and three guns, dots 0 to 2 show and 3
        // and 4 are hidden. Guns beyond the number of dots get none.
        dot->gameObject()->SetActive(i < selectWeapons.size());
        dot->sprite = static_cast<int>(i) == index ? selectPoint : unselectPoint;
    }
}

void UISelectGun::OnSwitchGun(int dir) {
    const int n = static_cast<int>(selectWeapons.size());
    // Also keeps the modulo below from dividing by zero.
    if (n == 0) return;
    // Wraps round at both ends. Adding n keeps the left side from going negative: with three guns,
    // stepping back from 0 gives (0 - 1 + 3) % 3 = 2. A dir of 0 counts as a step back.
    selectIndex = dir > 0 ? (selectIndex + 1) % n : (selectIndex - 1 + n) % n;
    SetGunindex(selectIndex);
    DoShowGun(CurrentWeapon());
}

void UISelectGun::PrepareModel(engine::GameObject* model) const {
    // The screen's camera draws only its own layer.
    const int layer = gameObject()->layer();
    for (engine::Transform* t : model->GetComponentsInChildren<engine::Transform>(true))
        t->gameObject()->SetLayer(layer);
    engine::vec3 mn{0.f}, mx{0.f};
    const bool drawn = UIGunInfo::ModelBounds(model, mn, mx);
    // OnPointerDown finds the gun by a ray against colliders, so a model that brings none gets a
    // box around its bounds; without it the gun could not be dragged. Bounds from -1 to 3 on an
    // axis give centre 1 and size 4.
    if (drawn && !model->GetComponentInChildren<engine::Collider>(true)) {
        auto* box = model->AddComponent<engine::BoxCollider>();
        box->SetCenter((mn + mx) * 0.5f);
        box->SetSize(mx - mn);
    }
    // A model that already has a UIGunInfo keeps its own framing. For the others the shown length
    // follows the extent along z, clamped so that short guns stay readable and long ones stay
    // within the maximum.
    if (!model->GetComponent<UIGunInfo>() && drawn) {
        const float shown = std::clamp((mx.z - mn.z) * kModelUnitsPerMetre, kModelMinLength, kModelMaxLength);
        model->AddComponent<UIGunInfo>()->Frame(mn, mx, shown, kModelTilt);
    }
}

void UISelectGun::DoShowGun(const WeaponPtr& wp) {
    // Destroyed at once, so the old and the new model are not in the scene together.
    if (gunModel) engine::DestroyImmediate(gunModel.get());
    gunModel = nullptr;
    if (!wp) return;
    engine::GameObject* model =
        WeaponFactory::GetInstance().CreateWeaponModel(wp->Name, engine::vec3(0.f), engine::Quat::identity);
    if (model && gunModelParent) {
        PrepareModel(model);
        engine::Transform* t = model->transform();
        // Passing false keeps the local values instead of the world pose; the lines below then set
        // them relative to the parent.
        t->SetParent(gunModelParent.get(), false);
        t->SetLocalRotation(engine::Quat::identity);
        if (const UIGunInfo* info = model->GetComponent<UIGunInfo>()) {
            info->ApplyTo(t);
        } else {
            t->SetLocalPosition(engine::vec3(0.f));
            t->SetLocalScale(engine::vec3(1.f));
        }
        gunModel = model;
    } else if (model) {
        // With no parent to hang it on, the model would stay in the scene with nothing here to
        // remove it later, as gunModel tracks parented ones only.
        engine::DestroyImmediate(model);
    } else {
        engine::Debug::LogError(engine::Str("UISelectGun: no display model for the gun \"", wp->Name, "\""));
    }
    // The parent carries the turn made by dragging. It is set back, and the remaining turn
    // dropped, so the new gun starts side on and still.
    if (gunModelParent) gunModelParent->SetRotation(engine::Quat::Euler(0.f, -90.f, 0.f));
    deltaX = 0.f;
    RefreshDatas();
    BindUpgradeRows();
}

void UISelectGun::BindUpgradeRows() {
    const WeaponPtr wp = CurrentWeapon();
    for (const auto& row : upgradeItems)
        if (row) row->SetCurWeapon(wp, this);
}

void UISelectGun::RefreshDatas() {
    const WeaponPtr wp = CurrentWeapon();
    if (!wp) return;
    if (gunName) gunName->text = DisplayName(wp->Name);
    if (wp->Exist == WeaponExistState::Owned) {
        const int index = IndexInAll(wp.get());
        const auto& slots = gameState->GetRectToWeaponMap();
        // The test for index >= 0 is needed because an empty slot holds -1 too: a gun not found in
        // the list would otherwise match it and count as equipped.
        const bool equipped = index >= 0 && (slots[0] == index || slots[1] == index);
        SetActive(btnBuy, false);
        SetActive(btnEquip, !equipped);
        SetActive(hasEquiped, equipped);
    } else if (wp->Name == "DBF" || wp->Name == "CAKRA" || wp->Name == "GHOST") {
        // Won in the endless mode, not sold here.
        SetActive(btnEquip, false);
        SetActive(hasEquiped, false);
        SetActive(btnBuy, false);
    } else {
        // The sign of the price picks the currency: 500 is shown as 500 with the coin icon, -30 as
        // 30 with the diamond icon. Zero falls on the diamond side, here and in OnBuyGunPressed.
        const int price = wp->WConf ? wp->WConf->price : 0;
        SetActive(btnBuy, true);
        if (buyPrice) buyPrice->text = std::to_string(std::abs(price));
        if (gunPriceIcon) {
            const ResourceConfigScript* registry = ResourceConfigScript::Instance();
            if (registry) gunPriceIcon->sprite = price >= 1 ? registry->coinIcon : registry->diamondIcon;
            // Sized after the sprite is assigned, so the size is that of the new icon.
            gunPriceIcon->SetNativeSize();
        }
        SetActive(btnEquip, false);
        SetActive(hasEquiped, false);
    }
    RefreshFirePower();
}

// Kept apart from RefreshDatas because the upgrade rows call it alone, through the callback set in
// RefreshPage.
void UISelectGun::RefreshFirePower() {
    const WeaponPtr wp = CurrentWeapon();
    if (wp && firePower) firePower->text = std::to_string(wp->FirePower());
}

void UISelectGun::RefreshAchieveRedPoint() {
    AchievementInfoManager* achievements = AchievementInfoManager::Existing();
    if (achievements && achievementRedPoint)
        achievementRedPoint->SetActive(achievements->IsAchievementComplete());
}

void UISelectGun::OnBuyGunPressed() {
    const WeaponPtr wp = CurrentWeapon();
    if (!wp || !wp->WConf || !gameState) return;
    // Never paid twice for one gun.
    if (wp->Exist == WeaponExistState::Owned) return;
    const int price = wp->WConf->price;
    // Both calls take a signed change. A diamond price is negative already and goes in as it is,
    // -30 taking 30; a coin price of 500 is negated to -500. A false result means nothing was
    // bought, and the prompt for that currency opens.
    const bool paid = price <= 0 ? gameState->Alert_diamond(price) : gameState->Alert_cash(-price);
    if (!paid) {
        ShowNeedBuy(price <= 0 ? TipType::DIAMOND : TipType::CASH);
        return;
    }
    wp->Exist = WeaponExistState::Owned;
    // Saved right after the payment, before any display work, so that the price and the gun are
    // stored together.
    GameApp::GetInstance().Save();
    RefreshDatas();
    // The model stays the same, so DoShowGun does not run; the rows are bound again here to take
    // up the new ownership.
    BindUpgradeRows();
    // A bought gun is equipped straight away, under the same slot rules as a press on the equip
    // button.
    OnEquipGunPressed();
    if (DailyTaskMgr* tasks = DailyTaskMgr::Instance()) tasks->AddDailyTaskNum(DailyTask::BUY_GUN, 1, true);
}

void UISelectGun::OnEquipGunPressed() {
    const WeaponPtr wp = CurrentWeapon();
    // Allowed before the null test below, since IndexInAll answers -1 for null.
    const int index = IndexInAll(wp.get());
    if (!wp || index < 0 || !gameState) return;
    // A reference, so the assignments below change the progress model itself, which is then saved.
    auto& slots = gameState->GetRectToWeaponMap();
    const int edited = selectEquipedWeaponIndex == 1 ? 1 : 0;
    // With slots {0, -1} and the first one edited, gun 4 gives {0, 4}; with {0, 2} it replaces the
    // first and gives {4, 2}. With the second slot edited it goes there in either case.
    if (edited == 1 || slots[1] != -1) {
        slots[edited] = index;
    } else {
        // The first extra gun fills the empty slot instead of replacing the first one.
        slots[1] = index;
        // Has to follow the assignment, because it looks up the slot's gun and shows it; the
        // edited slot is now the second.
        ShowEquipGun(1);
    }
    wp->IsSelectedForBattle = true;
    GameApp::GetInstance().Save();
    // Both displays depend on the slot map: the two slot panels, and the choice between the equip
    // button and the equipped mark.
    RefreshEquipGunInfo();
    RefreshDatas();
}

// The common way out for start and back: input off, fade to black, swap the screens, fade back in,
// input on.
void UISelectGun::LeaveTo(UIPage to) {
    // Further presses during the fade are ignored, so the swap is not started twice.
    if (leaving_) return;
    leaving_ = true;
    UIMgr* mgr = Mgr();
    if (!mgr) return;
    mgr->SetUIEnable(false);
    // Captures the target by value and not this screen, because the rest of the function still
    // runs after HideUI has destroyed it.
    auto swap = [to] {
        UIMgr* m = Mgr();
        if (!m) return;
        // Closing destroys this screen: nothing of it is touched from here on.
        m->HideUI(UIPage::UISelectGun);
        m->ShowUI(to, {});
        FadeAnimationScript* f = FadeAnimationScript::GetInstance();
        if (!f) {
            // With no fader there is no fade end to wait for, so input comes back here; otherwise
            // it would stay off.
            m->SetUIEnable(true);
            return;
        }
        f->FadeOutBlack(kFadeSeconds, [] {
            if (UIMgr* again = Mgr()) again->SetUIEnable(true);
        });
    };
    if (FadeAnimationScript* fader = FadeAnimationScript::GetInstance())
        fader->FadeInBlack(kFadeSeconds, std::move(swap));
    else
        swap();
}

void UISelectGun::OnStartPressed() {
    LeaveTo(UIPage::UILevel);
}

void UISelectGun::OnBackPressed() {
    LeaveTo(fromPage);
}

// Reached from its button and also from the delayed call in RefreshPage.
void UISelectGun::OnSignPressed() {
    if (UIMgr* mgr = Mgr()) mgr->ShowUI(UIPage::UISign, {});
}

void UISelectGun::OnFreeDiamondPressed() {
    if (UIMgr* mgr = Mgr()) mgr->ShowUI(UIPage::UIShop, {});
}

void UISelectGun::OnAchivementPressed() {
    UIMgr* mgr = Mgr();
    BaseUI* panel = mgr ? mgr->ShowUI(UIPage::UIAchievementPanel, {}) : nullptr;
    if (!panel) return;
    engine::Ref<UISelectGun> self(this);
    // The red point is read again when the panel closes, so it does not keep showing the state
    // from before the panel was opened.
    panel->SetOnCloseCallBack([self] {
        if (self) self->RefreshAchieveRedPoint();
    });
}

void UISelectGun::OnPointerDown(engine::PointerEventData& e) {
    // Cleared first, so that without a camera the press counts as a miss.
    isTouchGunModel = false;
    if (engine::Camera* cam = UICamera()) {
        // The ray takes positions from 0 to 1: x = 640 in a window 1280 wide becomes 0.5. The
        // lower limit of 1 avoids dividing by zero when the window reports no size.
        const float w = static_cast<float>(std::max(1, engine::Screen::width()));
        const float h = static_cast<float>(std::max(1, engine::Screen::height()));
        const engine::Ray ray = cam->ViewportPointToRay({e.position.x / w, e.position.y / h, 0.f});
        engine::RaycastHit hit;
        isTouchGunModel = engine::Physics::Raycast(ray, hit);
    }
    // A new press stops a turn that is still running out.
    deltaX = 0.f;
}

void UISelectGun::OnDrag(engine::PointerEventData& e) {
    // Adds to what Update has not used up yet, so quick drags build up into a longer turn. Drags
    // that began off the model are ignored.
    if (isTouchGunModel) deltaX += e.delta.x * kDragFactor;
}

void UISelectGun::OnPointerUp(engine::PointerEventData& e) {
    (void)e;
    isTouchGunModel = false;
}

void UISelectGun::OnPointerExit(engine::PointerEventData& e) {
    (void)e;
    // Ends the drag only; what is left in deltaX still runs out in Update.
    isTouchGunModel = false;
}

void UISelectGun::Update() {
    if (deltaX == 0.f || !gunModelParent) return;
    // Turns by a share of the rest each frame, so the motion slows down. With deltaX at 50 and a
    // frame of 0.02 s the share is 0.1: the parent turns by 5 and 45 remain.
    const float next = engine::Mathf::Lerp(deltaX, 0.f, engine::Time::deltaTime() * kTurnEase);
    const float step = deltaX - next;
    gunModelParent->Rotate(engine::vec3(0.f, 1.f, 0.f), -step, engine::Space::Self);
    // The rest shrinks but would hardly reach zero by itself. Once a step is below 0.01 it is
    // dropped, and the early return above applies again.
    deltaX = std::abs(step) < kTurnStop ? 0.f : next;
}

}  // namespace Rotmarch
