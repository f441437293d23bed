/*
 * Drives the overlay shown during a battle. RefreshPage reads the run data, the slot map and the
 * weapon list, then hangs callbacks on the player and the level objective; from then on those
 * callbacks and direct calls push changes into the widgets, while Update polls just the joystick.
 * curWeapon_ and curWeaponID_ describe the gun in hand for the ammunition display, the reload and
 * the gun switch, so they must change together. GetPlayer gates access to the battle and gives
 * nothing once another scene is current. The banner, the tutorial's end and the trial-gun offer
 * wait inside routines.
 */
#include "screens/UIInGame.h"

#include <algorithm>
#include <cmath>

#include "battle/GameScene.h"
#include "battle/InputController.h"
#include "battle/Player.h"
#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/ResourceConfigScript.h"
#include "enemies/LevelCtrl.h"
#include "engine/anim/Animation.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/render/Window.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UIMgr.h"
#include "screens/UITryGun.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIInGame)

namespace {

// Degrees per radian, 180 / pi, for the result of std::atan.
constexpr float kRadDeg = 57.29578f;
constexpr float kCanvasWidth = 1280.f;   // the canvas reference width (joystick, tutorial touch)
constexpr float kBannerSeconds = 2.5f;   // the objective banner stays this long
constexpr float kTeachEndSeconds = 3.f;  // from the first right-side touch to the move hint
constexpr float kTeachTouchX = 640.f;    // canvas units: touches from here on dismiss the shoot hint
constexpr float kHeadShotFade = 0.5f;
constexpr const char* kTeachAnimation = "Mod_zhalan0";
constexpr const char* kTryGunName = "UMP45";
const engine::Color kDisabledLabel{1.f, 1.f, 1.f, 0.35f};

// Restarts the tweens that sit on this object itself and leaves its children alone;
// RestartTweensUnder is the one that goes down the tree. A null object is skipped.
void RestartOwnTweens(engine::GameObject* obj) {
    if (!obj) return;
    for (engine::TweenAnimation* t : obj->GetComponents<engine::TweenAnimation>()) t->Restart();
}

void RestartTweensUnder(engine::GameObject* obj) {
    if (!obj) return;
    RestartOwnTweens(obj);
    engine::Transform* t = obj->transform();
    for (int i = 0; i < t->childCount(); ++i) RestartTweensUnder(t->GetChild(i)->gameObject());
}

void SetActive(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

}  // namespace

// The strings match the member names, odd spellings included, but the two are separate: renaming a
// member does not rename its key.
void UIInGame::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("playerHp", &UIInGame::playerHp);
    d.Field("curBullet", &UIInGame::curBullet);
    d.Field("maxBullet", &UIInGame::maxBullet);
    d.Field("gunSprite", &UIInGame::gunSprite);
    d.Field("moveJoyStick", &UIInGame::moveJoyStick);
    d.Field("moveJoySticThumb", &UIInGame::moveJoySticThumb);
    d.Field("reloadSlider", &UIInGame::reloadSlider);
    d.Field("missionDesc", &UIInGame::missionDesc);
    d.Field("rewardMissionTarget", &UIInGame::rewardMissionTarget);
    d.Field("rewardMissionDesc", &UIInGame::rewardMissionDesc);
    d.Field("rewardMissionNum", &UIInGame::rewardMissionNum);
    d.Field("rewardTargetProcess", &UIInGame::rewardTargetProcess);
    d.Field("rewardIcon", &UIInGame::rewardIcon);
    d.Field("rewardTypeIcons", &UIInGame::rewardTypeIcons);
    d.Field("bloodImage", &UIInGame::bloodImage);
    d.Field("npcHp", &UIInGame::npcHp);
    d.Field("imageHp", &UIInGame::imageHp);
    d.Field("headShotImg", &UIInGame::headShotImg);
    d.Field("headShotIcon", &UIInGame::headShotIcon);
    d.Field("headShotNum", &UIInGame::headShotNum);
    d.Field("teachShoot", &UIInGame::teachShoot);
    d.Field("teachMove", &UIInGame::teachMove);
    d.Field("enemyRadarTemplete", &UIInGame::enemyRadarTemplete);
    d.Field("npcRadar", &UIInGame::npcRadar);
    d.Field("boxRadarTemplete", &UIInGame::boxRadarTemplete);
    d.Field("countDown", &UIInGame::countDown);
    d.Field("timeObject", &UIInGame::timeObject);
    d.Field("changeGunButton", &UIInGame::changeGunButton);
    d.Field("radarRadius", &UIInGame::radarRadius);
    d.Field("tryGunLevelID", &UIInGame::tryGunLevelID);
    d.Method("OnPausePressed", &UIInGame::OnPausePressed);
    d.Method("OnReloadPressed", &UIInGame::OnReloadPressed);
    d.Method("OnChangeGunPressed", &UIInGame::OnChangeGunPressed);
    d.Method("ShotHeadFadeOut", &UIInGame::ShotHeadFadeOut);
}

