// One real OpenGL frame of the battle as the player sees it: the character from behind with its
// gun, a wooden box under the crosshair, and the crosshair turned red because it rests on the box.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "battle/AimState.h"
#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/TPSSimpleCameraScript.h"
#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/PhysicsLayer.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/ControlsSupport.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RenderSupport.h"

using namespace engine;

namespace {

std::string Errors() {
    return testsupport::CapturedLines();
}

TEST(BattleFrameRender, CharacterGunBoxAndRedCrosshair) {
    constexpr int kW = 960, kH = 540;
    testsupport::GlEngine gl(true);
    if (!gl.Start(kW, kH)) GTEST_SKIP() << testsupport::kNoGlContext;
    ASSERT_FALSE(RenderBackend::current()->isNull());

    Rotmarch::GameApp& app = Rotmarch::GameApp::GetInstance();
    app.Init();
    Rotmarch::GameState& state = app.GetGameState();
    state.InitWeapons();
    // A rifle in hand: the starting pistol hides behind the character's shoulder.
    auto rifle = state.GetWeaponByName("UMP45");
    ASSERT_NE(rifle, nullptr);
    rifle->Exist = Rotmarch::WeaponExistState::Owned;
    rifle->IsSelectedForBattle = true;
    state.GetRectToWeaponMap()[1] = state.GetWeaponIndex(rifle.get());
    Rotmarch::DynamicData::Instance()->playerEquiGunIndex = 1;
    ASSERT_TRUE(SceneManager::LoadSceneNow("BattleTest")) << Errors();
    Engine::RunFrames(1, testsupport::kFrame);
    Rotmarch::GameScene* scene = app.GetGameScene();
    ASSERT_NE(scene, nullptr);
    Rotmarch::Player* player = scene->GetPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->GetWeapon(), nullptr);
    auto* cam = dynamic_cast<Rotmarch::TPSSimpleCameraScript*>(scene->GetCamera());
    ASSERT_NE(cam, nullptr);
    testsupport::ApplyCrosshair(*cam);
    // Over the right shoulder, as the level's rig is set up.
    cam->cameraDistanceFromPlayerWhenIdle = {0.8f, 2.4f, -3.5f};

    // Look a little down, as a player walking up to a box would.
    cam->angelV = -12.f;
    Engine::RunFrames(40, testsupport::kFrame);

    // A box where the crosshair's ray comes down to box height, within the rifle's reach.
    const float floorY = player->GetTransform()->position().y;
    Transform* eye = cam->CameraTransform();
    const vec3 fwd = eye->forward();
    ASSERT_LT(fwd.y, 0.f);
    const float t = (eye->position().y - (floorY + 0.5f)) / -fwd.y;
    const vec3 boxAt = eye->position() + fwd * t;
    GameObject* box = GameObject::Create("FrameBox");
    box->SetLayer(Rotmarch::PhysicsLayer::WOODBOX);
    box->transform()->SetPosition(boxAt);
    box->transform()->SetRotation(Quat::Euler(0, 25, 0));
    box->AddComponent<MeshFilter>()->SetMesh(Mesh::PrimitiveByName("Cube"));
    auto* boxRenderer = box->AddComponent<MeshRenderer>();
    auto woodMat = Resources::Load<Material>("battle/WoodBox");
    ASSERT_NE(woodMat, nullptr);
    boxRenderer->SetSharedMaterial(woodMat);
    box->AddComponent<BoxCollider>();
    Engine::RunFrames(3, testsupport::kFrame);
    ASSERT_EQ(player->GetWeaponAimed(), Rotmarch::AimState::Aimed);

    const auto png = std::filesystem::current_path() / "BattleFrameRender.png";
    const std::shared_ptr<Texture> with = testsupport::CaptureFrame(png);
    ASSERT_TRUE(std::filesystem::exists(png));
    ASSERT_NE(with, nullptr);
    ASSERT_EQ(with->width(), kW);

    Camera* view = Camera::main();
    ASSERT_NE(view, nullptr);
    const vec3 chestPx = view->WorldToScreenPoint(player->GetTransform()->TransformPoint(vec3(0, 1.2f, 0)));
    const vec3 boxPx = view->WorldToScreenPoint(boxAt + vec3(0, -0.3f, 0));
    // The crosshair centre, in bottom-left pixels.
    const vec2 reticle(cam->ReticlePosition().x, float(kH) - cam->ReticlePosition().y);

    // What the gun alone adds, then the character and the box: the same view without them.
    GameObject* gun = player->GetWeapon()->GunObject();
    gun->SetActive(false);
    const std::shared_ptr<Texture> noGun = testsupport::CaptureFrame();
    gun->SetActive(true);
    ASSERT_NE(noGun, nullptr);
    const int gunPixels = testsupport::ChangedPixels(*with, *noGun, {0, 0, float(kW), float(kH)});
    EXPECT_GT(gunPixels, 30) << "the gun in the hand is in sight";
    player->PlayerObject()->SetActive(false);
    box->SetActive(false);
    const std::shared_ptr<Texture> without = testsupport::CaptureFrame();
    ASSERT_NE(without, nullptr);

    auto changed = [&](vec3 at, int radius) {
        return testsupport::ChangedPixelsAround(*with, *without, at, radius);
    };
    auto isRed = [](Color c) { return c.r > 0.8f && c.g < 0.4f && c.b < 0.4f; };
    auto redAround = [&](vec2 at, int rx, int ry) {
        int n = 0;
        for (int y = int(at.y) - ry; y <= int(at.y) + ry; ++y)
            for (int x = int(at.x) - rx; x <= int(at.x) + rx; ++x) n += isRed(with->GetPixel(x, y));
        return n;
    };

    EXPECT_GT(changed(chestPx, 12), 300) << "the character's back at its chest height";
    EXPECT_GT(changed(boxPx, 8), 200) << "the box below the crosshair";
    const Color boxColour = with->GetPixel(int(boxPx.x), int(boxPx.y));
    EXPECT_GT(boxColour.r, boxColour.b) << "a wooden colour";
    // The red centre dot, and red arms left and right of it (their spread grows while firing).
    EXPECT_GE(redAround(reticle, 1, 1), 4) << "the red dot";
    EXPECT_GT(redAround(reticle + vec2(-24, 0), 12, 1), 6) << "the left arm";
    EXPECT_GT(redAround(reticle + vec2(24, 0), 12, 1), 6) << "the right arm";
    EXPECT_EQ(redAround(reticle + vec2(0, 120), 30, 30), 0) << "nothing red away from the crosshair";
    // Without the box the crosshair is white again.
    int whiteDot = 0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x) {
            const Color c = without->GetPixel(int(reticle.x) + x, int(reticle.y) + y);
            whiteDot += c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
        }
    EXPECT_GE(whiteDot, 4) << "white centre dot off target";
    EXPECT_EQ(Debug::CapturedCount(LogLevel::Error), 0) << Errors();
}

}  // namespace
