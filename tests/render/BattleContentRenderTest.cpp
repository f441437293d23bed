// One real OpenGL frame of the battle test level: a character holding a rifle at the spawn point.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RenderSupport.h"

using namespace engine;

namespace {

const std::string kWeaponPath =
    "Model/Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 R Clavicle/Bip001 R UpperArm/"
    "Bip001 R Forearm/Bip001 R Hand/Gun";

// Takes the player's clip events so the frame runs without "no receiver" lines.
class ClipEventSink : public Component {
    ENGINE_COMPONENT(ClipEventSink)
public:
    static void Describe(Describer& d) {
        Component::Describe(d);
        d.Method("OnPlayerFireKeyFrame", &ClipEventSink::Event);
        d.Method("OnPlayerChargeOver", &ClipEventSink::Event);
        d.Method("OnPlayerChangeGunKeyFrame", &ClipEventSink::Event);
    }
    void Event() {}
};
ENGINE_REGISTER_COMPONENT(ClipEventSink)

std::string Errors() {
    return testsupport::CapturedLines(LogLevel::Warning);
}

// A character at the spawn point aiming a rifle, seen from the front.
TEST(BattleContentRender, CharacterHoldingARifleIsDrawnAtTheSpawnPoint) {
    constexpr int kW = 480, kH = 360;
    testsupport::GlEngine gl;
    if (!gl.Start(kW, kH)) GTEST_SKIP() << testsupport::kNoGlContext;
    ASSERT_FALSE(RenderBackend::current()->isNull());
    ASSERT_TRUE(SceneManager::LoadSceneNow("BattleTest")) << Errors();
    // The level starts its battle in the first frame; this picture is of the content alone, so the
    // battle's player steps aside and its camera script lets the rig be placed by hand.
    Engine::RunFrames(1, testsupport::kFrame);
    if (GameObject* player = GameObject::Find("Player")) player->SetActive(false);
    if (Component* tps = GameObject::Find("Main_Camera")->GetComponent("TPSSimpleCameraScript"))
        tps->SetEnabled(false);
    Transform* spawn = GameObject::FindWithTag("Respawn")->transform();
    GameObject* hero =
        Instantiate(Resources::LoadTemplate("characters/human"), spawn->position(), spawn->rotation());
    Transform* mount = hero->transform()->Find("主角2/" + kWeaponPath);
    ASSERT_NE(mount, nullptr);
    GameObject* gun = Instantiate(Resources::LoadTemplate("guns/AK47"), mount->position(), mount->rotation());
    gun->transform()->SetParent(mount, false);
    gun->transform()->SetLocalPosition(vec3(0));
    gun->transform()->SetLocalRotation(quat(1, 0, 0, 0));
    hero->transform()->Find("主角2")->gameObject()->AddComponent<ClipEventSink>();
    auto* animator = hero->transform()->Find("主角2")->gameObject()->GetComponent<Animator>();
    animator->SetBool("isShooting", true);
    animator->Play("Shoot01", 0, 0);
    gun->transform()->Find("gun_fire_new")->gameObject()->GetComponent<ParticleSystem>()->Play();

    // The rig looks at the character from the front left.
    Transform* rig = GameObject::Find("Main_Camera")->transform();
    const vec3 chest = spawn->position() + vec3(0, 1.25f, 0);
    rig->SetPosition(spawn->TransformPoint(vec3(-1.7f, 1.7f, 2.9f)));
    rig->LookAt(chest);
    Engine::RunFrames(3, testsupport::kFrame);

    const auto png = std::filesystem::current_path() / "BattleContentRender.png";
    auto with = testsupport::CaptureFrame(png);
    ASSERT_TRUE(std::filesystem::exists(png));
    Camera* cam = Camera::main();
    const vec3 chestPx = cam->WorldToScreenPoint(chest);
    const vec3 barrelPx = cam->WorldToScreenPoint(gun->transform()->TransformPoint(vec3(0, 0.04f, -0.6f)));
    hero->SetActive(false);
    auto without = testsupport::CaptureFrame();
    ASSERT_NE(with, nullptr);
    ASSERT_NE(without, nullptr);

    // Pixels around a screen point (bottom-left origin) that the character and its gun changed.
    auto changed = [&](vec3 at, int radius) {
        return testsupport::ChangedPixelsAround(*with, *without, at, radius);
    };
    EXPECT_GT(changed(chestPx, 10), 300) << "the torso covers the chest point";
    EXPECT_GT(changed(barrelPx, 3), 10) << "the rifle's barrel is drawn ahead of the hands";
    EXPECT_EQ(Debug::CapturedCount(LogLevel::Error), 0) << Errors();
}

}  // namespace