Player* UIInGame::GetPlayer() const {
    // Only the battle this screen was opened for: after a scene change the old one is gone.
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    // gameScene_ is compared, not dereferenced, so a pointer left from an earlier battle does no
    // harm here. A non-null result also tells the caller that gameScene_ is the current scene,
    // which SetMoveInput and Update rely on when they use it without a check of their own.
    return scene && scene == gameScene_ ? scene->GetPlayer() : nullptr;
}

LevelCtrl* UIInGame::levelCtrl() const {
    return levelCtrl_.get();
}

void UIInGame::RefreshPage(const std::vector<int>& param) {
    (void)param;
    DynamicData* data = DynamicData::Instance();
    GameApp& app = GameApp::GetInstance();
    gameScene_ = app.GetGameScene();
    if (!data || !app.gameState) {
        engine::Debug::LogError("UIInGame: opened without the run data or the progress model");
        return;
    }
    // The slot, the slot map and the weapon list must all be in place before WeaponInSlot is
    // called, since it resolves slot to index to weapon through these members.
    curWeaponID_ = data->playerEquiGunIndex;
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // Height over width, used by Update to turn a touch's y into canvas units. A 1920 x 1080
    // window gives 0.5625, the same value that stands in when the width is 0.
    screenScale_ = w > 0 ? static_cast<float>(h) / static_cast<float>(w) : 0.5625f;

    GameState& state = app.GetGameState();
    equipWeaponsID_ = state.GetRectToWeaponMap();
    allWeapons_ = state.GetWeapons();
    curWeapon_ = WeaponInSlot(curWeaponID_);
    ShowGunSprite();
    RefreshChangeGunButton();

    levelData_ = app.gameConfig ? app.GetGameConfig().GetLevelCfg(data->SelectLevel) : nullptr;
    if (missionDesc) missionDesc->text = levelData_ ? levelData_->mission : std::string();

    // Plain assignment, so a second refresh replaces these callbacks and does not stack them. They
    // capture this screen directly, which is why OnDestroy has to clear them.
    if (Player* player = GetPlayer()) {
        player->OnShootCallBack = [this] { RefreshDisplayData(); };
        player->OnHitCallBack = [this] { RefreshPlayerHp(); };
        player->SetIsInChargeCallBack = [this](bool on) { SetIsInCharge(on); };
        player->SetChargeSliderPercentCallBack = [this](float p) { SetReloadSliderPercent(p); };
        player->RefreshWeaponBullet = [this] { RefreshWeaponBullet(); };
    }
    // Comes after the callbacks are set: with an empty magazine this call already sends the player
    // into a reload, whose progress is reported through them.
    RefreshDisplayData();
    RefreshPlayerHp();

    // The player's trial gun refreshes the page again: that refresh is for the new slot map only.
    // The offer, the objective banner (whose end restarts the objective's count) and the tutorial
    // belong to the level's start.
    if (takingTrialGun_) return;

    // The offer itself comes a second later and is dropped if the gun is already in a slot.
    if (data->SelectLevel == tryGunLevelID) StartRoutine(TryGunRoutine(kTryGunName));

    // Once only: a second refresh must not leave a second subscription behind that would outlive
    // this screen.
    if (headShotToken_ < 0)
        headShotToken_ = data->OnHeadShotNumChanged.Add([this](int n) { DoHeadShotEffect(n); });

    engine::GameObject* ctrlObj = engine::GameObject::Find("LevelCtrl");
    levelCtrl_ = ctrlObj ? ctrlObj->GetComponent<LevelCtrl>() : nullptr;
    if (!levelCtrl_ && gameScene_)
        engine::Debug::LogError("UIInGame: the scene has no object \"LevelCtrl\" with a level objective");
    Player* player = GetPlayer();
    if (player) player->levelCtrl = levelCtrl_.get();
    // On a defend level the player holds the position, so movement is locked from the start.
    if (levelCtrl_ && levelCtrl_->target == LevelTarget::DEFEND) SetMoveInput(false);

    // With the tutorial behind the player the objective may report at once. Otherwise its
    // callbacks are held back until TeachEndRoutine installs them, so no banner covers the shoot
    // hint.
    if (data->teachFinished) {
        InstallObjectiveCallbacks();
        if (data->SelectLevel == 1) PlayTeachAnimation();
    } else {
        SetMoveInput(false);
        SetActive(teachShoot, true);
        // Zero arms OnPointerDown and makes StopsPlay return true until the touch arrives.
        TeachIndex = 0;
    }
}

