// The third-person camera in the test level with the real player: follow offset and pitch,
// turning, see-through walls, the crosshair in the GUI pass, recoil and hit shake, and what Init
// sets up on the rig.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/AimState.h"
#include "battle/ScreenBloodScript.h"
#include "battle/TPSInputController.h"
#include "battle/TPSSimpleCameraScript.h"
#include "battle/TopWatchingCameraScript.h"
#include "core/PhysicsLayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/GUI.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenAnimation.h"
#include "tests/support/ControlsSupport.h"
#include "tests/support/PlayerSupport.h"

namespace {

using Rotmarch::PhysicsLayer;
using Rotmarch::PlayingState;

// A cube with a collider (and a renderer unless told otherwise).
engine::GameObject* Block(const char* name, glm::vec3 pos, glm::vec3 size, int layer, bool renderer = true,
                          engine::Transform* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name, parent);
    go->SetLayer(layer);
    // The position is set in world space after parenting, so a child lands at `pos` wherever its
    // parent stands; the scale is local and would be multiplied by a scaled parent's.
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalScale(size);
    if (renderer) {
        go->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::PrimitiveByName("Cube"));
        go->AddComponent<engine::MeshRenderer>();
    }
    // No size is set on the collider: its extent comes from the object's scale, so it matches the
    // drawn cube.
    go->AddComponent<engine::BoxCollider>();
    return go;
}

// Compares texture pointers, not names or contents, and reads the calls recorded by the GUI pass,
// so run a frame after changing state before asking.
bool Drawn(const std::shared_ptr<engine::Texture>& t) {
    for (const auto& c : engine::GUI::drawCalls())
        if (c.texture == t.get()) return true;
    return false;
}

// Every test gets its own battle with the default setup and a camera that has had time to settle,
// so the checks measure changes from a resting pose.
class CameraTest : public testsupport::PlayerBattleTest {
protected:
    void SetUp() override {
        PlayerBattleTest::SetUp();
        StartBattle({});
        // A failed ASSERT inside StartBattle leaves only that function. Without this check SetUp
        // would go on to use a scene and player that may not exist.
        if (HasFatalFailure()) return;
        // The cast gives null when the level runs another kind of camera, which the next line
        // turns into a clean stop instead of a crash.
        cam = dynamic_cast<Rotmarch::TPSSimpleCameraScript*>(scene->GetCamera());
        ASSERT_NE(cam, nullptr);
        ASSERT_TRUE(cam->IsStarted());
        testsupport::ApplyCrosshair(*cam);
        pt = player->GetTransform();
        RunFrames(30);  // settle behind the character
    }
    void TearDown() override {
        // The time scale is global. A test that stops while paused would otherwise leave the
        // following tests frozen at 0.
        engine::Time::SetTimeScale(1.f);
        PlayerBattleTest::TearDown();
    }
    // The world point at the character's local offset.
    glm::vec3 Behind(glm::vec3 local) const { return pt->TransformPoint(local); }

    // Borrowed from the running level and never deleted here; it is good only while that level
    // stays loaded.
    Rotmarch::TPSSimpleCameraScript* cam = nullptr;
    engine::Transform* pt = nullptr;
};

TEST_F(CameraTest, FollowOffsetDependsOnPitch) {
    const glm::vec3 idle = cam->cameraDistanceFromPlayerWhenIdle;
    const float z = std::abs(idle.z);
    // The last two rows ask for more than the rig allows and expect the limit instead. The 20 and
    // -25 rows pass through unchanged, so the limits must lie outside them.
    const struct {
        float pitch, expected;
    } cases[] = {{0.f, 0.f}, {20.f, 20.f}, {-25.f, -25.f}, {90.f, cam->maxAngelV}, {-90.f, cam->minAngelV}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        // The pitch is written directly, past the input, and 40 frames let the camera settle at
        // its new place before it is measured.
        cam->angelV = c.pitch;
        RunFrames(40);
        EXPECT_FLOAT_EQ(cam->angelV, c.expected);
        const float a = glm::radians(std::abs(c.expected));
        // Pitching up lowers the camera along a circle of radius |idle.z|, and the other way round.
        const float y = c.expected > 0 ? idle.y - z * std::sin(a) : idle.y + z * std::sin(a);
        // With r = |idle.z|, a pitch of 20 wants the camera 0.940 r behind the character and 0.342
        // r below the idle height; a pitch of 0 wants the full r behind at the idle height.
        const glm::vec3 want = Behind({idle.x, y, -z * std::cos(a)});
        EXPECT_NEAR(glm::distance(cam->transform()->position(), want), 0.f, 1e-3f);
        // DeltaAngle brings the Euler angle into a signed range, so a reading of 340 counts as
        // -20. The sign is opposite to angelV: looking up by 20 is a rotation of -20 about x.
        const float pitch = engine::Mathf::DeltaAngle(0.f, cam->transform()->eulerAngles().x);
        EXPECT_NEAR(pitch, -c.expected, 0.05f);
    }
}

