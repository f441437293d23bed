// The gun in the character's hands points where the crosshair is: at the point in the world that
// the camera's forward ray meets (the floor when looking down, a wall ahead), for a pistol, a
// rifle and a shotgun, standing and running, looking down, level and up.
#include <gtest/gtest.h>

#include <string>

#include "battle/BaseCameraScript.h"
#include "battle/Weapon.h"
#include "core/PhysicsLayer.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "tests/support/PlayerSupport.h"

namespace {

using namespace Rotmarch;

class AimPoseTest : public testsupport::PlayerBattleTest {
protected:
    // Degrees between the barrel and the line from the muzzle to the crosshair's point.
    float AimError() {
        engine::Transform* view = scene->GetCamera()->CameraTransform();
        Weapon* w = player->GetWeapon();
        engine::Transform* mount = w ? w->WeaponBoneTransform() : nullptr;
        if (!view || !mount) return 1000.f;
        // The crosshair's point: what the view's centre shows, or a point far down the view.
        glm::vec3 point = view->position() + view->forward() * 60.f;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(view->position(), view->forward(), 60.f, PhysicsLayer::WALL_FLOOR_MASK,
                                     hit))
            point = hit.point;
        const engine::GameObject* muzzle = w->GunFireObject();
        const glm::vec3 from = muzzle ? muzzle->transform()->position() : mount->position();
        return engine::Vec3::Angle(-mount->forward(), point - from);
    }
};

TEST_F(AimPoseTest, TheGunPointsAtTheCrosshairsPoint) {
    struct Gun {
        const char* name;  // empty: the starting pistol
        int slot;
    } guns[] = {{"", 0}, {"UMP45", 1}, {"SPAS12", 1}};
    for (const Gun& g : guns) {
        Setup s = Setup::Equipped(g.slot);
        s.secondGun = g.slot == 1 ? g.name : "";
        StartBattle(s);
        ASSERT_NE(player->GetWeapon(), nullptr);
        testsupport::ScriptedInput* input = Script();
        BaseCameraScript* cam = scene->GetCamera();
        for (bool running : {false, true}) {
            input->move = running ? glm::vec3(0.f, 0.f, 1.f) : glm::vec3(0.f);
            for (float pitch : {-20.f, 0.f, 12.f}) {
                cam->angelV = pitch;
                RunFrames(45);
                const std::string where = std::string(g.name[0] ? g.name : "pistol") +
                                          (running ? " running" : " standing") + ", pitch " +
                                          std::to_string(static_cast<int>(pitch));
                ASSERT_EQ(player->GetState(), running ? Player::RUN_STATE : Player::IDLE_STATE) << where;
                EXPECT_LT(AimError(), 2.f) << where;
            }
        }
    }
    EXPECT_EQ(PlayerErrors(), "");
}

}  // namespace