void UIInGame::OnKeyBackPressed() {
    OnPausePressed();
}

// Two lookups: the slot gives an index into allWeapons_, and that index gives the gun. With slots
// {4, -1, -1}, slot 0 yields allWeapons_[4] and slot 1 yields null, because -1 fails the range
// check. Slots outside the array also yield null, so callers may pass 1 - curWeaponID_ unchecked.
std::shared_ptr<Weapon> UIInGame::WeaponInSlot(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(equipWeaponsID_.size())) return nullptr;
    const int index = equipWeaponsID_[slot];
    if (index < 0 || index >= static_cast<int>(allWeapons_.size())) return nullptr;
    return allWeapons_[index];
}

// The lock is the inverse of the argument: on == true releases it. Without a player of this
// screen's own battle nothing happens.
void UIInGame::SetMoveInput(bool on) {
    // Through the battle, which keeps the lock when control is taken and given back.
    if (GetPlayer()) gameScene_->SetMoveLock(!on);
}

// Keeps the picture already shown when the gun's sprite index lies outside the registry or its
// entry is empty.
void UIInGame::ShowGunSprite() {
    if (!gunSprite || !curWeapon_) return;
    ResourceConfigScript* registry = ResourceConfigScript::Instance();
    if (!registry) return;
    const int index = curWeapon_->GetSpriteIndex();
    if (index >= 0 && index < static_cast<int>(registry->gunSprite.size()) && registry->gunSprite[index])
        gunSprite->sprite = registry->gunSprite[index];
}

// Besides showing the numbers this can start a reload, so it is more than a display call: the
// player's shoot callback and the gun switch both depend on it to notice an empty magazine.
void UIInGame::RefreshDisplayData() {
    if (!curWeapon_) return;
    if (curBullet) curBullet->text = std::to_string(curWeapon_->BulletCount());
    if (maxBullet) maxBullet->text = std::to_string(curWeapon_->Charger());
    if (curWeapon_->BulletCount() == 0) {
        // The flag goes up before the player is told, so the reload button and the gun switch are
        // refused from this moment on.
        curWeapon_->IsReload = true;
        if (Player* player = GetPlayer()) player->SetCharge();
    }
}

void UIInGame::RefreshPlayerHp() {
    Player* player = GetPlayer();
    if (!playerHp || !player) return;
    // The cast drops the fraction: 37.9 hit points are shown as 37, and 0.6 as 0.
    playerHp->text = std::to_string(static_cast<int>(player->GetHp()));
}

// Keeps the gun's own flag and the bar in step. The flag is what blocks a second reload and a gun
// switch, so the call with false at the end of a reload is what unlocks them.
void UIInGame::SetIsInCharge(bool isInCharge) {
    if (curWeapon_) curWeapon_->IsReload = isInCharge;
    SetReloadSliderVisible(isInCharge);
}