TEST_F(CameraTest, TurnInputTurnsViewAndCharacter) {
    testsupport::ScriptedInput* input = Script();
    EXPECT_FLOAT_EQ(cam->cameraSwingSpeed, Rotmarch::GameApp::GetInstance().GetGameState().cameraSwingSpeed);
    // The turn per frame for an input of 1. An input of 2 held for 10 frames therefore adds 20
    // steps.
    const float step = 0.03f * cam->cameraSwingSpeed;
    const float h0 = cam->angelH;
    input->SetCameraRotation({2.f, 0.f});
    RunFrames(10);
    EXPECT_NEAR(cam->angelH, h0 + 20 * step, 1e-3f);
    input->SetCameraRotation({0.f, 0.f});
    // The input is back at zero, so these frames add no turn; they give the smoothed rotations
    // time to catch up with angelH.
    RunFrames(40);
    // The character faces where the view looks.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(pt->eulerAngles().y, cam->angelH), 0.f, 0.05f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(cam->transform()->eulerAngles().y, cam->angelH), 0.f, 0.05f);

    // Lost: the angles still change, but neither the rig nor the character turns.
    scene->SetPlayingState(PlayingState::GameLose);
    // Both rotations are taken after the state change and before the new input, so any later
    // difference would come from the turn alone.
    const glm::quat rig = cam->transform()->rotation();
    const glm::quat body = pt->rotation();
    input->SetCameraRotation({3.f, 0.f});
    RunFrames(5);
    // Five frames at 3 add 15 steps to the earlier 20. The sum also shows that the 40 frames
    // without input added nothing.
    EXPECT_NEAR(cam->angelH, h0 + 20 * step + 15 * step, 1e-3f);
    EXPECT_LT(engine::Quat::Angle(cam->transform()->rotation(), rig), 1e-3f);
    EXPECT_LT(engine::Quat::Angle(pt->rotation(), body), 1e-3f);
    // Paused: the angles hold.
    scene->SetPlayingState(PlayingState::GamePlaying);
    // The turn input of 3 is still set, so the zero time scale is what has to hold the angle.
    engine::Time::SetTimeScale(0.f);
    const float held = cam->angelH;
    RunFrames(5);
    EXPECT_FLOAT_EQ(cam->angelH, held);
    engine::Time::SetTimeScale(1.f);

    // A fixed pitch ignores vertical turning until a gun change clears the lock.
    cam->isAngelVFixed = true;
    cam->fixedAngelV = 7.f;
    input->SetCameraRotation({0.f, 5.f});
    RunFrames(3);
    // The pitch must take the fixed value itself, not just stop where it was.
    EXPECT_FLOAT_EQ(cam->angelV, 7.f);
}

