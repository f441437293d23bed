/*
 * Fills one row of the reward ladder as currency, gun or no reward. Each of the three fillers sets
 * the common parts through ShowCommon, then its own values, and then lets ShowParts switch every
 * part on or off. Since ShowParts also hides what the other kinds use, a row can be filled again
 * as a different kind. Unset references are skipped throughout.
 */
#include "screens/ArenaReward.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ArenaReward)

namespace {

void ShowObject(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}

// The group a text sits in (its parent), or the text's own object at the root.
engine::GameObject* Group(engine::Text* t) {
    if (!t) return nullptr;
    // Toggling the parent hides whatever else sits in the group together with the number.
    engine::Transform* parent = t->transform()->parent();
    return parent ? parent->gameObject() : t->gameObject();
}

}  // namespace

void ArenaReward::Describe(engine::Describer& d) {
    d.Field("lv", &ArenaReward::lv);
    d.Field("cash", &ArenaReward::cash);
    d.Field("dia", &ArenaReward::dia);
    d.Field("gunName", &ArenaReward::gunName);
    d.Field("gunSprite", &ArenaReward::gunSprite);
    d.Field("bg", &ArenaReward::bg);
    d.Field("cover", &ArenaReward::cover);
    d.Field("none", &ArenaReward::none);
}

std::string ArenaReward::WaveText(int wave) {
    return "第" + std::to_string(wave) + "波";
}

void ArenaReward::ShowCommon(int wave, std::shared_ptr<engine::Sprite> background, bool isCover) {
    if (lv) lv->text = WaveText(wave);
    if (bg) bg->sprite = std::move(background);
    ShowObject(cover.get(), isCover);
}

// Sets all three kinds on each call, so nothing stays visible from an earlier fill: a cash row
// passes true, false, false and thereby hides the gun and the no-reward object.
void ArenaReward::ShowParts(bool currency, bool gun, bool nothing) {
    ShowObject(Group(cash.get()), currency);
    ShowObject(Group(dia.get()), currency);
    // The gun's name and picture are switched on their own objects, not through a parent as the
    // two currency texts are.
    if (gunName) ShowObject(gunName->gameObject(), gun);
    if (gunSprite) ShowObject(gunSprite->gameObject(), gun);
    ShowObject(none.get(), nothing);
}

void ArenaReward::Init(int wave, int cashNum, int diaNum, std::shared_ptr<engine::Sprite> background,
                       bool isCover) {
    ShowCommon(wave, std::move(background), isCover);
    if (cash) cash->text = std::to_string(cashNum);
    if (dia) dia->text = std::to_string(diaNum);
    ShowParts(true, false, false);
}

void ArenaReward::Init(int wave, const std::string& gun, std::shared_ptr<engine::Sprite> gunSp,
                       std::shared_ptr<engine::Sprite> background, bool isCover) {
    ShowCommon(wave, std::move(background), isCover);
    if (gunName) gunName->text = gun;
    if (gunSprite) gunSprite->sprite = std::move(gunSp);
    ShowParts(false, true, false);
    // Without a picture the place stays empty rather than showing a blank box.
    if (gunSprite && !gunSprite->sprite) ShowObject(gunSprite->gameObject(), false);
}

void ArenaReward::InitNoReward(int wave, std::shared_ptr<engine::Sprite> background, bool isCover) {
    ShowCommon(wave, std::move(background), isCover);
    // Old cash or gun values stay in their fields but are hidden with their parts.
    ShowParts(false, false, true);
}

}  // namespace Rotmarch
