// The frame as game code relies on it across modules: Update, then the animators (whose events
// call game methods), then LateUpdate edits of animated bones that the drawing sees; and physics
// queries that see what navigation and animation moved earlier in the same frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "tests/engine/setup/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

class FrameOrderTest : public ScenarioTest {
protected:
    void WriteAssets() override {
        // The spine is keyed in both clips, so the animator writes it every frame.
        Asset("animators/Player.json", R"({
          "parameters": [{"name": "isShooting", "type": "bool"}],
          "clips": {
            "Idle01": {"length": 1, "loop": true,
                       "tracks": [{"path": "Bip001/Spine", "rotation": [[0, 0, 0, 0], [1, 0, 0, 0]]}]},
            "Shoot01": {"length": 0.25, "loop": true,
                        "events": [{"time": 0.1, "function": "OnFire"}],
                        "tracks": [{"path": "Bip001/Spine", "rotation": [[0, 0, 30, 0], [0.25, 0, 30, 0]]}]}},
          "layers": [{"default": "Idle", "states": [
            {"name": "Idle", "clip": "Idle01",
             "transitions": [{"to": "Shoot", "conditions": [{"parameter": "isShooting"}]}]},
            {"name": "Shoot", "clip": "Shoot01"}]}]})");
        Asset("animators/Sway.json", R"({
          "clips": {"Sway": {"length": 2, "tracks": [{"path": "Head",
                                                      "position": [[0, -0.5, 1.6, 0], [2, 0.5, 1.6, 0]]}]}},
          "layers": [{"states": [{"name": "Sway", "clip": "Sway"}]}]})");
    }

    static size_t IndexOf(const std::string& entry) {
        const auto& t = Trace();
        return static_cast<size_t>(std::find(t.begin(), t.end(), entry) - t.begin());
    }
};

// The camera tilts the spine in LateUpdate on top of the animated pose: the drawing (a camera
// pass and the OnGUI pass) sees the tilted bone, the tilt does not pile up over frames because the
// animator writes the bone afresh each frame, and the fire event runs between Update and LateUpdate.
TEST_F(FrameOrderTest, LateUpdateBoneEditOnTopOfTheAnimatedPoseIsWhatIsDrawn) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 1, -5});

    GameObject* player = GameObject::Create("Player");
    GameObject* model = GameObject::Create("Model", player->transform());
    Transform* spine = GameObject::Create("Spine", GameObject::Create("Bip001", model->transform())->transform())
                           ->transform();
    Actor::AddTo(model, "model");
    auto* animator = model->AddComponent<Animator>();
    animator->SetController(Resources::Load<AnimatorController>("Player"));
    ASSERT_TRUE(animator->controller()) << Errors();

    const quat tilt = Quat::Euler(-20, 0, 0);
    const quat shootPose = Quat::Euler(0, 30, 0) * tilt;
    bool shooting = false;
    Actor* game = Actor::AddTo(player, "game");
    game->onUpdate = [&](Actor& a) {
        if (!shooting) return;
        animator->SetBool("isShooting", true);
        a.Record(std::string("read:") + (animator->GetBool("isShooting") ? "true" : "false"));
    };
    game->onLateUpdate = [&](Actor&) { spine->SetLocalRotation(spine->localRotation() * tilt); };
    std::vector<float> drawnAngles, guiAngles, updateAngles;
    game->onGUI = [&](Actor&) { guiAngles.push_back(Quat::Angle(spine->rotation(), shootPose)); };
    const int pass = RenderBackend::current()->AddCameraPass([&](const Camera&) {
        Trace().push_back("render");
        drawnAngles.push_back(Quat::Angle(spine->rotation(), shootPose));
    });

    RunFrames(3);
    EXPECT_LT(Quat::Angle(spine->localRotation(), tilt), 0.01f) << "idle pose plus the tilt";
    shooting = true;
    RunFrames(2);  // the transition is taken in the first of these frames
    ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Shoot"));
    EXPECT_EQ(Count("game.read:true"), 2) << "a value set in Update reads back before the animator runs";
    drawnAngles.clear();
    guiAngles.clear();
    game->onUpdate = [&](Actor&) {
        updateAngles.push_back(Quat::Angle(spine->rotation(), shootPose));  // last frame's final pose
        animator->SetBool("isShooting", true);
    };
    int fires = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Trace().clear();
        RunFrames(1);
        if (Count("model.OnFire") == 0) continue;
        ++fires;
        EXPECT_EQ(Count("model.OnFire"), 1);
        EXPECT_LT(IndexOf("game.Update"), IndexOf("model.OnFire"));
        EXPECT_LT(IndexOf("model.Update"), IndexOf("model.OnFire"));
        EXPECT_LT(IndexOf("model.OnFire"), IndexOf("game.LateUpdate"));
        EXPECT_LT(IndexOf("game.LateUpdate"), IndexOf("render"));
        EXPECT_LT(IndexOf("render"), IndexOf("game.OnGUI"));
        EXPECT_LT(IndexOf("game.OnGUI"), Trace().size());
    }
    EXPECT_EQ(fires, 4) << "a 0.25 s looping clip fires once per cycle";
    ASSERT_EQ(drawnAngles.size(), 60u);
    ASSERT_EQ(guiAngles.size(), 60u);
    EXPECT_LT(*std::max_element(drawnAngles.begin(), drawnAngles.end()), 0.05f)
        << "the renderer must see the animated pose with the LateUpdate tilt, once";
    EXPECT_LT(*std::max_element(guiAngles.begin(), guiAngles.end()), 0.05f);
    EXPECT_LT(*std::max_element(updateAngles.begin(), updateAngles.end()), 0.05f)
        << "Update sees the pose the previous frame drew";
    RenderBackend::current()->RemoveCameraPass(pass);
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

