#pragma once
// One upgrade row of the weapon screen, bound to one track of the shown gun: the current and the
// next value as two bars, the value against its maximum, the price of the next step, the upgrade
// button (shown while the track can be raised) and a red dot while the player can afford it.
#include <memory>
#include <string>

#include "core/Delegates.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "screens/GunAttributeType.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace Rotmarch {

class GameState;
class UISelectGun;
class Weapon;

class GunUpgradeItem : public engine::Component {
    ENGINE_COMPONENT(GunUpgradeItem)
public:
    static void Describe(engine::Describer& d);

    GunAttributeType bindType = GunAttributeType::Damage;
    engine::Ref<engine::GameObject> btnUpgrade;
    engine::Ref<engine::GameObject> redPoint;
    engine::Ref<engine::Text> upgradePrice;
    engine::Ref<engine::Slider> curSlider;
    engine::Ref<engine::Slider> nextSlider;
    engine::Ref<engine::Text> disPlayValue;
    engine::Ref<engine::Button> btn;  // interactable only for an owned gun

    std::shared_ptr<Weapon> wp;
    int price = 0;
    bool isMax = false;
    int curlevel = 0;
    float curValue = 0.f;
    float nextValue = 0.f;
    float maxValue = 0.f;
    NoneParamDelegate upgradeCallBack;
    engine::Ref<UISelectGun> mainPage;

    void SetCurWeapon(std::shared_ptr<Weapon> weapon, UISelectGun* mainpage);
    void RefreshDatas();
    void OnCashChanged();
    void OnUpgradePressed();
    // What the buy-first prompt's buy button does: the bound gun is bought at its price, in
    // diamonds for a price of 0 or less, else in cash; without the money the prompt for the
    // missing currency opens.
    void BuyBoundWeapon();

    // How far along its bar a value is: 0 at the track's base, 1 at its maximum; a track whose
    // maximum is its base is full. Rising tracks grow towards the maximum, falling ones (the
    // interval, the reload) shrink towards it.
    static float TrackFraction(float value, float base, float max, bool rising);
    // A value as the row writes it: the general number format, at most 7 significant digits.
    static std::string FormatValue(float v);

    void Awake() override;
    void OnDisable() override;

private:
    GameState* State() const;

    GameState* cashState_ = nullptr;
    int cashToken_ = -1;
};

}  // namespace Rotmarch