void UIInGame::SetReloadSliderPercent(float percent) {
    if (reloadSlider) reloadSlider->SetValue(percent);
}

// Fills whatever gun curWeapon_ points at. That is the gun being reloaded because
// OnChangeGunPressed refuses to switch while IsReload is set.
void UIInGame::RefreshWeaponBullet() {
    if (!curWeapon_) return;
    curWeapon_->SetBulletCount(curWeapon_->Charger());
    if (curBullet) curBullet->text = std::to_string(curWeapon_->BulletCount());
}

void UIInGame::SetReloadSliderVisible(bool show) {
    if (reloadSlider && reloadSlider->gameObject()->activeSelf() != show)
        reloadSlider->gameObject()->SetActive(show);
}

void UIInGame::RefreshChangeGunButton() {
    if (!changeGunButton) return;
    // The battle slots are 0 and 1, so 1 - slot is the other one. Any other slot number gives an
    // index that WeaponInSlot rejects or an unrelated answer, so curWeaponID_ is expected to stay
    // 0 or 1.
    const bool other = WeaponInSlot(1 - curWeaponID_) != nullptr;
    changeGunButton->interactable = other;
    // The button's picture greys out by its own disabled colour; its label goes with it.
    if (auto* label = changeGunButton->GetComponentInChildren<engine::Text>())
        label->color = other ? engine::Color::White() : kDisabledLabel;
}

// The playing state is consulted just for this screen's own battle. With no scene, or with a
// different one current, the answer is true and the radar calls are not suppressed.
bool UIInGame::InPlay() const {
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    return !scene || scene != gameScene_ || scene->PlayingState() == PlayingState::GamePlaying;
}

void UIInGame::SetScreenBlood(bool show) {
    if (bloodImage && bloodImage->activeSelf() != show) bloodImage->SetActive(show);
}

// atan(x / y) covers the half ahead; for y < 0 half a turn is added or taken away to reach the
// right quadrant. (1, 1) gives 45; (1, -1) gives -45 + 180 = 135; (-1, -1) gives 45 - 180 = -135;
// (0, -1) gives 180. y == 0 is handled first to avoid the division, and there the zero vector
// falls to -90 along with straight left.
float UIInGame::RadarAngle(engine::vec2 dir) {
    const float x = dir.x, y = dir.y;
    if (y == 0.f) return x > 0.f ? 90.f : -90.f;
    float angle = std::atan(x / y) * kRadDeg;
    if (y < 0.f) angle += x < 0.f ? -180.f : 180.f;
    return angle;
}

// Just the direction of v counts for the position: the arrow sits on a circle of radarRadius
// however far the object is. A zero vector skips the division and leaves the arrow at the centre.
// The angle is negated because RadarAngle counts clockwise: an object to the right, (1, 0), gives
// 90 and a z rotation of -90.
void UIInGame::PlaceArrow(engine::RectTransform* arrow, engine::vec2 v) const {
    const float n = glm::length(v);
    const engine::vec2 unit = n > 0.f ? v / n : engine::vec2(0.f);
    arrow->SetAnchoredPosition(unit * radarRadius);
    arrow->transform()->SetLocalRotation(engine::Quat::Euler(0.f, 0.f, -RadarAngle(unit)));
}

