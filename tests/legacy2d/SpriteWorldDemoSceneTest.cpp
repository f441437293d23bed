// The sprite world demo scene headless: its sprites made from the list and drawn in four groups,
// moving over driven time, the star riding the turning gear, the creature walking frame by frame,
// and a click picking the top sprite under it.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "legacy2d/Sprite2DAnimated.h"
#include "legacy2d/Sprite2DManager.h"
#include "legacy2d/SpriteMesh.h"
#include "legacy2d/demo/SpriteWorldDemo.h"
#include "tests/support/EngineTest.h"

using engine::Input;
using legacy2d::vec2;

namespace {

class SpriteWorldDemoSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Legacy2DSpriteDemo"));
        RunFrames(2);
        demo = engine::FindObjectOfType<legacy2d::SpriteWorldDemo>();
        ASSERT_NE(demo, nullptr);
    }
    legacy2d::Sprite2D* Sprite(const char* name) const {
        legacy2d::Sprite2D* s = demo->sprite(name);
        EXPECT_NE(s, nullptr) << name;
        return s;
    }
    // Clicks where the sprite will be drawn on the next frame.
    void ClickOn(legacy2d::Sprite2D* s, vec2 offset = {0, 0}) {
        Input::MoveMouse(s->WorldPosition() + s->Velocity() * testsupport::kFrame + offset);
        Input::PressMouseButton(0);
        Input::ReleaseMouseButton(0);
        RunFrames(1);
    }
    legacy2d::SpriteWorldDemo* demo = nullptr;
};

TEST_F(SpriteWorldDemoSceneTest, SpritesMoveRideAndWalk) {
    EXPECT_EQ(ErrorCount(), 0);
    ASSERT_TRUE(demo->hintText);
    EXPECT_EQ(demo->hintText->text, demo->hintMouse);
    legacy2d::SpriteMesh* mesh = demo->manager()->GetSpriteMesh();
    EXPECT_EQ(mesh->sprites().size(), 7u);
    EXPECT_EQ(mesh->mesh()->subMeshCount(), 4) << "backdrop; sheet and bar on layer 1; sheet on layer 2";
    EXPECT_EQ(mesh->mesh()->vertexCount(), 28);

    legacy2d::Sprite2D* ball = Sprite("ball");
    legacy2d::Sprite2D* gear = Sprite("gear");
    legacy2d::Sprite2D* star = Sprite("star");
    auto* walker = dynamic_cast<legacy2d::Sprite2DAnimated*>(Sprite("walker"));
    ASSERT_NE(walker, nullptr);
    const vec2 ballFrom = ball->WorldPosition(), v = ball->Velocity();
    const float turnFrom = gear->WorldRotation();
    const float walkedFrom = walker->AnimationTime();
    RunFrames(30);  // half a second, far from any edge
    EXPECT_NEAR(ball->WorldPosition().x, ballFrom.x + v.x * 0.5f, 0.01f);
    EXPECT_NEAR(ball->WorldPosition().y, ballFrom.y + v.y * 0.5f, 0.01f);
    EXPECT_NEAR(gear->WorldRotation(), turnFrom + gear->AngularVelocity() * 0.5f, 1e-4f);
    EXPECT_EQ(star->WorldPosition(), gear->WorldPosition() + star->Position());
    EXPECT_FLOAT_EQ(star->WorldRotation(), gear->WorldRotation());
    EXPECT_NEAR(walker->AnimationTime(), walkedFrom + 0.5f, 1e-4f);
    // 8 frames a second over four frames: the shown cell follows the time.
    const int frame = int(walker->AnimationTime() * 8) % 4;
    EXPECT_EQ(walker->TextureRect().x, 64.f * float(frame));

    // Free sprites turn back at the edges.
    RunSeconds(12);
    for (const char* name : {"ball", "bar", "crate", "gear"}) {
        const vec2 p = Sprite(name)->WorldPosition();
        EXPECT_TRUE(p.x > -80 && p.x < 1360 && p.y > -80 && p.y < 800) << name << " " << p.x << "," << p.y;
    }
}

TEST_F(SpriteWorldDemoSceneTest, AClickPicksTheTopSpriteUnderIt) {
    legacy2d::Sprite2D* gear = Sprite("gear");
    legacy2d::Sprite2D* star = Sprite("star");
    legacy2d::Sprite2D* ball = Sprite("ball");
    const engine::Color ballColor = ball->GetColor();
    ASSERT_TRUE(demo->pickedText);
    EXPECT_EQ(demo->pickedText->text, demo->pickedNone);

    ClickOn(ball);
    EXPECT_EQ(demo->picked(), "ball");
    EXPECT_EQ(ball->GetColor(), demo->pickTint);
    EXPECT_EQ(demo->pickedText->text, "选中：蓝色圆球");

    ClickOn(star);
    EXPECT_EQ(demo->picked(), "star") << "the mounted sprite, where it rides";
    EXPECT_EQ(ball->GetColor(), ballColor) << "the old pick loses its tint";
    ClickOn(gear);
    EXPECT_EQ(demo->picked(), "gear");
    EXPECT_EQ(demo->pickedText->text, "选中：旋转齿轮");

    // The walker (layer 2) is drawn over the crate (layer 1) where they meet: bring them together.
    legacy2d::Sprite2D* crate = Sprite("crate");
    legacy2d::Sprite2D* walker = Sprite("walker");
    crate->SetVelocity({0, 0});
    walker->SetVelocity({0, 0});
    crate->SetPosition({640, 300});
    walker->SetPosition({660, 300});
    RunFrames(1);
    ClickOn(walker, {-15, 0});
    EXPECT_EQ(demo->picked(), "walker");
    ClickOn(crate, {-40, 0});
    EXPECT_EQ(demo->picked(), "crate");

    // The backdrop is never picked: a click on bare ground picks nothing.
    Input::MoveMouse({1270, 10});
    Input::PressMouseButton(0);
    Input::ReleaseMouseButton(0);
    RunFrames(1);
    EXPECT_EQ(demo->picked(), "");
    EXPECT_EQ(demo->pickedText->text, demo->pickedNone);
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
