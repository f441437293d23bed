/*
 * Joins the battle's character to its guns, camera, animator and in-game screen. Init builds the
 * character and equips a gun; after that DoLogic runs the timers, the current PlayerState, the
 * eased health display and the selected guns each frame. A gun change has two halves: ChangeWeapon
 * swaps the held gun and triggers the animator, and DoChangeGun brings up the new gun and its
 * reticle. Scene objects are looked up by name or component and may be null, so methods test them
 * before use.
 */
#include "battle/Player.h"

#include <algorithm>
#include <cmath>

#include "battle/AvatarFactory.h"
#include "battle/BaseCameraScript.h"
#include "battle/ChangeGunListener.h"
#include "battle/ChargeListener.h"
#include "battle/GameScene.h"
#include "battle/PlayerAnimatorEventListener.h"
#include "battle/PlayerState.h"
#include "battle/TPSInputController.h"
#include "battle/Weapon.h"
#include "core/AnimatorParameter.h"
#include "core/AudioName.h"
#include "core/Constant.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/QualityManager.h"
#include "core/ResourceConfigScript.h"
#include "enemies/LevelCtrl.h"
#include "enemies/Quest.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "screens/UIInGame.h"

namespace Rotmarch {

namespace {

// These are paths from the character's root, so renaming a node anywhere along one makes its
// lookup fail.
constexpr const char* kModelChild = "主角2";
constexpr const char* kSpineBone = "主角2/Model/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1";
constexpr const char* kPointLight = "主角2/Model/Point light";
constexpr const char* kDeadBlood = "Screen_Blood_Dead";
// Share of full health below which the heartbeat and blood screen start: with 200 hit points,
// below 80.
constexpr float kHeartBeatFraction = 0.4f;
constexpr float kGotHitGap = 0.5f;
constexpr float kMuzzleLightTime = 0.05f;
// Upper bound of the shoot and reload clip speeds: a zero or tiny interval would otherwise ask
// for an infinite speed.
constexpr float kMaxClipSpeed = 20.f;

// numerator / denominator as a clip speed: finite, positive and at most kMaxClipSpeed.
float ClipSpeed(float numerator, float denominator) {
    // Written as a negated comparison so that NaN is caught too; it would slip through a plain "<=
    // 0" test.
    if (!(numerator > 0.f) || !std::isfinite(numerator)) return 1.f;
    if (!(denominator > 0.f)) return kMaxClipSpeed;
    const float s = numerator / denominator;
    if (!std::isfinite(s)) return kMaxClipSpeed;
    // An interval cut from 0.5 to 0.25 gives speed 2, while 1 over 0.01 would give 100 and is held
    // at 20. The lower end is 0.05.
    return std::clamp(s, 1.f / kMaxClipSpeed, kMaxClipSpeed);
}

// Picks the suffix kept in weaponNameEnd. The sniper shares the rocket launcher's, and kinds not
// listed, such as the machine gun, get none.
const char* NameEndOf(WeaponType type) {
    switch (type) {
        case WeaponType::RocketLauncher:
        case WeaponType::Sniper:
            return "_RPG";
        case WeaponType::ShotGun:
            return "_Shotgun";
        case WeaponType::Saw:
            return "_Saw";
        case WeaponType::HandGun:
            return "_HandGun";
        default:
            return "";
    }
}

}  // namespace

Player::Player() = default;

Player::~Player() {
    // The guns are shared with the game state and can outlive this player, so each has to drop its
    // link to it.
    for (const WeaponPtr& w : weaponList)
        if (w) w->ForgetBattle(this);
    // The model's listener holds a plain pointer to this player.
    if (playerObject)
        for (auto* l : playerObject->GetComponentsInChildren<PlayerAnimatorEventListener>(true))
            if (l->player == this) l->player = nullptr;
    // The delegates set in Init capture this player. An animator that outlived it would otherwise
    // call into freed memory.
    if (animator) {
        for (ChargeListener* c : animator->GetBehaviours<ChargeListener>()) c->SetDelegate(nullptr, nullptr);
        for (ChangeGunListener* c : animator->GetBehaviours<ChangeGunListener>()) c->SetDelegate(nullptr);
    }
}

GameScene* Player::Scene() const {
    return GameApp::GetInstance().GetGameScene();
}

bool Player::IsPlaying() const {
    GameScene* scene = Scene();
    return scene && scene->PlayingState() == PlayingState::GamePlaying;
}

// --- life cycle ---

void Player::Init() {
    GameApp& app = GameApp::GetInstance();
    GameState& state = app.GetGameState();

    engine::GameObject* respawn = engine::GameObject::FindWithTag("Respawn");
    if (!respawn)
        engine::Debug::LogError(
            "Player: the scene has no object tagged \"Respawn\"; the player starts at the origin");
    respawnTrans = respawn ? respawn->transform() : nullptr;
    avatarType = state.Avatar;

    playerObject = AvatarFactory::GetInstance().CreateAvatar(avatarType);
    // Leaving here keeps the later members unset, which is why the other methods test the
    // transform, animator and state before using them.
    if (!playerObject) {
        engine::Debug::LogError(engine::Str("Player: no character could be made for avatar ",
                                            static_cast<int>(avatarType), "; the battle has no player"));
        return;
    }
    engine::Transform* root = playerObject->transform();
    // The character is moved before its NavMeshAgent is enabled below, so the agent is switched on
    // at the respawn point.
    if (respawnTrans) root->SetPositionAndRotation(respawnTrans->position(), respawnTrans->rotation());

    if (engine::Transform* light = root->Find(kPointLight)) {
        pointLightObject = light->gameObject();
        // Starts dark; DoLogic lights it for a moment after DoPointLight has stamped a time.
        pointLightObject->SetActive(false);
    }
    rotateBone = root->Find(kSpineBone);
    playerObject->SetName("Player");
    playerTransform = root;
    charController = playerObject->GetComponent<engine::CharacterController>();
    avatarTransform = root->Find(kModelChild);
    if (!avatarTransform)
        engine::Debug::LogError(
            engine::Str("Player: the character has no model child \"", kModelChild, "\""));
    nav = playerObject->GetComponent<engine::NavMeshAgent>();
    if (nav)
        nav->SetEnabled(true);
    else
        engine::Debug::LogError("Player: the character has no NavMeshAgent; it cannot move");

    playerConfig = app.GetGameConfig().playerConf;
    // The displayed value starts equal to the real one, so there is no gap for DoLogic to ease
    // away at the start.
    maxHp = hp = guiHp = playerConfig.hp;

    gameCamera = Scene() ? Scene()->GetCamera() : nullptr;
    animation = playerObject->GetComponentInChildren<engine::Animation>(true);
    animator = playerObject->GetComponentInChildren<engine::Animator>(true);
    if (!animator)
        engine::Debug::LogError("Player: the character has no Animator; it cannot shoot or reload");
    if (auto* listener = playerObject->GetComponentInChildren<PlayerAnimatorEventListener>(true))
        listener->player = this;
    else
        engine::Debug::LogError("Player: the character has no PlayerAnimatorEventListener");
    collider = playerObject->GetComponent<engine::Collider>();

    if (engine::Transform* audio = root->Find("Audio")) {
        for (std::string_view name : {AudioName::GETITEM, AudioName::DEAD, AudioName::SWITCH, AudioName::WALK,
                                      AudioName::HEARTBEAT, AudioName::HURT})
            audioPlayer.AddAudio(audio, name);
    }

    // The battle list is read after InitWeapons, and its guns get their own Init before one of
    // them is equipped below.
    state.InitWeapons();
    weaponList = state.GetBattleWeapons();
    playerState = IDLE_STATE;
    for (const WeaponPtr& w : weaponList)
        if (w) w->Init();

    // The equipped slot comes from the run data; a slot outside the battle weapons (or an empty
    // one) falls back to the first usable slot, and with no battle gun at all the first owned gun.
    DynamicData* run = DynamicData::Instance();
    int index = run ? run->playerEquiGunIndex : 0;
    const int count = static_cast<int>(weaponList.size());
    // With an empty slot 0 and a gun in slot 1, a stored index of 3 falls back to 1. The result is
    // written to the run data, so both agree from then on.
    if (index < 0 || index >= count || !weaponList[static_cast<size_t>(index)]) {
        int fallback = -1;
        for (int i = 0; i < count; ++i)
            if (weaponList[static_cast<size_t>(i)]) {
                fallback = i;
                break;
            }
        if (fallback < 0) {
            for (const WeaponPtr& w : state.GetWeapons())
                if (w && w->Exist == WeaponExistState::Owned) {
                    engine::Debug::LogWarning(engine::Str(
                        "Player: no battle gun in the progress; equipping the owned gun \"", w->Name, "\""));
                    // ChangeWeapon is called below with its selection check on and would refuse
                    // the gun without this flag. The gun was also not in the list when the loop
                    // above ran Init, so it needs its own call.
                    w->IsSelectedForBattle = true;
                    weaponList = {w};
                    w->Init();
                    fallback = 0;
                    break;
                }
        }
        if (fallback >= 0 && index != fallback)
            engine::Debug::LogWarning(
                engine::Str("Player: equipped slot ", index, " is not a battle gun; using slot ", fallback));
        index = fallback;
        if (run && index >= 0) run->playerEquiGunIndex = index;
    }
    if (index >= 0)
        ChangeWeapon(weaponList[static_cast<size_t>(index)].get(), true);
    else
        engine::Debug::LogError("Player: the progress owns no gun; the player has no weapon");
    // Has to follow ChangeWeapon, because the drag comes from the gun in hand.
    walkSpeed = playerConfig.walkSpeed - (weapon ? weapon->GetSpeedDrag() : 0.f);

    inputController = std::make_unique<TPSInputController>();
    inputController->Init(Scene(), this);

    if (animator) {
        // Reload progress reaches the player through these callbacks. They hold this player's
        // address, and the destructor clears them.
        for (ChargeListener* c : animator->GetBehaviours<ChargeListener>())
            c->SetDelegate([this](bool v) { SetIsInCharge(v); }, [this](float p) { SetChargePercent(p); });
        if (ChangeGunListener* c = animator->GetBehaviour<ChangeGunListener>())
            c->SetDelegate([this](bool v) { SetIsChangeGun(v); });
    }
}

// Advances one frame. Timed effects go first, then the state acts, and the health display follows,
// so it eases toward the hit points the state left behind.
void Player::DoLogic(float deltaTime) {
    GameScene* scene = Scene();

    // The lucky-box buff runs out with its countdown.
    if (buffLastTime > 0.f) {
        // The clamp ends on exactly 0, which makes the equality test below dependable.
        buffLastTime = std::clamp(buffLastTime - deltaTime, 0.f, kBuffDuration);
        if (scene) scene->OnPlayerBuffLast(buffLastTime);
        if (buffLastTime == 0.f) {
            // The scene is told while playerBuff still names the ending buff; the reset comes
            // after.
            if (scene) scene->DoPlayerBuffLogic(false);
            playerBuff = BuffType::NONE;
        }
    }

    if (playerState) playerState->NextState(*this, deltaTime);

    if (guiHp != hp) {
        const float gap = std::fabs(guiHp - hp);
        // Closes five times the gap per second: a gap of 40 at 0.02 s moves 4. Capping the step at
        // the gap stops it overshooting on a long frame, and from 0.2 s upward it lands exactly.
        const float step = std::min(gap, gap * 5.f * deltaTime);
        guiHp += guiHp < hp ? step : -step;
    }

    // PowerBuff multiplies gun damage, so this returns it to the neutral factor once the time is
    // up.
    if (powerBuff != 1.f && engine::Time::time() - powerBuffStartTime > kPowerBuffDuration) powerBuff = 1.f;

    // Guns that are selected but not in hand are updated too, so their pooled objects go on being
    // looked after.
    for (const WeaponPtr& w : weaponList)
        if (w && w->IsSelectedForBattle) w->DoLogic();

    // Heals one percent of full health per second, 2 points a second at 200. The dead state is
    // left out, or the character would gain hit points after dying.
    if (avatarType == AvatarType::Doctor && playerState != DEAD_STATE)
        hp = std::min(maxHp, hp + maxHp / 100.f * deltaTime);

    if (hp < maxHp * kHeartBeatFraction) audioPlayer.PlayAudio(AudioName::HEARTBEAT);

    if (scene)
        if (UIInGame* ui = scene->GetUIInGame()) ui->SetScreenBlood(hp < maxHp * kHeartBeatFraction);

    if (pointLightObject) {
        // The light is on while the last stamp is at most 0.05 s old. Comparing with activeSelf
        // limits SetActive to real changes.
        const bool lit = engine::Time::time() - lastShowPointLightTime <= kMuzzleLightTime;
        if (pointLightObject->activeSelf() != lit) pointLightObject->SetActive(lit);
    }
}

void Player::SetPlayerPosition() {
    std::vector<engine::GameObject*> points = engine::GameObject::FindGameObjectsWithTag("Respawn");
    if (points.empty() || !playerTransform) return;
    // The upper bound of the integer Range is exclusive, so the list's size can be passed as it
    // is.
    engine::GameObject* p =
        points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
    playerTransform->SetPositionAndRotation(p->transform()->position(), p->transform()->rotation());
    respawnTrans = p->transform();
}

// --- EnemyTarget ---

void Player::OnHit(float damage) {
    if (!IsPlaying()) return;
    // isInvincibleTime holds the moment of revival, not the end of the shield, so the elapsed time
    // is compared with the shield's length.
    if (engine::Time::time() - isInvincibleTime < kReviveShield) return;
    if (playerBuff == BuffType::INVINCIBLE) return;
    // NaN would pass through the clamp and stay in the hit points for good.
    if (std::isnan(damage)) return;
    // Cut to a whole number in float: an infinite or huge damage just empties the hit points.
    hp = std::clamp(std::trunc(hp - damage), 0.f, maxHp);
    // The state is told after the subtraction and so sees the new hit points: 50 less 12.4 is
    // 37.6, cut to 37.
    if (playerState) playerState->OnHit(*this, damage);
    if (gameCamera) gameCamera->DoShakeCamera();
    audioPlayer.PlayAudio(AudioName::HURT);
    InvokeCallback(OnHitCallBack);
}

engine::Collider* Player::GetCollider() {
    return collider.get();
}

engine::Transform* Player::GetTransform() {
    return playerTransform.get();
}

// Restores full health and the idle state, and starts the shield that OnHit checks. The hit
// callback runs last, so its listeners see the restored values.
void Player::DoRevive() {
    SetCanCountTime(true);
    hp = maxHp;
    playerState = IDLE_STATE;
    isInvincibleTime = engine::Time::time();
    // A revived player at full hit points would otherwise look through the red death overlay
    // until the next heal.
    SetDeadBlood(false);
    InvokeCallback(OnHitCallBack);
}

void Player::SetCanCountTime(bool value) {
    // The stored controller is preferred; the scene's is a stand-by that is looked up again on
    // each call and not kept.
    LevelCtrl* ctrl = levelCtrl.get();
    if (!ctrl && Scene()) ctrl = Scene()->GetLevelCtrl();
    if (ctrl) ctrl->canCountTime = value;
}

// --- movement and animation bridge ---

void Player::Move(const glm::vec3& motion) {
    // The agent carries out the movement, so a disabled or absent one leaves the character where
    // it is.
    if (nav && nav->enabled()) nav->Move(motion);
    if (playerState == RUN_STATE || playerState == RUNSHOOT_STATE) audioPlayer.PlayAudio(AudioName::WALK);
}

// The animator is also the store for these two flags: IsMoving and isShooting read them back from
// it, and report false without an animator.
void Player::SetPlayerAnimatorParamrter(bool isMoving, bool shooting) {
    if (!animator) return;
    animator->SetBool(AnimatorParameter::IsMoving, isMoving);
    animator->SetBool(AnimatorParameter::IsShooting, shooting);
}

void Player::SetBoneRotation(float angle) {
    if (!rotateBone || !playerTransform) return;
    const glm::vec3 rightPoint = rotateBone->position() + playerTransform->right();
    // The point one unit to the player's right of the bone, seen from the bone's own space, is the
    // player's right axis in that space. This keeps the bend level with the body however the bone
    // is posed.
    const glm::vec3 axis = rotateBone->InverseTransformPoint(rightPoint);
    // A zero axis can't be normalized.
    if (glm::dot(axis, axis) <= 0.f) return;
    // The turn is added to the bone's present pose, so two calls on the same pose bend it twice.
    rotateBone->Rotate(glm::normalize(axis), -angle, engine::Space::Self);
}

// Undoes the variant that RandomSawAnimation may have picked; with another gun in hand the suffix
// is left alone.
void Player::ResetSawAnimation() {
    if (weapon && weapon->GetWeaponType() == WeaponType::Saw) weaponNameEnd = "_Saw";
}

void Player::SetState(PlayerState* state) {
    playerState = state;
}

void Player::SetInputController(std::unique_ptr<Rotmarch::InputController> controller) {
    // Takes ownership, and the controller held before is destroyed here.
    inputController = std::move(controller);
}

engine::Transform* Player::AvatarTransform() const {
    return avatarTransform.get();
}

engine::Transform* Player::GetRespawnTransform() const {
    return respawnTrans.get();
}

BaseCameraScript* Player::GetGameCamera() const {
    return gameCamera.get();
}

engine::Animator* Player::GetAnimator() const {
    return animator.get();
}

engine::GameObject* Player::PlayerObject() const {
    return playerObject.get();
}

bool Player::IsMoving() const {
    return animator && animator->GetBool(AnimatorParameter::IsMoving);
}

bool Player::isShooting() const {
    return animator && animator->GetBool(AnimatorParameter::IsShooting);
}

float Player::WalkSpeed() const {
    const float w = playerConfig.walkSpeed;
    const float d = weapon ? weapon->GetSpeedDrag() : 0.f;
    // With a walk speed of 6 and a drag of 1, the Plumber gets 6, the EnegyArmor 7.8, the Cowboy
    // 6.5 and the others 5. The first two ignore the gun's drag.
    switch (avatarType) {
        case AvatarType::Plumber:
            return w;
        case AvatarType::EnegyArmor:
            return w * 1.3f;
        case AvatarType::Cowboy:
            return (w - d) * 1.3f;
        default:
            return w - d;
    }
}

// --- weapons ---

void Player::Fire(float deltaTime) {
    if (weapon && IsPlaying()) weapon->Fire(deltaTime);
}

// Takes a plain pointer but must hold a shared one, so it looks for the owner in the battle list
// and then among all the game's guns. A gun found in neither is refused, and the current one stays
// in hand.
void Player::ChangeWeapon(Weapon* w, bool checkSelectForBattle) {
    if (w && (!checkSelectForBattle || w->IsSelectedForBattle)) {
        WeaponPtr owned;
        for (const WeaponPtr& p : weaponList)
            if (p.get() == w) owned = p;
        if (!owned)
            for (const WeaponPtr& p : GameApp::GetInstance().GetGameState().GetWeapons())
                if (p.get() == w) owned = p;
        if (owned) {
            SetChangeGun(w->GetWeaponType());
            // The old gun is put away before the pointer moves on; the new one is brought up
            // later, by DoChangeGun.
            if (weapon) weapon->GunOff();
            weapon = owned;
            gunShootInterval = w->WConf ? w->WConf->attackRateConf.baseData : w->AttackFrequency();
            // Follows the assignment above, because the clip speeds are worked out from the gun in
            // hand.
            SetAnimatorMultiplier(false);
        } else {
            engine::Debug::LogError(
                engine::Str("Player: weapon \"", w->Name, "\" is not one of the game's guns"));
        }
    }
    // This part runs even if no gun was changed. It levels the main camera's local rotation and
    // refreshes the shake for the current gun.
    if (gameCamera) {
        if (engine::GameObject* cam = gameCamera->MainCameraObject())
            cam->transform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        gameCamera->RefreshGunShakeAction();
    }
}

void Player::ChangeWeapon(int index, bool checkSelectForBattle) {
    if (index < 0 || index >= static_cast<int>(weaponList.size()) ||
        !weaponList[static_cast<size_t>(index)]) {
        engine::Debug::LogWarning(engine::Str("Player: no battle weapon in slot ", index));
        return;
    }
    Weapon* w = weaponList[static_cast<size_t>(index)].get();
    ChangeWeapon(w, checkSelectForBattle);
    // A gun that isn't owned can be held, but its slot isn't recorded in the run data.
    if (w->Exist == WeaponExistState::Owned)
        if (DynamicData* run = DynamicData::Instance()) run->playerEquiGunIndex = index;
}

// Second half of a gun change. It works on the gun ChangeWeapon has already stored, so it must not
// run before it.
void Player::DoChangeGun() {
    if (weapon) {
        weapon->changeReticle();
        weapon->GunOn();
    }
    audioPlayer.PlayAudio(AudioName::SWITCH);
    weaponNameEnd = NameEndOf(weapon ? weapon->GetWeaponType() : WeaponType::NoGun);
    if (gameCamera) gameCamera->isAngelVFixed = false;
}

void Player::HoldWeapon(const WeaponPtr& w) {
    if (!w) return;
    if (weaponList.empty()) weaponList.resize(1);
    // A gun already in slot 0 is not initialised again when it is picked once more.
    if (weaponList[0] != w) {
        w->Init();
        // The gun in hand is skipped here, since ChangeWeapon puts that one away itself.
        if (weaponList[0] && weaponList[0] != weapon) weaponList[0]->GunOff();
        weaponList[0] = w;
    }
    // The slot had to be filled first: ChangeWeapon looks for the gun's owner in this list, and a
    // gun unknown to the game state would be refused. The selection check is off, so the gun needs
    // no battle flag.
    ChangeWeapon(w.get(), false);
    if (GameScene* scene = Scene())
        if (UIInGame* ui = scene->GetUIInGame()) ui->RefreshPage({});
}

void Player::DoTryWeapon(const std::string& name) {
    // A gun already carried under this name ends the call, so one gun can't fill both slots.
    for (const WeaponPtr& w : weaponList)
        if (w && w->Name == name) return;
    GameState& state = GameApp::GetInstance().GetGameState();
    WeaponPtr w = state.GetWeaponByName(name);
    if (!w || !w->WConf) {
        engine::Debug::LogWarning(
            engine::Str("Player: trial gun \"", name, "\" is not in the configuration"));
        return;
    }
    w->IsSelectedForBattle = true;
    w->Exist = WeaponExistState::Owned;
    w->Init();
    const int p = state.GetWeaponIndex(w.get());
    auto& slots = state.GetRectToWeaponMap();

    // An empty battle slot takes the trial gun; with both slots full it replaces the gun in hand.
    int slot = -1;
    // A list shorter than two counts as having an empty slot: with one gun the trial gun gets slot
    // 1, and the list grows to two.
    for (int i = 0; i < 2; ++i)
        if (i >= static_cast<int>(weaponList.size()) || !weaponList[static_cast<size_t>(i)]) {
            slot = i;
            break;
        }
    if (slot >= 0) {
        if (slot >= static_cast<int>(weaponList.size())) weaponList.resize(static_cast<size_t>(slot) + 1);
        weaponList[static_cast<size_t>(slot)] = w;
        ChangeWeapon(slot, false);
    } else {
        slot = 0;
        // Matched by name; if the gun in hand isn't in the list, slot 0 is the one replaced.
        for (int i = 0; i < static_cast<int>(weaponList.size()); ++i)
            if (weapon && weaponList[static_cast<size_t>(i)]->Name == weapon->Name) {
                slot = i;
                break;
            }
        WeaponPtr old = weaponList[static_cast<size_t>(slot)];
        old->IsSelectedForBattle = false;
        // The new gun goes in ahead of the old one, and the old one is erased after the change.
        // With A and B carried and B in hand, the list runs A, T, B and then A, T.
        weaponList.insert(weaponList.begin() + slot, w);
        ChangeWeapon(slot, false);
        weaponList.erase(weaponList.begin() + slot + 1);
    }
    // The slot map stores the gun's index among all guns, not its place in the battle list.
    if (slot < static_cast<int>(slots.size())) slots[static_cast<size_t>(slot)] = p;

    if (GameScene* scene = Scene())
        if (UIInGame* ui = scene->GetUIInGame()) ui->RefreshPage({});
}

// Finds each carried gun's place in the full list by name. An empty or missing slot stays -1, so a
// single gun at place 4 gives 4 and -1.
std::array<int, 2> Player::GetEquipWeaponsID() const {
    std::array<int, 2> ids{-1, -1};
    const auto& all = GameApp::GetInstance().GetGameState().GetWeapons();
    for (size_t slot = 0; slot < ids.size() && slot < weaponList.size(); ++slot) {
        if (!weaponList[slot]) continue;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] && all[i]->Name == weaponList[slot]->Name) {
                ids[slot] = static_cast<int>(i);
                break;
            }
    }
    return ids;
}