// Arrows form a pool that grows to the largest number of blips seen. Blip i uses arrow i, surplus
// arrows are switched off, and their objects are kept for the next call.
void UIInGame::SetEnemyRadar(const std::vector<engine::vec2>& blips) {
    static const std::vector<engine::vec2> kNone;
    // Out of play the list is swapped for an empty one, so the first loop does nothing and the
    // last loop hides the whole pool. The static vector gives the reference something lasting to
    // bind to without copying blips.
    const std::vector<engine::vec2>& enemies = InPlay() ? blips : kNone;
    for (size_t i = 0; i < enemies.size(); ++i) {
        if (i >= enemyRadar_.size()) {
            // Leaving here skips the hiding loop, but no arrow is left over: this point is reached
            // when there are more blips than arrows. The same holds for a failed copy below.
            if (!enemyRadarTemplete) return;
            engine::Transform* parent = enemyRadarTemplete->transform()->parent();
            engine::GameObject* copy = engine::Instantiate(enemyRadarTemplete.get(), parent);
            if (!copy) return;
            copy->transform()->SetLocalScale({1.f, 1.f, 1.f});
            // Both lists grow in the same step, even when a component is missing and a null goes
            // in, so that index i means the same arrow in each.
            enemyRadar_.emplace_back(copy->GetComponent<engine::RectTransform>());
            enemyRadarImage_.emplace_back(copy->GetComponent<engine::Image>());
        }
        engine::RectTransform* arrow = enemyRadar_[i];
        if (!arrow) continue;
        if (!arrow->gameObject()->activeSelf()) arrow->gameObject()->SetActive(true);
        PlaceArrow(arrow, enemies[i]);
        // Opacity falls off linearly with distance: 0 away is fully opaque, 2 away gives (8 - 2) /
        // 8 = 0.75, and at 8 the arrow has faded out.
        if (engine::Image* img = enemyRadarImage_[i])
            img->color = engine::Color(1.f, 1.f, 1.f, (8.f - glm::length(enemies[i])) * 0.125f);
    }
    for (size_t i = enemies.size(); i < enemyRadar_.size(); ++i)
        if (enemyRadar_[i] && enemyRadar_[i]->gameObject()->activeSelf())
            enemyRadar_[i]->gameObject()->SetActive(false);
}

void UIInGame::SetNpcInRadar(const std::vector<engine::vec2>& npcs) {
    if (!npcRadar) return;
    engine::GameObject* obj = npcRadar->gameObject();
    if (npcs.empty() || !InPlay()) {
        if (obj->activeSelf()) obj->SetActive(false);
        return;
    }
    if (!obj->activeSelf()) obj->SetActive(true);
    // There is one arrow, so just the first entry is shown; the empty list has been dealt with
    // above. SetBoxInRadar works the same way.
    PlaceArrow(npcRadar, npcs[0]);
}

void UIInGame::SetBoxInRadar(const std::vector<engine::vec2>& boxes) {
    if (!boxRadarTemplete) return;
    engine::GameObject* obj = boxRadarTemplete;
    if (boxes.empty() || !InPlay()) {
        if (obj->activeSelf()) obj->SetActive(false);
        return;
    }
    if (!obj->activeSelf()) obj->SetActive(true);
    if (auto* rect = obj->GetComponent<engine::RectTransform>()) PlaceArrow(rect, boxes[0]);
}

void UIInGame::SetNpcHp(float fraction) {
    // The comparison is exact: a first report of 0.99 moves the fill but does not bring up the
    // bar. Nothing here takes the bar away again.
    if (fraction == 1.f) SetActive(npcHp, true);
    if (!imageHp) return;
    // The bar shows its fraction only as a filled picture.
    imageHp->type = engine::ImageType::Filled;
    imageHp->fillAmount = fraction;
}

// Called once the player may see objectives: from RefreshPage when the tutorial is already
// finished, otherwise from TeachEndRoutine.
void UIInGame::InstallObjectiveCallbacks() {
    LevelCtrl* ctrl = levelCtrl_.get();
    if (!ctrl) return;
    ctrl->SetUICallBack([this](const std::string& text) { SetMissionDescription(text); });
    ctrl->SetRewardNumCallBack(
        [this](const std::string& num, bool needAction) { SetMissionNum(num, needAction); });
    ctrl->SetUIType([this](LevelTarget target) { SetRewardMissionType(target); });
}

void UIInGame::PlayTeachAnimation() {
    LevelCtrl* ctrl = levelCtrl_.get();
    engine::GameObject* teach = ctrl ? ctrl->teachObject.get() : nullptr;
    if (!teach) return;
    if (auto* anim = teach->GetComponent<engine::Animation>())
        anim->Play(kTeachAnimation);
    else
        engine::Debug::LogError(engine::Str("UIInGame: the tutorial object \"", teach->name(),
                                            "\" has no animation to play \"", kTeachAnimation, "\""));
}