// Physics queries in Update and LateUpdate hit a capsule moved by its navigation agent and a head
// collider moved by an animation track exactly where they are at that moment of the frame.
TEST_F(FrameOrderTest, QueriesSeeWhatNavigationAndAnimationMovedThisFrame) {
    constexpr int kHeadLayer = 23, kWeaponLayer = 21;
    Box("Floor", {0, kFloor - 0.5f, 0}, {40, 1, 10}, kFloorLayer, true);
    ASSERT_TRUE(NavMesh::Bake());
    GameObject* zombie = Character("Zombie", {-10, kFloor, 0});
    auto* agent = zombie->AddComponent<NavMeshAgent>();
    agent->speed = 3;
    agent->acceleration = 100;
    agent->updateRotation = false;  // keeps the head's track along world x
    GameObject* model = GameObject::Create("Model", zombie->transform());
    GameObject* head = GameObject::Create("Head", model->transform());
    head->SetLayer(kHeadLayer);
    head->AddComponent<SphereCollider>()->SetRadius(0.15f);
    model->AddComponent<Animator>()->SetController(Resources::Load<AnimatorController>("Sway"));
    // A gun held by the animated bone follows it.
    GameObject* gun = GameObject::Create("Gun", head->transform());
    gun->SetLayer(kWeaponLayer);
    gun->transform()->SetLocalPosition({0, 0.4f, 0});
    gun->AddComponent<SphereCollider>()->SetRadius(0.05f);
    ASSERT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({10, kFloor, 0}));

    struct Miss {
        const char* where;
        float got, want;
    };
    std::vector<Miss> misses;
    int checks = 0;
    auto check = [&](const char* where) {
        RaycastHit hit;
        const vec3 body = zombie->transform()->position();
        if (!Physics::Raycast({-30, body.y + 0.9f, 0}, {1, 0, 0}, hit, 100, 1 << kEnemy) ||
            std::abs(hit.point.x - (body.x - 0.4f)) > 2e-3f)
            misses.push_back({where, hit.point.x, body.x - 0.4f});
        const vec3 h = head->transform()->position();
        if (!Physics::Raycast({-30, h.y, h.z}, {1, 0, 0}, hit, 100, 1 << kHeadLayer) ||
            std::abs(hit.point.x - (h.x - 0.15f)) > 2e-3f)
            misses.push_back({where, hit.point.x, h.x - 0.15f});
        if (!Physics::Raycast({-30, h.y + 0.4f, h.z}, {1, 0, 0}, hit, 100, 1 << kWeaponLayer) ||
            std::abs(hit.point.x - (h.x - 0.05f)) > 2e-3f)
            misses.push_back({where, hit.point.x, h.x - 0.05f});
        ++checks;
    };
    Actor* probe = Actor::AddTo(GameObject::Create("Probe"), "probe");
    probe->onUpdate = [&](Actor&) { check("Update"); };
    probe->onLateUpdate = [&](Actor&) { check("LateUpdate"); };

    const float headStart = head->transform()->position().x;
    RunFrames(90);
    EXPECT_GT(zombie->transform()->position().x, -7.f) << "the agent walked";
    EXPECT_GT(head->transform()->position().x - zombie->transform()->position().x, -0.5f + 0.6f)
        << "the head swayed along its track";
    EXPECT_NE(head->transform()->position().x, headStart);
    EXPECT_EQ(checks, 180);
    for (const Miss& m : misses) ADD_FAILURE() << m.where << ": hit at x " << m.got << ", expected " << m.want;
    EXPECT_EQ(ErrorCount(), 0) << Errors();
}

}  // namespace