AimState Player::GetWeaponAimed() const {
    // Having no gun counts as a miss, so callers need no null test.
    return weapon ? weapon->HasAimed() : AimState::Miss;
}

void Player::SetCharge() {
    if (!animator) return;
    // The speed is set before the trigger, so the reload clip starts at the right rate.
    if (weapon) animator->SetFloat(AnimatorParameter::ChargeSpeed, ChargeSpeedFor(*weapon));
    animator->SetTrigger(AnimatorParameter::Charge);
}

void Player::SetIsInCharge(bool inCharge) {
    isInCharge = inCharge;
    InvokeCallback(SetIsInChargeCallBack, inCharge);
}

void Player::SetChargePercent(float percent) {
    InvokeCallback(SetChargeSliderPercentCallBack, percent);
}

void Player::SetIsChangeGun(bool changing) {
    isChangeGun = changing;
}

void Player::PlayerChargeOver() {
    InvokeCallback(RefreshWeaponBullet);
    // The magazine is full once the clip has ended, with or without the in-game screen.
    if (weapon) weapon->FinishReload();
    InvokeCallback(SetIsInChargeCallBack, false);
}

void Player::CheckBullet() {
    InvokeCallback(OnShootCallBack);
}

void Player::DoPointLight() {
    // Only stamps the time; DoLogic does the switching. On low quality no stamp is made, and the
    // light stays dark.
    if (!QualityManager::isLow) lastShowPointLightTime = engine::Time::time();
}

