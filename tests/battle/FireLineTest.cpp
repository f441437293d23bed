// The pooled tracer: it flies from where it was taken toward its end point in steps of at least
// 0.03 s and goes back to its pool (is deactivated) within 1 unit of the end.
#include <gtest/gtest.h>

#include "battle/FireLineScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/GameTest.h"

namespace firelinetest {
namespace {

using engine::vec3;
using Rotmarch::FireLineScript;

class FireLineTest : public testsupport::GameTest {
protected:
    FireLineScript* Tracer(float speed) {
        engine::GameObject* obj = engine::GameObject::Create("fireline");
        auto* line = obj->AddComponent<FireLineScript>();
        line->beginPos = vec3(0.f);
        line->endPos = vec3(0.f, 0.f, 10.f);
        line->speed = speed;
        return line;
    }
};

TEST_F(FireLineTest, FliesTowardItsEndInStepsAndStopsThere) {
    FireLineScript* line = Tracer(50.f);
    engine::Transform* t = line->transform();
    RunFrames(1, 0.02f);  // below one step: it waits
    EXPECT_EQ(t->position(), vec3(0.f));
    RunFrames(1, 0.02f);  // 0.04 s gathered: one step of 50 x 0.04
    EXPECT_NEAR(t->position().z, 2.f, 1e-4f);
    EXPECT_NEAR(t->position().x, 0.f, 1e-6f);
    EXPECT_EQ(line->deltaTime, 0.f);
    RunFrames(20, 0.04f);
    EXPECT_FALSE(line->gameObject()->activeSelf());
    EXPECT_GT(t->position().z, 9.f);
}

TEST_F(FireLineTest, ATracerWithoutSpeedStaysWhereItWasTaken) {
    FireLineScript* line = Tracer(0.f);
    line->transform()->SetPosition(vec3(1.f, 2.f, 3.f));
    RunFrames(30, 0.04f);
    EXPECT_EQ(line->transform()->position(), vec3(1.f, 2.f, 3.f));
    EXPECT_TRUE(line->gameObject()->activeSelf());
}

}  // namespace
}  // namespace firelinetest
