/*
 * Shows one upgrade track of a weapon as a row of widgets and handles the row's button.
 * SetCurWeapon binds the gun, ReadTrack picks the numbers of the bound track, and RefreshDatas
 * caches them in the public fields and draws them. A press on an owned gun pays the cached price
 * through the game state and then redraws; for a gun not yet owned it opens the purchase prompt.
 * OnCashChanged redoes the red dot from the cached price, so it has to run after any refresh that
 * changes the price.
 */
#include "screens/GunUpgradeItem.h"

#include <cstdio>

#include "battle/Weapon.h"
#include "core/DailyTaskMgr.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/UISelectGun.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(GunUpgradeItem)

namespace {

// One track of a gun as the row shows it.
struct Track {
    int level = 0;
    bool isMax = false;
    int price = 0;
    float current = 0.f;
    float next = 0.f;
    float max = 0.f;
    float base = 0.f;
    // False where a smaller value is better; the base then lies above the maximum.
    bool rising = true;
};

// Reads the gun's config without testing it, so the caller must have checked WConf, as
// RefreshDatas does. A type outside the five cases gives the default Track.
Track ReadTrack(const Weapon& w, GunAttributeType type) {
    const WeaponConfig* c = w.WConf;
    Track t;
    switch (type) {
        case GunAttributeType::Damage:
            t = {w.DamageLevel,          w.IsMaxLevelDamage(), w.GetDamageUpgradePrice(), w.Damage(),
                 w.GetNextLevelDamage(), w.GetMaxDamage(),     c->damageConf.baseData,    true};
            break;
        case GunAttributeType::Frequency:
            t = {w.FrequencyLevel,
                 w.IsMaxLevelCD(),
                 w.GetFrequencyUpgradePrice(),
                 w.AttackFrequency(),
                 w.GetNextLevelFrequency(),
                 w.GetMaxFrenquency(),
                 c->attackRateConf.baseData,
                 false};
            break;
        case GunAttributeType::Accuracy:
            t = {w.AccuracyLevel,          w.IsMaxLevelAccuracy(), w.GetAccuracyUpgradePrice(), w.Accuracy(),
                 w.GetNextLevelAccuracy(), w.GetMaxAccuracy(),     c->accuracyConf.baseData,    true};
            break;
        case GunAttributeType::Reload:
            t = {w.ReloadLevel,          w.IsMaxLevelReload(), w.GetReloadUpgradePrice(), w.Reload(),
                 w.GetNextLevelReload(), w.GetMaxReload(),     c->reloadConf.baseData,    false};
            break;
        case GunAttributeType::Charger:
            // The casts are needed because an implicit conversion from int to float does not
            // compile inside braces.
            t = {w.ChargerLevel,
                 w.isMaxLevelCharger(),
                 w.GetChargerUpgradePrice(),
                 static_cast<float>(w.Charger()),
                 static_cast<float>(w.GetNextLevelCharger()),
                 static_cast<float>(w.GetMaxCharger()),
                 c->chargerConf.baseData,
                 true};
            break;
    }
    return t;
}

}  // namespace

void GunUpgradeItem::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("bindType", &GunUpgradeItem::bindType);
    d.Field("btnUpgrade", &GunUpgradeItem::btnUpgrade);
    d.Field("redPoint", &GunUpgradeItem::redPoint);
    d.Field("upgradePrice", &GunUpgradeItem::upgradePrice);
    d.Field("curSlider", &GunUpgradeItem::curSlider);
    d.Field("nextSlider", &GunUpgradeItem::nextSlider);
    d.Field("disPlayValue", &GunUpgradeItem::disPlayValue);
    d.Field("btn", &GunUpgradeItem::btn);
    d.Method("OnUpgradePressed", &GunUpgradeItem::OnUpgradePressed);
}

float GunUpgradeItem::TrackFraction(float value, float base, float max, bool rising) {
    // The span is taken in the track's own direction, so it is positive either way. Rising from 10
    // to 30, a value of 15 gives 5 / 20 = 0.25; falling from 2 to 1, a value of 1.5 gives 0.5 / 1
    // = 0.5. The result is not clamped.
    const float span = rising ? max - base : base - max;
    if (span == 0.f) return 1.f;
    return rising ? (value - base) / span : (base - value) / span;
}

