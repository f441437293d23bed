// The real controls on the real player in the test level: moving relative to the view, and the
// developer keys that only --debug-keys makes live.
#include <gtest/gtest.h>

#include "battle/BaseCameraScript.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "tests/support/PlayerSupport.h"

namespace {

using engine::Input;

class InputBattleTest : public testsupport::PlayerBattleTest {
protected:
    // Overrides and key states live in the static Input class, not in the fixture, so they would
    // leak into the next test if they were not cleared here.
    void TearDown() override {
        for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y"})
            Input::ClearAxisOverride(axis);
        Input::ResetState();
        PlayerBattleTest::TearDown();
    }
};

class DebugKeysBattleTest : public InputBattleTest {
protected:
    void Configure(engine::EngineOptions& options) override { options.debugKeys = true; }
};

TEST_F(InputBattleTest, KeysMoveAlongTheViewsFacing) {
    StartBattle({});
    engine::Transform* body = player->GetTransform();
    RunFrames(10);
    const struct {
        float yaw;
        glm::vec3 way;
    } cases[] = {{0.f, {0, 0, 1}}, {90.f, {1, 0, 0}}, {180.f, {0, 0, -1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yaw);
        scene->GetCamera()->angelH = c.yaw;
        // Forward input is released while the view turns, so the measured walk starts only after
        // the character has swung round.
        Input::ClearAxisOverride("Vertical");
        RunFrames(40);  // the view and the character swing round
        const glm::vec3 from = body->position();
        Input::SetAxisOverride("Vertical", 1.f);
        RunFrames(30);
        glm::vec3 step = body->position() - from;
        step.y = 0.f;
        // Also guards the next line: normalizing a zero step would give no usable direction. A dot
        // product above 0.95 allows about 18 degrees off the expected way.
        ASSERT_GT(glm::length(step), 0.2f);
        EXPECT_GT(glm::dot(glm::normalize(step), c.way), 0.95f);
        EXPECT_TRUE(player->IsRunning());
    }
    Input::ClearAxisOverride("Vertical");
    RunFrames(5);
    EXPECT_FALSE(player->IsRunning());
}

TEST_F(InputBattleTest, DebugKeysAreDeadWithoutTheOption) {
    StartBattle({});
    auto& state = Rotmarch::GameApp::GetInstance().GetGameState();
    const int level = state.LevelNum;
    // The kill key is held over several frames and the level key tapped, so neither form of press
    // may have an effect.
    Input::PressKey('k');
    Input::TapKey('n');
    RunFrames(5);
    Input::ReleaseKey('k');
    EXPECT_FLOAT_EQ(player->GetHp(), player->GetMaxHp());
    EXPECT_EQ(state.LevelNum, level);
}

TEST_F(DebugKeysBattleTest, KillHealAndNextLevelWithTheOption) {
    StartBattle({});
    auto& state = Rotmarch::GameApp::GetInstance().GetGameState();
    const int level = state.LevelNum;
    Input::TapKey('n');
    RunFrames(3);
    EXPECT_EQ(state.LevelNum, level + 1);
    EXPECT_TRUE(LogContains(engine::Str("LevelNum ", level + 1)));
    // The player must be hurt first, or full health after the heal key would show nothing. The
    // kill key comes last because the steps before it need a living player.
    player->OnHit(30.f);
    ASSERT_LT(player->GetHp(), player->GetMaxHp());
    Input::TapKey('h');
    RunFrames(3);
    EXPECT_FLOAT_EQ(player->GetHp(), player->GetMaxHp());
    Input::TapKey('k');
    RunFrames(3);
    EXPECT_FLOAT_EQ(player->GetHp(), 0.f);
}

}  // namespace