void UIInGame::SetMissionDescription(const std::string& text) {
    if (rewardMissionDesc) rewardMissionDesc->text = text;
    if (rewardMissionTarget) {
        engine::Transform* t = rewardMissionTarget->transform();
        // Just the children's tweens start now. The banner object's own tweens wait for
        // MissionBannerRoutine, which plays them when the reading time is over.
        for (int i = 0; i < t->childCount(); ++i) RestartOwnTweens(t->GetChild(i)->gameObject());
    }
    StartRoutine(MissionBannerRoutine());
}

// Second half of SetMissionDescription. After 2.5 seconds it plays the banner's own tweens, then
// those of the progress box and everything under it, and finally starts the mission, so the
// objective does not begin while its text is still being read.
engine::Routine UIInGame::MissionBannerRoutine() {
    co_await engine::WaitForSeconds(kBannerSeconds);
    RestartOwnTweens(rewardMissionTarget);
    RestartTweensUnder(rewardTargetProcess);
    engine::GameObject* ctrlObj = engine::GameObject::Find("LevelCtrl");
    if (LevelCtrl* ctrl = ctrlObj ? ctrlObj->GetComponent<LevelCtrl>() : nullptr) ctrl->StartMission();
}

void UIInGame::SetMissionNum(const std::string& num, bool needAction) {
    if (!rewardMissionNum) return;
    rewardMissionNum->text = num;
    // needAction separates a change worth drawing attention to from a silent update of the text.
    if (needAction) RestartOwnTweens(rewardMissionNum->gameObject());
}

// The enum value is the index into rewardTypeIcons, so the list's order must follow LevelTarget. A
// target beyond the list leaves the previous icon in place.
void UIInGame::SetRewardMissionType(LevelTarget target) {
    const int index = static_cast<int>(target);
    if (!rewardIcon || index < 0 || index >= static_cast<int>(rewardTypeIcons.size())) return;
    rewardIcon->sprite = rewardTypeIcons[index];
}

void UIInGame::DoHeadShotEffect(int count) {
    // Fades left from ShotHeadFadeOut are rewound before the colours are reset. In the other order
    // a fade still in progress could write its own alpha over the white set below, and a quick
    // second headshot would appear half faded.
    for (engine::TweenHandle& t : headShotTween_) t.Rewind(true);
    engine::Image* icon = headShotIcon ? headShotIcon->GetComponent<engine::Image>() : nullptr;
    engine::Image* img = headShotImg ? headShotImg->GetComponent<engine::Image>() : nullptr;
    if (icon) icon->color = engine::Color::White();
    if (headShotNum) headShotNum->color = engine::Color::White();
    if (img) img->color = engine::Color::White();
    RestartOwnTweens(headShotImg);
    RestartOwnTweens(headShotIcon);
    if (headShotNum) headShotNum->text = std::to_string(count);
}

void UIInGame::ShotHeadFadeOut() {
    headShotTween_.clear();
    // Old handles are dropped first, so the list holds just the fades of the current flash, at
    // most three, for DoHeadShotEffect to rewind.
    engine::Graphic* targets[] = {headShotIcon ? headShotIcon->GetComponent<engine::Image>() : nullptr,
                                  headShotNum.get(),
                                  headShotImg ? headShotImg->GetComponent<engine::Image>() : nullptr};
    for (engine::Graphic* g : targets)
        if (g) headShotTween_.push_back(engine::tween::Fade(g, 0.f, kHeadShotFade).OnComplete([] {}));
}

void UIInGame::OnPausePressed() {
    FadeAnimationScript* fader = FadeAnimationScript::GetInstance();
    // No pause during a screen fade: the press is dropped, not queued.
    if (!fader || fader->enableAlphaAnimation) return;
    Player* player = GetPlayer();
    if (InputController* input = player ? player->InputController() : nullptr)
        input->SetEnableShootingInput(false);
    // Game time stands still from here. This screen does not start it again after a pause, so that
    // is left to whatever ends the pause.
    engine::Time::SetTimeScale(0.f);
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUI(UIPage::UIPause, {});
}