float Player::ShootSpeedFor(const Weapon& w) {
    // The rifle's shoot clip is one interval of the baseline rifle long; the other kinds' clips
    // are as long as their configured interval, so their upgrades scale from 1.
    if (w.GetWeaponType() == WeaponType::AssaultRifle)
        return ClipSpeed(Constant::SHOOT_ANI_LENGTH, w.AttackFrequency());
    // The configured interval over the current one: 0.5 against an upgraded 0.4 plays the clip at
    // 1.25. Without a configuration both are the same and the speed is 1.
    const float base = w.WConf ? w.WConf->attackRateConf.baseData : w.AttackFrequency();
    return ClipSpeed(base, w.AttackFrequency());
}

float Player::ChargeSpeedFor(const Weapon& w) {
    // The reload clip plays the configured reload; a lower (upgraded) reload value plays it faster.
    const float base = w.WConf ? w.WConf->reloadConf.baseData : w.Reload();
    return ClipSpeed(base, w.Reload());
}

// The flag affects the shoot clip alone; the reload speed is worked out from the gun either way.
void Player::SetAnimatorMultiplier(bool isNormal) {
    if (!animator) return;
    animator->SetFloat(AnimatorParameter::shootSpeed, isNormal || !weapon ? 1.f : ShootSpeedFor(*weapon));
    animator->SetFloat(AnimatorParameter::ChargeSpeed, weapon ? ChargeSpeedFor(*weapon) : 1.f);
}

