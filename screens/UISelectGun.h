#pragma once
// The weapon screen, the menu hub between the title and the level select: the two battle slots,
// the guns of one kind with a turntable model of the shown gun, its fire power, buy and equip,
// and one upgrade row per track. Every purchase, upgrade and equip is saved at once. From here
// the player goes on to the level select, back to the screen that opened it, or to the sign-in,
// achievement and shop screens.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Delegates.h"
#include "core/TipType.h"
#include "core/WeaponType.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "screens/BaseUI.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
}  // namespace engine

namespace Rotmarch {

class GameState;
class GunUpgradeItem;
class Weapon;

// Opens the shortfall prompt for `tip` over the current screen; the buy-first prompt's buy button
// runs `confirm`.
BaseUI* ShowNeedBuy(TipType tip, NoneParamDelegate confirm = nullptr);

class UISelectGun : public BaseUI,
                    public engine::IPointerDownHandler,
                    public engine::IDragHandler,
                    public engine::IPointerUpHandler,
                    public engine::IPointerExitHandler {
    ENGINE_COMPONENT(UISelectGun)
public:
    static void Describe(engine::Describer& d);

    using WeaponPtr = std::shared_ptr<Weapon>;

    // Canvas units the turntable model is drawn long per metre of gun, and the shortest and
    // longest it is drawn (a pistol is drawn smaller than a rifle, the longest guns fit the stage).
    static constexpr float kModelUnitsPerMetre = 260.f;
    static constexpr float kModelMinLength = 140.f;
    static constexpr float kModelMaxLength = 290.f;

    // The shown gun.
    engine::Ref<engine::Text> gunName;
    engine::Ref<engine::Text> firePower;
    engine::Ref<engine::Text> buyPrice;
    engine::Ref<engine::Image> gunPriceIcon;
    engine::Ref<engine::Button> btnBuy;
    engine::Ref<engine::Button> btnEquip;
    engine::Ref<engine::Image> hasEquiped;
    // The two battle slots.
    std::array<engine::Ref<engine::Text>, 2> equipGunName;
    std::array<engine::Ref<engine::Image>, 2> gunSprite;
    std::array<engine::Ref<engine::GameObject>, 2> weaponAdd;
    std::array<engine::Ref<engine::GameObject>, 2> btnEffect;
    // The kind tabs, named "rifle", "pistol" and "shotgun".
    std::vector<engine::Ref<engine::Button>> gunTypeBtns;
    // One dot per gun of the list.
    std::vector<engine::Ref<engine::Image>> points;
    std::shared_ptr<engine::Sprite> selectPoint;
    std::shared_ptr<engine::Sprite> unselectPoint;
    engine::Ref<engine::Transform> gunModelParent;
    std::vector<engine::Ref<GunUpgradeItem>> upgradeItems;
    engine::Ref<engine::GameObject> achievementRedPoint;
    engine::Ref<engine::GameObject> btnBack;
    float maxRotateSpeed = 0.5f;

    // State.
    std::vector<WeaponPtr> selectWeapons;
    int selectIndex = 0;
    engine::Ref<engine::GameObject> gunModel;
    int selectEquipedWeaponIndex = -1;
    GameState* gameState = nullptr;
    std::vector<WeaponPtr> allWeapons;
    UIPage fromPage = UIPage::UICover;
    bool isTouchGunModel = false;
    float deltaX = 0.f;
    using NameTable = std::map<std::string, std::string, std::less<>>;
    NameTable gunNameDict;
    // The display names of the guns that do not show their own name.
    static const NameTable& DisplayNames();

    // [0] the battle slot to edit (0 or 1), [1] the page Back returns to; a missing or unusable
    // value takes its default (slot 0, the title).
    void RefreshPage(const std::vector<int>& param) override;
    void OnKeyBackPressed() override;

    // Shows the tab of the gun's kind with that gun selected.
    void InitPageWithWeapon(const Weapon* wp);
    void InitPageWithWeapon(const WeaponPtr& wp) { InitPageWithWeapon(wp.get()); }
    void SetInfo(int gunindex, UIPage from);

    // The tab's look (the selected tab cannot be pressed) and, with a kind, its list.
    void OnGunSelectPressed(engine::Button* btn);
    void OnGunSelectPressed(int type);
    // Above 0 the next gun, otherwise the previous one, wrapping round.
    void OnSwitchGun(int dir);
    // Makes the slot (0 or 1) the edited one and shows its gun.
    void ShowEquipGun(int index);
    void OnBuyGunPressed();
    void OnEquipGunPressed();
    void OnStartPressed();
    void OnBackPressed();
    void OnSignPressed();
    void OnAchivementPressed();
    void OnFreeDiamondPressed();

    void RefreshFirePower();
    void RefreshAchieveRedPoint();
    void RefreshEquipGunInfo();
    void RefreshDatas();
    void RefreshSelectWeaponList(WeaponType type);
    void SetGunindex(int index);
    void DoShowGun(const WeaponPtr& wp);
    // Binds every upgrade row to the shown gun.
    void BindUpgradeRows();

    // The shown gun (null while the list is empty).
    WeaponPtr CurrentWeapon() const;
    // The display name of a gun: the table's, else its own name.
    std::string DisplayName(const std::string& name) const;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnPointerExit(engine::PointerEventData& e) override;

    void Awake() override;
    void Update() override;

private:
    WeaponPtr SlotWeapon(int slot) const;
    int IndexInAll(const Weapon* wp) const;
    // The model as the screen shows it: drawn by the screen's camera, hit by the turntable's ray,
    // framed by its placement values.
    void PrepareModel(engine::GameObject* model) const;
    // Input off, a 0.3 s fade to black, this screen closed and `to` opened, the fade back, input on.
    void LeaveTo(UIPage to);

    engine::Ref<engine::Button> selectedTab_;
    bool leaving_ = false;
};

}  // namespace Rotmarch
