#pragma once
// The overlay of every level: hit points, ammunition and reload bar, the gun in hand, the
// floating move joystick, radar arrows (enemies, the defended person, the lucky box), the
// objective banner and progress, the headshot flash, the hurt overlay, the defended person's
// health bar, the first-level tutorial, and the pause, reload and weapon-switch buttons.
// The battle scene opens it once per level; the player, the battle scene, the level objective
// and the defended person feed it through callbacks and direct calls.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/Delegates.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "screens/BaseUI.h"

namespace engine {
class GameObject;
class Button;
class Image;
class RectTransform;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace Rotmarch {

class GameScene;
class GameState;
class LevelCtrl;
class Player;
class Weapon;
struct LevelCfg;

class UIInGame : public BaseUI, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(UIInGame)
public:
    static void Describe(engine::Describer& d);

    // --- references set on the template ---
    engine::Ref<engine::Text> playerHp;
    engine::Ref<engine::Text> curBullet;
    engine::Ref<engine::Text> maxBullet;
    engine::Ref<engine::Image> gunSprite;
    engine::Ref<engine::RectTransform> moveJoyStick;
    engine::Ref<engine::RectTransform> moveJoySticThumb;  // a child of moveJoyStick
    engine::Ref<engine::Slider> reloadSlider;             // shown only while reloading
    engine::Ref<engine::Text> missionDesc;
    engine::Ref<engine::GameObject> rewardMissionTarget;  // the objective banner
    engine::Ref<engine::Text> rewardMissionDesc;
    engine::Ref<engine::Text> rewardMissionNum;
    engine::Ref<engine::GameObject> rewardTargetProcess;  // the progress box
    engine::Ref<engine::Image> rewardIcon;
    std::vector<std::shared_ptr<engine::Sprite>> rewardTypeIcons;  // by LevelTarget value
    engine::Ref<engine::GameObject> bloodImage;
    engine::Ref<engine::GameObject> npcHp;
    engine::Ref<engine::Image> imageHp;
    engine::Ref<engine::GameObject> headShotImg;
    engine::Ref<engine::GameObject> headShotIcon;
    engine::Ref<engine::Text> headShotNum;
    engine::Ref<engine::GameObject> teachShoot;
    engine::Ref<engine::GameObject> teachMove;
    engine::Ref<engine::GameObject> enemyRadarTemplete;
    engine::Ref<engine::RectTransform> npcRadar;
    engine::Ref<engine::GameObject> boxRadarTemplete;  // used directly as the one box arrow
    engine::Ref<engine::Text> countDown;
    engine::Ref<engine::GameObject> timeObject;
    engine::Ref<engine::Button> changeGunButton;  // greyed out while there is no second gun
    float radarRadius = 10.f;                     // arrow distance from the radar centre, canvas units
    int tryGunLevelID = 0;                        // the level on which the trial gun is offered

    // Tutorial step: -1 none (or the shoot hint dismissed), 0 waiting for a touch on the right, 1 done.
    int TeachIndex = -1;

    // --- screen ---
    void RefreshPage(const std::vector<int>& param) override;
    // Same as the pause button.
    void OnKeyBackPressed() override;
    // The tutorial's first hint waits for its touch on the right before play goes on.
    bool StopsPlay() const override { return TeachIndex == 0; }

    // --- fed by the player ---
    // Magazine count and size; an empty magazine starts the reload.
    void RefreshDisplayData();
    void RefreshPlayerHp();
    void SetIsInCharge(bool isInCharge);
    void SetReloadSliderPercent(float percent);
    // End of a reload: the magazine is full again.
    void RefreshWeaponBullet();
    void SetScreenBlood(bool show);

    // --- fed by the battle scene each frame: per object its direction in the player's frame ---
    // Once play has stopped (a result, the revive offer, the pause) every arrow is hidden.
    void SetEnemyRadar(const std::vector<engine::vec2>& enemies);
    void SetNpcInRadar(const std::vector<engine::vec2>& npcs);
    void SetBoxInRadar(const std::vector<engine::vec2>& boxes);

    // --- the defended person ---
    // Exactly 1 switches the health bar on; the fill follows the fraction.
    void SetNpcHp(float fraction);

    // --- the level objective ---
    void SetMissionDescription(const std::string& text);
    void SetMissionNum(const std::string& num, bool needAction);
    void SetRewardMissionType(LevelTarget target);

    // --- headshot flash ---
    void DoHeadShotEffect(int count);
    // The end of the flash's animation: icon, number and picture fade out in 0.5 s.
    void ShotHeadFadeOut();

    // --- buttons ---
    void OnPausePressed();
    void OnReloadPressed();
    void OnChangeGunPressed();

    void SetCountDown(const std::string& text);
    void ShowTimeObject();

    // The trial gun's confirm action: the gun joins the battle slots for good.
    void OnPlayerTryWeapon(const std::string& name);

    // Touches on the screen's own background (the tutorial's first touch on the right).
    void OnPointerDown(engine::PointerEventData& e) override;

    void Update() override;
    void OnDestroy() override;

    // Arrow angle in degrees, clockwise from straight ahead, of a unit direction (x right, y ahead).
    static float RadarAngle(engine::vec2 dir);

    // Read access for the battle code and tests.
    int curWeaponID() const { return curWeaponID_; }
    Weapon* curWeapon() const { return curWeapon_.get(); }
    const std::array<int, 3>& equipWeaponsID() const { return equipWeaponsID_; }
    LevelCtrl* levelCtrl() const;
    // The enemy arrows made so far (grown on demand, never destroyed).
    const std::vector<engine::Ref<engine::RectTransform>>& enemyRadars() const { return enemyRadar_; }

private:
    void InstallObjectiveCallbacks();
    void PlayTeachAnimation();
    void PlaceArrow(engine::RectTransform* arrow, engine::vec2 v) const;
    void ShowGunSprite();
    void SetReloadSliderVisible(bool show);
    // The switch button can be pressed only with a gun in the other battle slot.
    void RefreshChangeGunButton();
    // True while the battle this screen was opened for is being played.
    bool InPlay() const;
    void SetMoveInput(bool on);
    std::shared_ptr<Weapon> WeaponInSlot(int slot) const;
    engine::Routine MissionBannerRoutine();
    engine::Routine TeachEndRoutine();
    engine::Routine TryGunRoutine(std::string name);
    Player* GetPlayer() const;

    GameScene* gameScene_ = nullptr;
    float screenScale_ = 0.5625f;
    std::array<int, 3> equipWeaponsID_{-1, -1, -1};
    std::vector<std::shared_ptr<Weapon>> allWeapons_;
    int curWeaponID_ = 0;
    std::shared_ptr<Weapon> curWeapon_;
    const LevelCfg* levelData_ = nullptr;
    engine::Ref<LevelCtrl> levelCtrl_;
    std::vector<engine::Ref<engine::RectTransform>> enemyRadar_;
    std::vector<engine::Ref<engine::Image>> enemyRadarImage_;
    std::vector<engine::TweenHandle> headShotTween_;
    int headShotToken_ = -1;
    bool takingTrialGun_ = false;  // inside OnPlayerTryWeapon: its refresh is for the slots only
};

}  // namespace Rotmarch