TEST_F(CameraTest, WallBetweenCameraAndPlayerTurnsSeeThroughAndComesBack) {
    Script();
    // Computed once, so the blocker stays put in the world. The point has to lie between camera
    // and character, which needs a follow distance of more than 2.
    const glm::vec3 between = Behind({0.f, 1.f, -2.f});
    engine::GameObject* wall = Block("TestWall", between, {3.f, 3.f, 0.3f}, PhysicsLayer::WALL);
    RunFrames(2);
    EXPECT_EQ(wall->layer(), PhysicsLayer::TRANSPARENT_WALL);
    EXPECT_EQ(cam->lastTransparentObjList[0].get(), wall);
    RunFrames(2);  // still in the way: stays see-through and is remembered once
    EXPECT_EQ(wall->layer(), PhysicsLayer::TRANSPARENT_WALL);
    // Were the same wall entered again on later frames, it would show up in this second slot.
    EXPECT_EQ(cam->lastTransparentObjList[1].get(), nullptr);

    // The wall is moved aside rather than destroyed, so its layer can still be read afterwards.
    wall->transform()->SetPosition(between + glm::vec3(30.f, 0.f, 0.f));
    RunFrames(2);
    EXPECT_EQ(wall->layer(), PhysicsLayer::WALL) << "the wall gets its own layer back";
    EXPECT_EQ(cam->lastTransparentObjList[0].get(), nullptr);

    // A collider without a renderer makes its drawn parent see-through; the parent's own layer
    // (here not a wall layer) comes back too.
    engine::GameObject* pillar = engine::GameObject::Create("TestPillar");
    pillar->SetLayer(PhysicsLayer::SCENE_OBJECT);
    pillar->AddComponent<engine::MeshFilter>()->SetMesh(engine::Mesh::PrimitiveByName("Cube"));
    pillar->AddComponent<engine::MeshRenderer>();
    engine::GameObject* shell = Block("TestPillarCollider", between, {3.f, 3.f, 0.3f}, PhysicsLayer::WALL,
                                      false, pillar->transform());
    RunFrames(2);
    EXPECT_EQ(pillar->layer(), PhysicsLayer::TRANSPARENT_WALL);
    // The collider child keeps its layer; the switch is made on the object that is drawn.
    EXPECT_EQ(shell->layer(), PhysicsLayer::WALL);
    // Moving the child leaves the pillar where it is, so the pillar's layer has to follow whether
    // its collider is in the way.
    shell->transform()->SetPosition(between + glm::vec3(0.f, 30.f, 0.f));
    RunFrames(2);
    EXPECT_EQ(pillar->layer(), PhysicsLayer::SCENE_OBJECT);
}

TEST_F(CameraTest, CrosshairOnlyWhilePlayingAndRedOnTarget) {
    RunFrames(1);
    EXPECT_TRUE(Drawn(cam->shootPoint));
    EXPECT_TRUE(Drawn(cam->reticleX));
    EXPECT_FALSE(Drawn(cam->shootPoint_red));
    EXPECT_FALSE(player->isShooting());

    // A box on the crosshair's ray, well within the pistol's reach.
    const glm::vec3 eye = cam->CameraTransform()->position();
    // The distance is counted from the camera, not from the player, so the box centre sits 4 units
    // along the view.
    Block("TestBox", eye + cam->CameraTransform()->forward() * 4.f, {1.f, 1.f, 1.f}, PhysicsLayer::WOODBOX);
    RunFrames(2);
    ASSERT_EQ(player->GetWeaponAimed(), Rotmarch::AimState::Aimed);
    EXPECT_TRUE(Drawn(cam->shootPoint_red));
    EXPECT_TRUE(Drawn(cam->reticleX_red));
    EXPECT_FALSE(Drawn(cam->shootPoint));
    EXPECT_TRUE(player->isShooting()) << "the gun fires by itself while aimed";

    // Shooting switched off: no fire even on target, and no crosshair.
    player->InputController()->SetEnableShootingInput(false);
    RunFrames(2);
    // The box is still under the crosshair, so the switch alone accounts for the silence.
    EXPECT_FALSE(player->isShooting());
    EXPECT_FALSE(Drawn(cam->shootPoint_red));
    player->InputController()->SetEnableShootingInput(true);
    RunFrames(1);
    EXPECT_TRUE(Drawn(cam->shootPoint_red));

    // The target stays in place here too, so a missing crosshair comes from the playing state and
    // not from lost aim.
    for (PlayingState s : {PlayingState::GameLose, PlayingState::GamePause}) {
        scene->SetPlayingState(s);
        RunFrames(1);
        EXPECT_TRUE(engine::GUI::drawCalls().empty() ||
                    (!Drawn(cam->shootPoint_red) && !Drawn(cam->shootPoint)));
    }
    scene->SetPlayingState(PlayingState::GamePlaying);
}