void UIInGame::OnReloadPressed() {
    if (!curWeapon_) return;
    // A full magazine or a reload in progress makes the press do nothing; otherwise the same two
    // steps follow as for an empty magazine.
    if (curWeapon_->BulletCount() == curWeapon_->Charger() || curWeapon_->IsReload) return;
    curWeapon_->IsReload = true;
    if (Player* player = GetPlayer()) player->SetCharge();
}

void UIInGame::OnChangeGunPressed() {
    // Switching during a reload would let the player's callbacks refill and unflag the newly drawn
    // gun, as they act on curWeapon_.
    if (curWeapon_ && curWeapon_->IsReload) return;
    const int other = 1 - curWeaponID_;
    // The range test has to come before the array is indexed.
    if (other < 0 || other > 1 || equipWeaponsID_[other] == -1) return;
    std::shared_ptr<Weapon> next = WeaponInSlot(other);
    if (!next) return;
    curWeaponID_ = other;
    curWeapon_ = std::move(next);
    SetReloadSliderVisible(false);
    // The player changes guns before RefreshDisplayData runs: if the new gun's magazine is empty,
    // that call starts a reload, which must apply to the new gun.
    if (Player* player = GetPlayer()) player->ChangeWeapon(curWeaponID_, false);
    ShowGunSprite();
    RefreshDisplayData();
}

void UIInGame::SetCountDown(const std::string& text) {
    if (countDown) countDown->text = text;
}

void UIInGame::ShowTimeObject() {
    RestartOwnTweens(timeObject);
}

// The name is taken by value because the routine outlives the call that started it; a reference to
// the caller's temporary string would dangle after the first wait.
engine::Routine UIInGame::TryGunRoutine(std::string name) {
    co_await engine::WaitForSeconds(1.f);
    for (int slot = 0; slot < static_cast<int>(equipWeaponsID_.size()); ++slot) {
        if (equipWeaponsID_[slot] == -1) continue;
        std::shared_ptr<Weapon> w = WeaponInSlot(slot);
        if (w && w->Name == name) co_return;
    }
    // Stopped after the one-second wait is over. From here each way out must set the scale back to
    // 1: the failure branch does so itself, the offer does it in its confirm action.
    engine::Time::SetTimeScale(0.f);
    UIMgr* mgr = UIMgr::Instance();
    auto* offer = mgr ? dynamic_cast<UITryGun*>(mgr->ShowUI(UIPage::UITryGun, {})) : nullptr;
    if (!offer) {
        // Without the offer on screen nothing would ever start game time again.
        engine::Time::SetTimeScale(1.f);
        engine::Debug::LogError("UIInGame: the trial-gun offer could not be opened");
        co_return;
    }
    engine::Ref<UIInGame> self(this);
    // Time is restarted before the check on self, so the game goes on even when this screen has
    // been destroyed while the offer was open.
    offer->SetConfirmCallBack([self, name] {
        engine::Time::SetTimeScale(1.f);
        if (self) self->OnPlayerTryWeapon(name);
    });
}

void UIInGame::OnPlayerTryWeapon(const std::string& name) {
    Player* player = GetPlayer();
    if (!player) return;
    // DoTryWeapon leads back into RefreshPage. The flag makes that call stop after the slots and
    // displays; without it the trial-gun routine and the objective or tutorial setup would run a
    // second time in mid-level.
    takingTrialGun_ = true;
    player->DoTryWeapon(name);
    takingTrialGun_ = false;
    const std::array<int, 2> ids = player->GetEquipWeaponsID();
    // The player knows the two battle slots; the third entry of the map keeps its value.
    equipWeaponsID_[0] = ids[0];
    equipWeaponsID_[1] = ids[1];
    int index = -1;
    for (size_t i = 0; i < allWeapons_.size(); ++i)
        if (allWeapons_[i] && allWeapons_[i]->Name == name) {
            index = static_cast<int>(i);
            break;
        }
    if (index < 0) return;
    curWeapon_ = allWeapons_[index];
    curWeapon_->Exist = WeaponExistState::Owned;
    // Finds the slot that now holds the gun. With slots {4, 7} and the gun at index 7, the
    // comparison with slot 0 fails and the slot is 1.
    curWeaponID_ = index == equipWeaponsID_[0] ? 0 : 1;
    RefreshChangeGunButton();
    GameApp::GetInstance().Save();
}

