// Real OpenGL frames of the older guns' weapons range: a rocket in flight and a laser beam from
// the gun in hand to the far wall, each drawn where it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/GameScene.h"
#include "battle/LaserGun.h"
#include "battle/OlderGunRange.h"
#include "battle/Player.h"
#include "battle/ProjectileScript.h"
#include "core/GameApp.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RenderSupport.h"

using namespace engine;

namespace {

// Puts a flying rocket and a laser beam into one captured frame, hides both, captures again and
// counts the pixels that differ around their projected positions. The rocket is fired first and
// flies on while the range changes to the laser, so both exist at the same time. Screen points are
// worked out before the capture, while both objects are still active.
TEST(OlderWeaponsRangeRender, RocketInFlightAndLaserBeamAreDrawn) {
    constexpr int kW = 640, kH = 360;
    testsupport::GlEngine gl(true);
    if (!gl.Start(kW, kH)) GTEST_SKIP() << testsupport::kNoGlContext;
    ASSERT_TRUE(SceneManager::LoadSceneNow("OlderWeaponsRange")) << testsupport::CapturedLines();
    Engine::RunFrames(40, testsupport::kFrame);
    auto* range = FindObjectOfType<Rotmarch::OlderGunRange>();
    ASSERT_NE(range, nullptr);
    Rotmarch::Player* player = Rotmarch::GameApp::GetInstance().GetGameScene()->GetPlayer();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetWeapon(), range->Gun(0)) << "the range hands the sniper first";

    // The frames run after a change of guns let it finish before the gun in hand is checked and
    // fired.
    range->Hold(3);
    Engine::RunFrames(30, testsupport::kFrame);
    ASSERT_EQ(player->GetWeapon(), range->Gun(3));
    // Setting the count directly keeps the shot independent of the ammunition the scene gave the
    // gun.
    range->Gun(3)->SetBulletCount(5);
    range->Gun(3)->Fire(0.f);
    range->Hold(1);
    // The rocket has to outlive these 20 frames and the two after the laser shot, or the search
    // below finds nothing.
    Engine::RunFrames(20, testsupport::kFrame);
    auto* laser = dynamic_cast<Rotmarch::LaserGun*>(range->Gun(1));
    ASSERT_NE(laser, nullptr);
    ASSERT_EQ(player->GetWeapon(), laser);
    laser->SetBulletCount(200);
    laser->Fire(0.f);
    Engine::RunFrames(2, testsupport::kFrame);

    GameObject* rocket = nullptr;
    // Projectiles are told apart by the gun that fired them; the pointer stays null when no rocket
    // is left.
    for (auto* p : FindObjectsOfType<Rotmarch::ProjectileScript>())
        if (p->GunType() == Rotmarch::WeaponType::RocketLauncher) rocket = p->gameObject();
    ASSERT_NE(rocket, nullptr) << "the rocket is still flying";
    ASSERT_NE(laser->LaserObject(), nullptr);

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const vec3 rocketAt = cam->WorldToScreenPoint(rocket->transform()->position());
    const vec3 beamStart = laser->LaserObject()->transform()->position();
    // Projects a point six units along the beam from its start, well clear of the gun itself.
    const vec3 beamMid =
        cam->WorldToScreenPoint(beamStart + laser->LaserObject()->transform()->forward() * 6.f);
    const auto png = std::filesystem::current_path() / "OlderWeaponsRange.png";
    auto with = testsupport::CaptureFrame(png);
    ASSERT_NE(with, nullptr);
    // Only these two objects are switched off, so a difference near their points comes down to
    // them.
    rocket->SetActive(false);
    laser->LaserObject()->SetActive(false);
    auto without = testsupport::CaptureFrame();
    ASSERT_NE(without, nullptr);
    EXPECT_GT(testsupport::ChangedPixelsAround(*with, *without, rocketAt, 6), 4) << "the rocket is drawn";
    EXPECT_GT(testsupport::ChangedPixelsAround(*with, *without, beamMid, 4), 2) << "the beam is drawn";
    EXPECT_EQ(Debug::CapturedCount(LogLevel::Error), 0) << testsupport::CapturedLines();
}

}  // namespace