void Player::SetChangeGun(WeaponType type) {
    if (!animator) return;
    // The kind is written before the trigger, so the transition it starts finds the new value.
    animator->SetInteger(AnimatorParameter::weaponType, static_cast<int>(type));
    animator->SetTrigger(AnimatorParameter::ChangeGun);
}

// --- buffs and pick-ups ---

void Player::SetBuff(BuffType type) {
    playerBuff = type;
    // A second buff replaces the first and restarts the countdown; the times don't add up.
    buffLastTime = kBuffDuration;
    if (GameScene* scene = Scene()) scene->DoPlayerBuffLogic(true);
}

// Ends the buff without telling the scene. With the countdown at 0, DoLogic skips its own expiry
// step, so no notice follows later either.
void Player::ClearBuff() {
    playerBuff = BuffType::NONE;
    buffLastTime = 0.f;
}

void Player::OnPickUp(ItemType itemID) {
    audioPlayer.PlayAudio(AudioName::GETITEM);
    WeaponType kind = WeaponType::NoGun;
    switch (itemID) {
        case ItemType::Hp:
            // Adds a full bar's worth of points, and the clamp in GetHealed turns that into a
            // complete refill.
            GetHealed(engine::Mathf::ToIntSaturated(maxHp));
            return;
        case ItemType::Power:
            ChangeToPowerBuffState();
            return;
        case ItemType::Gold:
            return;  // the sound only: no amount of cash is settled for it
        case ItemType::AssaultGun:
            kind = WeaponType::AssaultRifle;
            break;
        case ItemType::ShotGun:
            kind = WeaponType::ShotGun;
            break;
        case ItemType::RocketLauncer:
            kind = WeaponType::RocketLauncher;
            break;
        case ItemType::LaserGun:
            kind = WeaponType::LaserGun;
            break;
        case ItemType::Sniper:
            kind = WeaponType::Sniper;
            break;
        case ItemType::MachineGun:
            kind = WeaponType::MachineGun;
            break;
        case ItemType::Saw:
            kind = WeaponType::Saw;
            break;
        default:
            return;
    }
    for (const WeaponPtr& w : weaponList)
        if (w && w->GetWeaponType() == kind) {
            // A gun pick-up is ammunition for a carried gun of that kind, not a new gun. The
            // division is whole: a configured 30 gives 7. Just the first match is filled, and with
            // no match nothing is given.
            w->AddBullets(w->WConf ? w->WConf->bullet / 4 : 0);
            return;
        }
}