void UIInGame::OnPointerDown(engine::PointerEventData& e) {
    // The right half at any window size: the touch in canvas units. A click while the battle holds
    // the mouse is at the crosshair, the middle of the view, and so counts.
    const float width = static_cast<float>(std::max(engine::Screen::width(), 1));
    // In a window 1920 wide, x = 960 becomes 960 / 1920 * 1280 = 640 and counts, while x = 959
    // falls just short. The width is at least 1, which keeps the division defined for a window
    // without size.
    if (TeachIndex != 0 || e.position.x / width * kCanvasWidth < kTeachTouchX) return;
    // Set at once, not at the end of the wait: further touches then fail the test above and cannot
    // start a second TeachEndRoutine, and StopsPlay lets the game go on.
    TeachIndex = -1;
    RestartOwnTweens(teachShoot);
    if (teachShoot)
        if (engine::Transform* text = teachShoot->transform()->Find("Text"))
            RestartOwnTweens(text->gameObject());
    StartRoutine(TeachEndRoutine());
}

// Runs three seconds after the shoot hint is dismissed and does what RefreshPage put off: it
// releases movement, shows the move hint and connects the objective.
engine::Routine UIInGame::TeachEndRoutine() {
    co_await engine::WaitForSeconds(kTeachEndSeconds);
    SetMoveInput(true);
    SetActive(teachMove, true);
    InstallObjectiveCallbacks();
    TeachIndex = 1;
    // Marked before saving, and from now on RefreshPage takes the branch without the tutorial.
    if (DynamicData* data = DynamicData::Instance()) data->teachFinished = true;
    PlayTeachAnimation();
    GameApp::GetInstance().Save();
}

void UIInGame::Update() {
    Player* player = GetPlayer();
    // The player is tested first, because only then is gameScene_ known to be the current scene.
    if (!player || gameScene_->PlayingState() == PlayingState::GamePause) return;
    if (!moveJoyStick) return;
    InputController* input = player->InputController();
    if (input && input->EnableMoveInput()) {
        const float w = static_cast<float>(std::max(engine::Screen::width(), 1));
        const float h = static_cast<float>(std::max(engine::Screen::height(), 1));
        const engine::vec2 start = input->moveTouchStartPosition;
        // Window pixels to canvas units. At 1920 x 1080 a touch at (480, 540) lands on x = 480 /
        // 1920 * 1280 = 320 and y = 0.5625 * 540 / 1080 * 1280 = 360. The canvas height thus
        // follows the window's shape while the width stays 1280.
        moveJoyStick->SetAnchoredPosition(
            {start.x / w * kCanvasWidth, screenScale_ * start.y / h * kCanvasWidth});
        if (moveJoySticThumb) moveJoySticThumb->SetAnchoredPosition(input->moveThumbPos);
    } else {
        // The stick is moved away, not deactivated, and the thumb goes back to its middle so that
        // it does not reappear with the last offset.
        moveJoyStick->SetAnchoredPosition({InputController::kNowhere, InputController::kNowhere});
        if (moveJoySticThumb) moveJoySticThumb->SetAnchoredPosition({0.f, 0.f});
    }
}

void UIInGame::OnDestroy() {
    // A negative token means there is no subscription; resetting it keeps a repeated call from
    // removing twice.
    if (headShotToken_ >= 0) {
        if (DynamicData* data = DynamicData::Existing()) data->OnHeadShotNumChanged.Remove(headShotToken_);
        headShotToken_ = -1;
    }
    // The player outlives nothing of this screen: drop the callbacks that point at it.
    if (Player* player = GetPlayer()) {
        // Reached just when this screen's battle is still the current one, so the callbacks of a
        // later battle's player are left untouched.
        player->OnShootCallBack = nullptr;
        player->OnHitCallBack = nullptr;
        player->SetIsInChargeCallBack = nullptr;
        player->SetChargeSliderPercentCallBack = nullptr;
        player->RefreshWeaponBullet = nullptr;
    }
    BaseUI::OnDestroy();
}

}  // namespace Rotmarch