TEST_F(CameraTest, HitMarkSpringsOutAndFades) {
    // Gives -1 when the mark is not drawn at all, which keeps "absent" apart from a mark drawn
    // with alpha 0. The first reticle piece stands for the whole mark.
    auto markAlpha = [&]() -> float {
        for (const auto& c : engine::GUI::drawCalls())
            if (c.texture == cam->shootReticle[0].get()) return c.color.a;
        return -1.f;
    };
    RunFrames(1);
    EXPECT_LT(markAlpha(), 0.f) << "no mark before a hit";
    player->SetHasShootedEnemy(true);
    RunFrames(1);
    // The camera consumes the flag within one frame and puts the spread at its start value. The
    // mark's alpha is read a frame later.
    EXPECT_FALSE(player->HasShootedEnemy());
    EXPECT_FLOAT_EQ(cam->shootReticleTemp, cam->shootReticleOffset);
    RunFrames(1);
    const float first = markAlpha();
    EXPECT_GT(first, 0.5f);
    EXPECT_LT(first, 1.f);
    RunFrames(10);
    EXPECT_LT(markAlpha(), first);
    // A new hit while it still spreads starts it over.
    player->SetHasShootedEnemy(true);
    RunFrames(1);
    EXPECT_FLOAT_EQ(cam->shootReticleTemp, cam->shootReticleOffset);
    // 120 frames of 0.03 s are 3.6 s, enough for the restarted spread to run out.
    RunFrames(120);
    EXPECT_LT(markAlpha(), 0.f) << "gone once spread";
}

TEST_F(CameraTest, RecoilTweenRebuiltFromEachGun) {
    // Looks through inactive children as well and asks for the weapon on each call, so after a gun
    // change it finds the new gun's tween.
    auto gunTween = [&]() -> engine::TweenAnimation* {
        for (auto* t :
             player->GetWeapon()->GunObject()->GetComponentsInChildren<engine::TweenAnimation>(true))
            if (t->id == "fire") return t;
        return nullptr;
    };
    engine::GameObject* mainCam = cam->MainCameraObject();
    ASSERT_NE(mainCam, nullptr);
    engine::TweenAnimation* recoil = cam->FireShakeAni();
    ASSERT_NE(recoil, nullptr);
    ASSERT_NE(gunTween(), nullptr);
    EXPECT_EQ(recoil->gameObject(), mainCam);
    EXPECT_EQ(recoil->id, "fire");
    EXPECT_EQ(recoil->endValueV3, gunTween()->endValueV3);
    EXPECT_FLOAT_EQ(recoil->duration, gunTween()->duration);
    // The recoil must wait for DoFireShakeCamera and outlive its own end, so that the next shot
    // can play it again.
    EXPECT_FALSE(recoil->autoPlay);
    EXPECT_FALSE(recoil->autoKill);

    cam->DoFireShakeCamera();
    RunFrames(3);
    // Measured as local rotation, so turning a parent does not count as recoil. Three frames catch
    // the kick while it is under way.
    EXPECT_GT(engine::Quat::Angle(mainCam->transform()->localRotation(), engine::Quat::identity), 0.01f);

    player->ChangeWeapon(1, false);
    RunFrames(1);
    // Fetched again because the change replaces the tween: `recoil` belongs to the first gun and
    // must not be used from here on.
    engine::TweenAnimation* next = cam->FireShakeAni();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(gunTween(), nullptr);
    EXPECT_EQ(next->endValueV3, gunTween()->endValueV3);
    EXPECT_EQ(mainCam->GetComponents<engine::TweenAnimation>().size(), 2u) << "the hit shake and one recoil";
}

TEST_F(CameraTest, HitShakeMovesTheCamera) {
    engine::Transform* mainCam = cam->MainCameraObject()->transform();
    const glm::vec3 rest = mainCam->localPosition();
    cam->DoShakeCamera();
    float moved = 0.f;
    for (int i = 0; i < 10; ++i) {
        RunFrames(1);
        // The shake swings about the rest position and may pass through it on any one frame, so
        // the largest offset is kept.
        moved = std::max(moved, glm::distance(mainCam->localPosition(), rest));
    }
    EXPECT_GT(moved, 0.01f);
}