void Player::ChangeToPowerBuffState() {
    // Sets the factor and doesn't multiply it, so a second pick-up restarts the time and damage
    // stays doubled.
    powerBuff = 2.f;
    powerBuffStartTime = engine::Time::time();
    if (!playerTransform) return;
    // The logo is made once as a child of the player, two units up in its local space, and is
    // reused while it exists.
    if (!powerObj) {
        ResourceConfigScript* rc = ResourceConfigScript::Instance();
        if (rc && rc->powerLogo) {
            powerObj =
                engine::Instantiate(rc->powerLogo, playerTransform->TransformPoint(glm::vec3(0.f, 2.f, 0.f)),
                                    glm::quat(1.f, 0.f, 0.f, 0.f), playerTransform.get());
        } else {
            engine::Debug::LogError("Player: the resource registry has no powerLogo template");
        }
    }
    if (avatarType == AvatarType::EnegyArmor) return;
    PowerLook();
}

void Player::GetHealed(int point) {
    SetDeadBlood(false);
    // The overlay is cleared before the points are added, and the sum is held between 0 and full
    // health.
    hp = std::clamp(hp + static_cast<float>(point), 0.f, maxHp);
}

// --- death ---

void Player::SetDeadBlood(bool active) {
    if (!gameCamera) return;
    // The overlay may sit under the camera script's object or under the main camera, so both are
    // searched.
    engine::Transform* t = gameCamera->transform()->Find(kDeadBlood);
    if (!t)
        if (engine::GameObject* cam = gameCamera->MainCameraObject()) t = cam->transform()->Find(kDeadBlood);
    if (t) t->gameObject()->SetActive(active);
}

