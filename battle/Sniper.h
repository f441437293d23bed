#pragma once
#include <vector>

#include "battle/OlderWeapon.h"

namespace Rotmarch {

// A target locked by the sniper: its aim point, where it is on screen (y from the top), where the
// lock marker eases to, and its squared distance from the gun.
struct NearestEnemyInfo {
    engine::Ref<engine::Transform> transform;
    glm::vec2 screenPos{0.f};
    glm::vec2 currentScreenPos{0.f};
    float distance = 0.f;
};

// An older kind: every instance shares one magazine count. It locks up to maxLocks targets inside
// the lock area of the screen, one per timer tick, and each shot sends a homing shot to each.
class Sniper : public OlderWeapon {
public:
    int BulletCount() const override { return s_bulletCount; }
    void SetBulletCount(int value) override { s_bulletCount = value; }
    WeaponType GetWeaponType() const override { return WeaponType::Sniper; }
    void LoadConfig(const GameConfig& config, GameMode mode) override;

    void Init() override;
    void Fire(float deltaTime) override;
    void StopFire() override;
    void AutoAim(float deltaTime) override;

    std::vector<NearestEnemyInfo>& GetNearestEnemyInfoList() { return nearestEnemyInfoList; }
    bool AimedTarget() const { return !nearestEnemyInfoList.empty(); }
    int MaxLocks() const { return maxLocks; }

    // Screen margins (pixels) that the lock area leaves on each side.
    float trimWidth = 25.f;
    float trimHeight = 25.f;
    float flySpeed = 0.f;
    bool locked = false;

    // The lock area in screen pixels, y from the top; shared by every sniper.
    static engine::Rect LockAreaRect() { return lockAreaRect; }

protected:
    int maxLocks = 5;
    std::vector<NearestEnemyInfo> nearestEnemyInfoList;

private:
    // The screen point of `p` with y from the top, and whether it lies in front of the camera.
    bool ScreenPoint(engine::vec3 p, glm::vec2& out) const;
    bool InLockArea(glm::vec2 p) const;
    bool AlreadyLocked(const engine::Transform* t) const;

    static inline int s_bulletCount = 0;
    static inline engine::Rect lockAreaRect{};
};

}  // namespace Rotmarch