TEST_F(CameraTest, InitPreparesRig) {
    auto* camera = cam->MainCameraObject()->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[0], 100.f);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[PhysicsLayer::WALL], 100.f);
    EXPECT_FLOAT_EQ(camera->layerCullDistances[PhysicsLayer::SKY], 1000.f);
    EXPECT_EQ(cam->ReticlePosition(), glm::vec2(640.f, 360.f));
    EXPECT_EQ(engine::Input::lockState(), engine::CursorLockMode::Locked);

    auto* music = cam->MainCameraObject()->GetComponent<engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    // Music is switched by volume, not by stopping the source. Off comes first so that both calls
    // have a change to show.
    cam->SetMusic(false);
    EXPECT_FLOAT_EQ(music->volume, 0.f);
    cam->SetMusic(true);
    EXPECT_FLOAT_EQ(music->volume, 1.f);

    // The hurt overlay: shown at once, faded out after two seconds at the player's 1.0.
    auto* blood = cam->MainCameraObject()->transform()->Find("Screen_Blood")->gameObject();
    auto* renderer = blood->GetComponent<engine::Renderer>();
    ASSERT_NE(blood->GetComponent<Rotmarch::ScreenBloodScript>(), nullptr);
    EXPECT_FALSE(renderer->enabled());
    player->CreateScreenBlood(30.f);
    // No frame runs between the call and this check: the overlay has to appear within
    // CreateScreenBlood itself.
    EXPECT_TRUE(renderer->enabled());
    RunSeconds(1.8f);
    EXPECT_TRUE(renderer->enabled());
    // 1.8 s plus 0.4 s makes 2.2 s, so the two checks stand on either side of the two-second end.
    RunSeconds(0.4f);
    EXPECT_FALSE(renderer->enabled());
}

TEST_F(CameraTest, TheMouseIsLetGoOfWhenTheLevelGoesAwayUnderTheBattle) {
    // Without a held lock the final check would pass for nothing.
    ASSERT_EQ(engine::Input::lockState(), engine::CursorLockMode::Locked);
    // The level is replaced without ending the battle first, so its going away must release the
    // cursor. `cam` and `pt` belong to the old level and are not used after this.
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("loading"));
    EXPECT_EQ(engine::Input::lockState(), engine::CursorLockMode::None);
}

}  // namespace

namespace {

class TopWatchingCameraTest : public testsupport::PlayerBattleTest {};

TEST_F(TopWatchingCameraTest, KeepsItsOffsetAndTurnsTheCharacterByTheMouse) {
    StartBattle({});
    Script();
    engine::GameObject* rig = engine::GameObject::Find("Main_Camera");
    // Both scripts would drive the same camera and the same character, so the third-person one is
    // switched off before the other is added.
    rig->GetComponent<Rotmarch::TPSSimpleCameraScript>()->SetEnabled(false);
    auto* top = rig->AddComponent<Rotmarch::TopWatchingCameraScript>();
    EXPECT_EQ(top->GetCameraType(), Rotmarch::CameraType::TopWatchingCamera);
    // Set before Init, which works out absoluteDistanceFromPlayer from it.
    top->cameraDistanceFromPlayerWhenIdle = {0.f, 9.f, -5.f};
    top->Init();
    engine::Transform* body = player->GetTransform();
    engine::Transform* moved = top->CameraTransform();
    ASSERT_NE(moved, nullptr);
    // The local offset turned into a world vector with the character's facing at Init. It must be
    // taken before the mouse turns the body, because the camera keeps this vector afterwards.
    const glm::vec3 offset = body->TransformPoint({0.f, 9.f, -5.f}) - body->position();
    EXPECT_NEAR(glm::distance(top->absoluteDistanceFromPlayer, offset), 0.f, 1e-4f);

    engine::Input::SetAxisOverride("Mouse X", 3.f);
    const float h0 = top->angelH;
    RunFrames(10);
    // The override is global and would keep turning cameras in later tests.
    engine::Input::ClearAxisOverride("Mouse X");
    EXPECT_NEAR(top->angelH, h0 + 10 * 3.f * testsupport::kFrame * top->cameraSwingSpeed, 1e-3f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(body->eulerAngles().y, top->angelH), 0.f, 0.05f);
    // The character has turned by now, yet the offset is the old one: the camera does not circle
    // with the body.
    EXPECT_NEAR(glm::distance(moved->position(), body->position() + offset), 0.f, 1e-3f);

    body->SetPosition(body->position() + glm::vec3(2.f, 0.f, 1.f));
    // One frame is enough after a jump of (2, 0, 1), so the follow has no smoothing to wait for.
    RunFrames(1);
    EXPECT_NEAR(glm::distance(moved->position(), body->position() + offset), 0.f, 1e-3f);
}

}  // namespace