void Player::OnDead() {
    audioPlayer.PlayAudio(AudioName::DEAD);
    // The gun is stopped first. Once the scene is in GameLose, IsPlaying is false, so Fire and
    // OnHit have no further effect.
    if (weapon) weapon->StopFire();
    SetDeadBlood(true);
    if (GameScene* scene = Scene()) {
        scene->SetPlayingState(PlayingState::GameLose);
        scene->DoGameResule(false);
    }
}

bool Player::CouldGetAnotherHit() {
    const float now = engine::Time::time();
    // Grants a hit at most once per half second. After one at 10.0, a call at 10.3 is refused and
    // one at 10.6 accepted; a refusal doesn't move the stored time.
    if (now - gothitEndTime > kGotHitGap) {
        gothitEndTime = now;
        return true;
    }
    return false;
}

void Player::CreateScreenBlood(float) {
    // The caller's value is ignored, and the strength is 1 in every case.
    if (gameCamera) gameCamera->CreateScreenBlood(1.f);
}

// --- operations nothing in the game calls ---

void Player::ZoomIn(float deltaTime) {
    // Zooming in is limited to two kinds, while ZoomOut has no such test, so the view can return
    // after a gun change.
    if (gameCamera && weapon &&
        (weapon->GetWeaponType() == WeaponType::AssaultRifle ||
         weapon->GetWeaponType() == WeaponType::MachineGun))
        gameCamera->ZoomIn(deltaTime);
}

