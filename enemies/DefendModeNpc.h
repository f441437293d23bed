#pragma once
// The person of a defend level (the object "DefendModeTarget"): the enemies of the level chase and
// hit it instead of the player. It cries out as its hit points fall, shows on the radar and on the
// in-game screen's health bar, and loses the level when its hit points are gone.
#include <array>
#include <memory>

#include "battle/EnemyTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class Collider;
class Transform;
}  // namespace engine

namespace Rotmarch {

class GameScene;
class Player;

class DefendModeNpc : public engine::Component, public EnemyTarget {
    ENGINE_COMPONENT(DefendModeNpc)
public:
    static void Describe(engine::Describer& d);

    // Seconds after the start before the person takes the battle and its hits count.
    static constexpr float kSetUpDelay = 0.5f;

    engine::Ref<engine::Collider> collider;
    float hp = 100.f;
    std::array<std::shared_ptr<engine::AudioClip>, 2> hurt;
    std::array<std::shared_ptr<engine::AudioClip>, 3> screech;  // below 75 %, 50 % and 25 %
    float maxHp = 0.f;
    float preHp = 0.f;
    GameScene* gameScene = nullptr;
    Player* player = nullptr;

    // --- EnemyTarget ---
    // Counts only while the battle is playing; whole hit points, 0..maxHp. At 0 the level is lost.
    void OnHit(float damage) override;
    engine::Collider* GetCollider() override;
    engine::Transform* GetTransform() override;
    // Full hit points again, and the objective's countdown goes on.
    void DoRevive() override;

    // True when percent lies strictly between the fraction after the last hit and the one before.
    bool IsHpPass(float percent) const;
    // hp / maxHp, or 0 for a person set up without hit points.
    float Fraction() const { return FractionOf(hp); }
    bool isSetUp() const { return setUp_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Routine SetUp();
    float FractionOf(float value) const { return maxHp > 0.f ? value / maxHp : 0.f; }
    // The battle this person was set up in, while it is still the current one.
    GameScene* Scene() const;
    void ShowHp(float fraction) const;
    void PlayCry(float before, float after);

    bool setUp_ = false;
};

}  // namespace Rotmarch
