// The property bag's typed reads (numbers in text always with a point) and the damped oscillation.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "legacy2d/DampedVibration.h"
#include "legacy2d/DebugInfo.h"
#include "legacy2d/PropUtils.h"
#include "tests/support/EngineTest.h"

using legacy2d::DampedVibration;
using legacy2d::PropUtils;

namespace {

// The first part stores values of several types in a property bag and reads them back through
// typed getters. Text is parsed on reading, while a stored value of another type is refused with
// an exception, except that GetString also turns numbers and scene objects into text. Absent and
// null entries give the caller's default or an empty value. The second part checks the damped
// oscillation against its closed formula and feeds each computed zero time back into the distance.
TEST(PropUtilsTest, TypedReadsOfStoredValuesAndText) {
    PropUtils p;
    p.SetProp("n", std::string("12"));
    p.SetProp("f", std::string(" 2.5\r"));
    p.SetProp("l", std::string("-9000000000"));
    p.SetProp("b", std::string("tRuE"));
    p.SetProp("i", 3);
    p.SetProp("x", 1.25f);
    p.SetProp("null", std::any());
    p.SetProp("v3", engine::vec3(1, 2, 3));
    EXPECT_EQ(p.GetInt("n", -1), 12);
    EXPECT_EQ(p.GetInt("absent", -1), -1);
    EXPECT_EQ(p.GetInt("null", -1), -1);
    EXPECT_EQ(p.GetInt("i", -1), 3);
    EXPECT_FLOAT_EQ(p.GetFloat("f", 0), 2.5f);
    EXPECT_FLOAT_EQ(p.GetFloat("x", 0), 1.25f);
    EXPECT_EQ(p.GetLong("l", 0), -9000000000LL);
    EXPECT_TRUE(p.GetBool("b"));
    EXPECT_FALSE(p.GetBool("absent"));
    EXPECT_EQ(p.GetString("i"), "3");
    EXPECT_EQ(p.GetString("x"), "1.25");
    EXPECT_EQ(p.GetString("null"), "");
    EXPECT_EQ(p.GetV3("v3"), engine::vec3(1, 2, 3));
    EXPECT_EQ(p.GetV2("absent"), engine::vec2(0));

    EXPECT_THROW(p.GetInt("x", 0), std::bad_any_cast) << "a float is not an int";
    EXPECT_THROW(p.GetFloat("i", 0), std::bad_any_cast);
    EXPECT_THROW(p.GetBool("n"), std::invalid_argument);
    // The text " 2.5\r" passes as a float, with its blanks ignored, but the point makes it invalid
    // as an int.
    EXPECT_THROW(p.GetInt("f", 0), std::invalid_argument);
    p.SetProp("comma", std::string("0,75"));
    EXPECT_THROW(p.GetFloat("comma", 0), std::invalid_argument) << "always a point, never the locale's comma";
    p.RemoveProp("comma");

    p.SetProp("i", 4);
    EXPECT_EQ(p.GetInt("i", 0), 4) << "replaced";
    p.RemoveProps(nullptr);
    // A null list removes nothing. The eight are n, f, l, b, i, x, null and v3: the null entry
    // counts, and reading "absent" did not create one.
    EXPECT_EQ(p.Count(), 8u);
    const std::vector<std::string> keys{"i", "n", "absent"};
    p.RemoveProps(&keys);
    EXPECT_FALSE(p.Has("i"));
    EXPECT_EQ(p.Count(), 6u);
    p.Clear();
    EXPECT_EQ(p.Count(), 0u);
}

class PropObjectTest : public testsupport::EngineTest {};

TEST_F(PropObjectTest, SceneObjectsReadAsNullOnceDestroyed) {
    PropUtils p;
    engine::GameObject* o = engine::GameObject::Create("Kept");
    p.SetProp("o", o);
    p.SetProp("n", 1);
    EXPECT_EQ(p.GetGameObject("o"), o);
    EXPECT_EQ(p.GetGameObject("n"), nullptr);
    EXPECT_EQ(p.GetString("o"), "Kept");
    engine::DestroyImmediate(o);
    // The entry outlives its object: the read gives null, yet the key is still there until it is
    // removed.
    EXPECT_EQ(p.GetGameObject("o"), nullptr);
    EXPECT_TRUE(p.Has("o"));

    EXPECT_TRUE(legacy2d::DebugInfo::Enable);
    engine::GameObject* dbg = engine::GameObject::Create("Debug");
    EXPECT_NE(dbg->AddComponent("DebugInfo"), nullptr) << "registered by name";
    RunFrames(1);
}

TEST(DampedVibrationTest, DistanceAndZeroCrossings) {
    constexpr float kPi = 3.1415927f;
    DampedVibration v;
    // The order is amplitude, damping, angular frequency and phase, for amplitude * exp(-damping *
    // t) * cos(omega * t + alpha).
    v.SetParameter(2, 0.5f, kPi, 0.3f);
    EXPECT_FLOAT_EQ(v.CalculateDistance(0), 2 * std::cos(0.3f));
    EXPECT_NEAR(v.CalculateDistance(1), 2 * std::exp(-0.5f) * std::cos(kPi + 0.3f), 1e-5f);

    struct Case {
        float omega, alpha;
        int n;
        float zero;
    };
    // For a positive omega the n-th zero is ((n - 0.5) * pi - alpha) / omega, with n counted from
    // 1: omega pi, alpha 0 and n 3 give 2.5. A phase of pi / 2 starts on a zero, so time 0 counts
    // as the first. A negative omega still gives times that run forward.
    const Case cases[] = {
        {kPi, 0, 1, 0.5f},    {kPi, 0, 3, 2.5f},
        {kPi, kPi / 2, 1, 0}, {2 * kPi, 0.2f, 2, (1.5f * kPi - 0.2f) / (2 * kPi)},
        {-kPi, 0, 1, 0.5f},   {-kPi, 0, 2, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "omega " << c.omega << " alpha " << c.alpha << " n " << c.n);
        v.SetParameter(1, 0, c.omega, c.alpha);
        const float t = v.CalculateZeroTime(c.n);
        EXPECT_NEAR(t, c.zero, 1e-5f);
        EXPECT_NEAR(v.CalculateDistance(t), 0, 1e-5f) << "a real zero of the oscillation";
    }
    v.SetParameter(1, 0, 0, 0.3f);
    EXPECT_TRUE(std::isinf(v.CalculateZeroTime(1))) << "omega 0 never crosses zero";
}

}  // namespace
