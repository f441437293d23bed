/*
 * Keeps the hit points of a defended person and turns each counted hit into a cry, a health-bar
 * update and, at zero, a lost battle. Awake fixes the full value, then a routine begun in Start
 * binds the battle after a short delay; until then hits and radar updates are ignored. Later work
 * reaches the battle through Scene(), which answers null once another battle has become current.
 */
#include "enemies/DefendModeNpc.h"

#include <algorithm>
#include <cmath>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/GameApp.h"
#include "core/SoundManager.h"
#include "enemies/LevelCtrl.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "screens/UIInGame.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(DefendModeNpc)

namespace {
// The cries of a falling person: crossing one of these fractions plays the matching screech.
constexpr float kThresholds[] = {0.75f, 0.5f, 0.25f};
}  // namespace

// maxHp and preHp are left out because Awake derives both from hp.
void DefendModeNpc::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("collider", &DefendModeNpc::collider);
    d.Field("hp", &DefendModeNpc::hp);
    d.Field("hurt", &DefendModeNpc::hurt);
    d.Field("screech", &DefendModeNpc::screech);
}

void DefendModeNpc::Awake() {
    maxHp = hp;
    preHp = hp;
    if (!(maxHp > 0.f))
        engine::Debug::LogError(engine::Str("Scene \"", engine::SceneManager::activeSceneName(), "\": \"",
                                            gameObject()->name(), "\" DefendModeNpc has hp ", hp,
                                            "; the person dies at its first hit"));
    if (!collider)
        engine::Debug::LogError(engine::Str("Scene \"", engine::SceneManager::activeSceneName(), "\": \"",
                                            gameObject()->name(),
                                            "\" DefendModeNpc has no collider; no enemy can hit it"));
}

void DefendModeNpc::Start() {
    StartRoutine(SetUp());
}

engine::Routine DefendModeNpc::SetUp() {
    co_await engine::WaitForSeconds(kSetUpDelay);
    gameScene = GameApp::GetInstance().GetGameScene();
    player = gameScene ? gameScene->GetPlayer() : nullptr;
    // Without a battle at this moment setUp_ stays false, and the person ignores hits from then
    // on.
    setUp_ = gameScene != nullptr;
    ShowHp(1.f);
}

GameScene* DefendModeNpc::Scene() const {
    GameScene* current = GameApp::GetInstance().GetGameScene();
    // The stored pointer is only compared here, so a battle that has been replaced is not touched
    // through it.
    return current && current == gameScene ? current : nullptr;
}

void DefendModeNpc::ShowHp(float fraction) const {
    if (GameScene* scene = Scene())
        if (UIInGame* ui = scene->GetUIInGame()) ui->SetNpcHp(fraction);
}

void DefendModeNpc::OnHit(float damage) {
    GameScene* scene = setUp_ ? Scene() : nullptr;
    if (!scene || scene->PlayingState() != PlayingState::GamePlaying) return;
    // NaN would pass through the clamp and fail the hp > 0 test below, losing the level at once.
    if (std::isnan(damage)) return;
    preHp = hp;
    // Cut to a whole number in float: a huge damage just empties the hit points.
    hp = std::clamp(std::trunc(hp - damage), 0.f, std::max(maxHp, 0.f));
    // With maxHp 100 and hp 80, damage 10.5 leaves 69.5, cut to 69: the fractions 0.8 and 0.69
    // cross 0.75, so screech[0] plays.
    const float before = FractionOf(preHp), after = FractionOf(hp);
    PlayCry(before, after);
    ShowHp(after);
    if (hp > 0.f) return;
    if (LevelCtrl* ctrl = scene->GetLevelCtrl()) ctrl->canCountTime = false;
    scene->SetPlayingState(PlayingState::GameLose);
    scene->DoGameResule(false);
}

void DefendModeNpc::PlayCry(float before, float after) {
    // One cry per hit: the first threshold crossed screeches, a hit that crosses none groans. A
    // hit that ends exactly on a threshold has not crossed it yet; the next one from there has
    // (else the cry of a threshold landed on would never play).
    std::shared_ptr<engine::AudioClip> clip;
    // Kept apart from clip, since a screech slot may be empty: a crossed threshold still counts
    // and no groan replaces it.
    bool crossed = false;
    for (size_t i = 0; i < screech.size() && !crossed; ++i)
        if (before >= kThresholds[i] && after < kThresholds[i]) {
            clip = screech[i];
            crossed = true;
        }
    if (!crossed) clip = hurt[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(hurt.size())))];
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clip);
}

engine::Collider* DefendModeNpc::GetCollider() {
    return collider.get();
}

engine::Transform* DefendModeNpc::GetTransform() {
    return transform();
}

void DefendModeNpc::DoRevive() {
    if (GameScene* scene = Scene())
        if (LevelCtrl* ctrl = scene->GetLevelCtrl()) ctrl->canCountTime = true;
    // preHp keeps its old value; with hp full again, IsHpPass is false for percents up to 1.
    hp = maxHp;
    ShowHp(1.f);
}

bool DefendModeNpc::IsHpPass(float percent) const {
    // After a hit from 80 to 60 of 100, 0.7 passes but 0.6 and 0.8 do not. The answer holds until
    // the next counted hit or a revive.
    return FractionOf(hp) < percent && percent < FractionOf(preHp);
}

void DefendModeNpc::Update() {
    if (!setUp_) return;
    GameScene* scene = Scene();
    engine::Transform* pt = scene && player ? player->GetTransform() : nullptr;
    if (!pt) return;
    // In the player's own space, so x and z follow the way the player faces.
    const engine::vec3 local = pt->InverseTransformPoint(transform()->position());
    scene->AddShowNpcInRadar({local.x, local.z});
}

}  // namespace Rotmarch