std::string GunUpgradeItem::FormatValue(float v) {
    char buf[32];
    // Seven digits hide the float's rounding noise: 0.1f widens to about 0.1000000015 and still
    // prints as 0.1. The longest output, such as -1.234567e-38, fits easily in 32 bytes.
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

// Null while the app holds no game state, so each caller tests the result.
GameState* GunUpgradeItem::State() const {
    GameApp& app = GameApp::GetInstance();
    return app.gameState.get();
}

void GunUpgradeItem::Awake() {
    // The state is kept beside the token, because the token has a meaning only for the state that
    // issued it.
    cashState_ = State();
    if (!cashState_) return;
    engine::Ref<GunUpgradeItem> self(this);
    cashToken_ = cashState_->RegisterCashNum([self] {
        if (self) self->OnCashChanged();
    });
}

void GunUpgradeItem::OnDisable() {
    // Only from the progress it subscribed to: a new process has another one.
    if (cashToken_ >= 0 && cashState_ && cashState_ == State()) cashState_->RemoveCashNum(cashToken_);
    cashToken_ = -1;
    cashState_ = nullptr;
}

void GunUpgradeItem::SetCurWeapon(std::shared_ptr<Weapon> weapon, UISelectGun* mainpage) {
    wp = std::move(weapon);
    mainPage = mainpage;
    if (btn) btn->interactable = wp && wp->Exist == WeaponExistState::Owned;
    // Refreshing comes first, since the dot is judged against the price it loads.
    RefreshDatas();
    OnCashChanged();
}

void GunUpgradeItem::RefreshDatas() {
    if (!wp || !wp->WConf) return;
    const Track t = ReadTrack(*wp, bindType);
    curlevel = t.level;
    isMax = t.isMax;
    price = t.price;
    curValue = t.current;
    // At the top level there is no next step: the next value and its bar go to 0 and the upgrade
    // button is hidden.
    nextValue = t.isMax ? 0.f : t.next;
    maxValue = t.max;
    if (curSlider) curSlider->SetValue(TrackFraction(curValue, t.base, maxValue, t.rising));
    if (nextSlider) nextSlider->SetValue(isMax ? 0.f : TrackFraction(nextValue, t.base, maxValue, t.rising));
    if (btnUpgrade) btnUpgrade->SetActive(!isMax);
    if (upgradePrice) upgradePrice->text = std::to_string(price);
    if (disPlayValue) disPlayValue->text = FormatValue(curValue) + "/" + FormatValue(maxValue);
}

void GunUpgradeItem::OnCashChanged() {
    if (!redPoint) return;
    const GameState* state = State();
    // A gun that is not owned gets no dot, however much cash there is.
    const bool owned = wp && wp->Exist == WeaponExistState::Owned;
    redPoint->SetActive(owned && state && price < state->Cash());
}

void GunUpgradeItem::OnUpgradePressed() {
    GameState* state = State();
    if (!wp || !wp->WConf || !state) return;
    if (wp->Exist != WeaponExistState::Owned) {
        // The prompt is answered later, when this row may already be gone, hence the Ref.
        engine::Ref<GunUpgradeItem> self(this);
        ShowNeedBuy(TipType::BUYGUN, [self] {
            if (self) self->BuyBoundWeapon();
        });
        return;
    }
    const WeaponConfig& c = *wp->WConf;
    // UpgradeWeapon takes a step for each track at once, in the order damage, frequency, accuracy,
    // reload, charger. Only the bound track's slot is filled: for Reload the call gets 0, 0, 0,
    // the step and 0.
    float steps[4] = {0.f, 0.f, 0.f, 0.f};
    int charger = 0;
    switch (bindType) {
        case GunAttributeType::Damage:
            steps[0] = Weapon::UpgradeStep(c.damageConf);
            break;
        case GunAttributeType::Frequency:
            steps[1] = Weapon::UpgradeStep(c.attackRateConf);
            break;
        case GunAttributeType::Accuracy:
            steps[2] = Weapon::UpgradeStep(c.accuracyConf);
            break;
        case GunAttributeType::Reload:
            steps[3] = Weapon::UpgradeStep(c.reloadConf);
            break;
        case GunAttributeType::Charger:
            charger = Weapon::ChargerUpgradeStep(c.chargerConf);
            break;
    }
    // A false result is treated as a lack of cash; the callback, the daily task and the save are
    // then all skipped.
    if (!state->UpgradeWeapon(wp.get(), steps[0], steps[1], steps[2], steps[3], charger, price)) {
        ShowNeedBuy(TipType::CASH);
        return;
    }
    InvokeCallback(upgradeCallBack);
    RefreshDatas();
    // The cash event came before the new price: the dot follows the price now asked.
    OnCashChanged();
    if (DailyTaskMgr* tasks = DailyTaskMgr::Instance())
        tasks->AddDailyTaskNum(DailyTask::UPGRADE_GUN, 1, true);
    GameApp::GetInstance().Save();
}

void GunUpgradeItem::BuyBoundWeapon() {
    GameState* state = State();
    // Ownership is tested again because the gun may have been obtained between the prompt and its
    // answer; without this it would be paid for twice.
    if (!wp || !wp->WConf || !state || wp->Exist == WeaponExistState::Owned) return;
    const int gunPrice = wp->WConf->price;
    // The sign of the price picks the currency, and a negative change takes money away. A price of
    // -50 is passed on unchanged and takes 50 diamonds; a price of 300 is negated and takes 300
    // cash.
    const bool paid = gunPrice <= 0 ? state->Alert_diamond(gunPrice) : state->Alert_cash(-gunPrice);
    if (!paid) {
        ShowNeedBuy(gunPrice <= 0 ? TipType::DIAMOND : TipType::CASH);
        return;
    }
    wp->Exist = WeaponExistState::Owned;
    // A purchase is kept at once, and the screen stops offering to buy what is now owned.
    GameApp::GetInstance().Save();
    if (UISelectGun* page = mainPage.get()) {
        page->RefreshEquipGunInfo();
        page->RefreshDatas();
        page->BindUpgradeRows();
    } else {
        // Without a page the row rebinds itself to the same gun, which unlocks its button and
        // judges the dot again. The argument is a copy of the pointer, so the gun stays alive
        // while wp is reassigned.
        SetCurWeapon(wp, nullptr);
    }
}

}  // namespace Rotmarch