void Player::ZoomOut(float deltaTime) {
    if (gameCamera) gameCamera->ZoomOut(deltaTime);
}

void Player::AutoAim(float deltaTime) {
    // OlderGunRange::Update calls this each frame while its first gun is in hand.
    if (weapon) weapon->AutoAim(deltaTime);
}

void Player::StopFire() {
    if (weapon) weapon->StopFire();
}

void Player::SetShootSpeedToNormal() {
    if (animator) animator->SetFloat(AnimatorParameter::shootSpeed, 1.f);
}

void Player::RandomSawAnimation() {
    // Rolls 0 to 49 keep the plain suffix and 50 to 99 take the variant, an even split.
    weaponNameEnd = engine::Random::Range(0, 100) >= 50 ? "_Saw2" : "_Saw";
}

engine::Transform* Player::GetTestTrans() const {
    return playerTransform ? playerTransform->Find("Cube") : nullptr;
}

// --- Bomb quest ---

void Player::CheckBombSpot() {
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    if (!scene) return;
    for (const auto& spot : scene->GetBombSpots()) {
        // Each spot is updated before it is questioned. If several match, the last in the list is
        // kept; if none does, bombSpot keeps its earlier value.
        spot->DoLogic();
        if (spot->CheckInSpot() || spot->isInstalling()) bombSpot = spot.get();
    }
}

}  // namespace Rotmarch
