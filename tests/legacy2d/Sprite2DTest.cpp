// Sprites of the 2D world: mounting on a parent, velocities, picking by a point, the world
// collision shape and frame animation.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "legacy2d/Sprite2DAnimated.h"
#include "tests/legacy2d/Legacy2DSupport.h"
#include "tests/support/EngineTest.h"

using legacy2d::Rect;
using legacy2d::Sprite2D;
using legacy2d::Sprite2DAnimated;
using legacy2d::vec2;

namespace {

// These tests step sprites by hand and compare where they stand, what a point hits, which
// collision numbers they give and which animation frame they show. A sprite keeps a local place
// and turn, and its drawn quad is placed from these and, where mounting is switched on, from its
// parent. Update moves the local values by the velocities and places the quad again, so a parent
// has to be stepped before its child. Collision data is marked stale by a move and worked out on
// the next read. Animated sprites turn the time they have played into a frame index and show that
// frame's material and texture rectangle.
constexpr float kPi = std::numbers::pi_v<float>;

class Sprite2DTest : public testsupport::EngineTest {};

// The quad's own placement (what is drawn), below the sprite's local properties.
vec2 QuadPosition(const Sprite2D& s) {
    // Sprite2D has a Position() of its own that gives the local place; the cast reaches the one of
    // the base class. For a child at (5, 0) mounted on a parent at (10, 0) they give (5, 0) and
    // (15, 0).
    return static_cast<const legacy2d::Sprite&>(s).Position();
}
float QuadRotation(const Sprite2D& s) {
    return static_cast<const legacy2d::Sprite&>(s).Rotation();
}

TEST_F(Sprite2DTest, MountedSpritesFollowTheirParentsPlaceAndTurn) {
    struct Case {
        const char* name;
        bool mountPosition, mountRotation;
        vec2 world;
        float rotation;
    } cases[] = {
        {"both: the offset is added, not turned", true, true, {15, 0}, 0.75f},
        {"position only", true, false, {15, 0}, 0.25f},
        {"rotation only", false, true, {5, 0}, 0.75f},
        {"neither", false, false, {5, 0}, 0.25f},
    };
    // The two mount flags work independently, hence all four combinations. With both on, the world
    // place is (10 + 5, 0) although the parent is turned by 0.5; turning the offset too would give
    // an x of about 14.4.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite2D parent, child;
        parent.SetPosition({10, 0});
        parent.SetRotation(0.5f);
        child.SetParent(&parent);
        child.SetPosition({5, 0});
        child.SetRotation(0.25f);
        child.SetMountPosition(c.mountPosition);
        child.SetMountRotation(c.mountRotation);
        EXPECT_EQ(child.Position(), vec2(5, 0)) << "the local position stays local";
        EXPECT_NEAR(child.WorldPosition().x, c.world.x, 1e-5f);
        EXPECT_NEAR(child.WorldPosition().y, c.world.y, 1e-5f);
        EXPECT_NEAR(child.WorldRotation(), c.rotation, 1e-5f);
        EXPECT_EQ(QuadPosition(child), child.WorldPosition()) << "the setters placed the quad";

        // The parent moves and turns; the child's quad follows once its owner steps it.
        parent.SetVelocity({4, -2});
        parent.SetAngularVelocity(1);
        // Half a second takes the parent from (10, 0) to (12, -1) and its turn from 0.5 to 1. With
        // the child's own (5, 0) and 0.25 added, that makes (17, -1) and 1.25.
        parent.Update(0.5f);
        // A step of 0 adds no movement but places the child's quad from the parent's new state, so
        // it has to come after the parent's step.
        child.Update(0);
        const vec2 want = c.mountPosition ? vec2(17, -1) : vec2(5, 0);
        EXPECT_NEAR(QuadPosition(child).x, want.x, 1e-5f);
        EXPECT_NEAR(QuadPosition(child).y, want.y, 1e-5f);
        EXPECT_NEAR(QuadRotation(child), c.mountRotation ? 1.25f : 0.25f, 1e-5f);
    }
}

TEST_F(Sprite2DTest, AMountThatWouldLoopIsRefused) {
    Sprite2D a, b, c;
    ASSERT_TRUE(b.SetParent(&a));
    ASSERT_TRUE(c.SetParent(&b));
    EXPECT_FALSE(a.SetParent(&c)) << "a under its own grandchild";
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(a.Parent(), nullptr);
    // Each of the two refused mounts logs one error and leaves the parent as it was, here null.
    EXPECT_EQ(ErrorCount(), 2);
    a.SetMountPosition(true);
    EXPECT_EQ(a.WorldPosition(), vec2(0, 0)) << "still answers: no loop was made";
    // Null is a valid argument: it takes the sprite off its parent and reports success.
    EXPECT_TRUE(c.SetParent(nullptr));
}

TEST_F(Sprite2DTest, VelocitiesIntegrateOverTheSteppedTime) {
    Sprite2D s;
    s.SetSize({20, 10});
    s.SetPosition({100, 50});
    s.SetVelocity({30, -10});
    s.SetAngularVelocity(kPi / 2);
    s.Update(0.25f);
    s.Update(0.75f);
    // The two steps add up to one second: 100 + 30 = 130 and 50 - 10 = 40.
    EXPECT_NEAR(s.Position().x, 130, 1e-4f);
    EXPECT_NEAR(s.Position().y, 40, 1e-4f);
    EXPECT_NEAR(s.Rotation(), kPi / 2, 1e-5f);
    // A quarter turn: the 20 x 10 quad now stands 10 wide and 20 high about (130, 40).
    const auto& v = s.Vertices();
    // The local top-left corner (-10, 5) turned a quarter counter-clockwise is (-5, -10), which
    // added to (130, 40) gives (125, 30).
    EXPECT_NEAR(v[0].x, 125, 1e-3f);
    EXPECT_NEAR(v[0].y, 30, 1e-3f);
    EXPECT_NEAR(v[2].x, 135, 1e-3f);
    EXPECT_NEAR(v[2].y, 50, 1e-3f);
    s.Update(0);
    EXPECT_NEAR(s.Position().x, 130, 1e-4f) << "a step of 0 only refreshes";
}

TEST_F(Sprite2DTest, PickByAPointInTheSpritesOwnTurn) {
    // A 40 x 20 sprite at (100, 50).
    struct Case {
        const char* name;
        float rotation;
        vec2 point;
        bool hit;
    } cases[] = {
        {"centre", 0, {100, 50}, true},
        {"on the right edge", 0, {120, 50}, true},
        {"on the top-left corner", 0, {80, 60}, true},
        {"just above", 0, {100, 60.5f}, false},
        {"just right", 0, {120.5f, 50}, false},
        {"quarter turn: 18 above is inside now", kPi / 2, {100, 68}, true},
        {"quarter turn: 18 right is outside now", kPi / 2, {118, 50}, false},
        {"eighth turn: along the long axis", kPi / 4, {112, 62}, true},
        {"eighth turn: a corner of the unturned box", kPi / 4, {118, 42}, false},
        {"turned: far away is rejected early", kPi / 4, {200, 50}, false},
    };
    // The point is judged in the sprite's own axes, against half sizes of 20 and 10, edges
    // included. (100, 68) is 18 above the centre; turned back a quarter it lies 18 along the long
    // axis, inside. (118, 42) is off by (18, -8); turned back an eighth that is about (7.1,
    // -18.4), beyond the 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite2D s;
        s.SetSize({40, 20});
        s.SetPosition({100, 50});
        s.SetRotation(c.rotation);
        EXPECT_EQ(s.Pick(c.point), c.hit);
    }

    // Turned only by its parent (local rotation 0): picked as it is drawn, turned.
    Sprite2D parent, child;
    parent.SetRotation(kPi / 2);
    child.SetParent(&parent);
    child.SetMountRotation(true);
    child.SetSize({40, 20});
    child.SetPosition({100, 50});
    // The child's own rotation is 0, so these two results depend on the turn taken from the
    // parent.
    EXPECT_TRUE(child.Pick({100, 68}));
    EXPECT_FALSE(child.Pick({118, 50}));
    EXPECT_TRUE(child.PickNoRotation({118, 50})) << "the unturned test ignores every turn";
}

TEST_F(Sprite2DTest, WorldCollisionShapes) {
    using CT = Sprite2D::CollideType;
    struct Case {
        const char* name;
        vec2 position;
        float rotation;
        CT type;
        std::vector<float> local;
        CT worldType;
        std::vector<float> world;
    } cases[] = {
        {"circle in half-size units", {100, 50}, 0, CT::Circle, {0, 0, 1}, CT::Circle, {100, 50, 10}},
        {"circle off centre, turned", {0, 0}, kPi / 2, CT::Circle, {1, 0, 0.5f}, CT::Circle, {0, 10, 5}},
        {"rectangle unturned: 4 numbers",
         {0, 0},
         0,
         CT::Rectangle,
         {-1, -1, 1, 1},
         CT::Rectangle,
         {-20, -10, 20, 10}},
        {"rectangle turned: its 4 corners",
         {0, 0},
         kPi / 2,
         CT::Rectangle,
         {-1, -1, 1, 1},
         CT::Rectangle,
         {20, -10, 20, 10, -20, 10, -20, -10}},
        {"polygon drops a trailing odd number",
         {10, 10},
         0,
         CT::Polygon,
         {0, 0, 1, 0, 0, 1, 7},
         CT::Polygon,
         {10, 10, 30, 10, 10, 20}},
        {"too few numbers: no shape", {0, 0}, 0, CT::Circle, {0, 0}, CT::Null, {}},
        {"none", {0, 0}, 0, CT::Null, {1, 2, 3}, CT::Null, {}},
    };
    // Local numbers are units of the half size, here 20 by 10, and a circle's radius of 1 comes
    // out as 10. Points are turned first and scaled afterwards: the corner (-1, -1) turned a
    // quarter is (1, -1), then (20, -10). Scaling first would give (10, -20) instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite2D s;
        s.SetSize({40, 20});
        s.SetPosition(c.position);
        s.SetRotation(c.rotation);
        s.SetLocalCollideType(c.type);
        s.SetLocalCollidePointers(c.local);
        // A turned rectangle keeps the type Rectangle but holds eight numbers instead of four, so
        // a reader has to look at the count as well as the type.
        EXPECT_EQ(s.GlobalCollideType(), c.worldType);
        const auto& got = s.GlobalCollidePointers();
        // Stops here on a wrong count, since the loop below reads both lists by the same index.
        ASSERT_EQ(got.size(), c.world.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.world[i], 1e-4f) << i;
    }

    // Recalculated on the next read after a move, not before.
    Sprite2D s;
    s.SetSize({40, 20});
    s.SetLocalCollideType(CT::Circle);
    s.SetLocalCollidePointers({0, 0, 1});
    EXPECT_FLOAT_EQ(s.GlobalCollidePointers()[0], 0);
    // The read just above did the calculation and cleared the mark.
    EXPECT_FALSE(s.collideInfoMarked());
    s.SetVelocity({5, 0});
    s.Update(1);
    EXPECT_TRUE(s.collideInfoMarked());
    EXPECT_FLOAT_EQ(s.GlobalCollidePointers()[0], 5);
}

class Sprite2DAnimatedTest : public testsupport::EngineTest {
protected:
    // Frame i shows texture rectangle (16 i, 0, 16, 16).
    Sprite2DAnimated::Animation Frames(int n, int rate, bool loop) {
        Sprite2DAnimated::Animation a;
        for (int i = 0; i < n; ++i) a.Frames.push_back({material, Rect{16.f * float(i), 0, 16, 16}});
        a.FrameRate = rate;
        a.Loop = loop;
        return a;
    }
    // Frames lie 16 pixels apart, so the left edge of the texture rectangle gives the index: 48 is
    // frame 3.
    static int Shown(const Sprite2DAnimated& s) { return int(s.TextureRect().x / 16); }
    // The texture is 64 pixels wide, room for the four frames of the longest animation used here.
    std::shared_ptr<engine::Material> material = l2dtest::MaterialOfSize(64, 16);
};

TEST_F(Sprite2DAnimatedTest, FramesFollowTheTimeAndLoopOrHold) {
    struct Case {
        const char* name;
        bool loop;
        std::vector<std::pair<float, int>> steps;  // step, then the frame shown
    } cases[] = {
        {"looping", true, {{0.05f, 0}, {0.1f, 1}, {0.1f, 2}, {0.1f, 3}, {0.07f, 0}, {0.15f, 1}}},
        {"held on the last frame", false, {{0.15f, 1}, {0.17f, 3}, {0.2f, 3}, {5, 3}}},
        {"a long step wraps by whole turns", true, {{1.25f, 0}, {0.06f, 1}}},
    };
    // The frame is the played time times the rate, cut to a whole number. At 10 frames a second a
    // total of 0.42 s gives 4, which wraps to 0 when looping; without looping 0.52 s gives 5 and
    // is held at 3. The totals stay clear of whole tenths, where float rounding could tip the
    // index either way.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite2DAnimated s;
        s.AddAnimation("walk", Frames(4, 10, c.loop));
        // Starts on the rectangle of frame 3, so that seeing frame 0 proves PlayAnimation set it
        // without waiting for an Update.
        s.SetTextureRect({48, 0, 16, 16});
        s.PlayAnimation("walk");
        EXPECT_EQ(Shown(s), 0) << "the first frame at once";
        EXPECT_EQ(s.Material(), material);
        float t = 0;
        for (const auto& [dt, frame] : c.steps) {
            s.Update(dt);
            t += dt;
            EXPECT_EQ(Shown(s), frame) << "at " << t << " s";
        }
    }
}

TEST_F(Sprite2DAnimatedTest, PlayStopReplaceAndAnAnimationWithoutFrames) {
    Sprite2DAnimated s;
    s.AddAnimation("walk", Frames(4, 10, true));
    s.AddAnimation("empty", Frames(0, 10, true));
    s.PlayAnimation("walk");
    s.Update(0.25f);
    ASSERT_EQ(Shown(s), 2);

    const auto* walk = s.CurrentAnimation();
    s.PlayAnimation("missing");
    EXPECT_EQ(s.CurrentAnimation(), walk);
    // The time ran on across the failed call: 0.25 + 0.1 = 0.35 s is frame 3, where a restart
    // would show frame 1.
    s.Update(0.1f);
    EXPECT_EQ(Shown(s), 3) << "an unknown name changed nothing";

    s.StopAnimation();
    EXPECT_EQ(s.CurrentAnimation(), nullptr);
    s.Update(1);
    EXPECT_EQ(Shown(s), 3) << "the last frame stays";

    // Nothing to show: no frame and no division by a frame count of 0, however long it plays.
    s.PlayAnimation("empty");
    EXPECT_EQ(s.Material(), nullptr) << "drawn as nothing";
    for (float dt : {0.f, 0.1f, 10.f}) s.Update(dt);
    EXPECT_EQ(s.Material(), nullptr);

    // Replacing the playing animation: the next step shows a frame of the new one.
    s.AddAnimation("empty", Frames(2, 10, false));
    s.Update(0.01f);
    EXPECT_EQ(s.Material(), material);
    // Replacing the frames keeps the played time, by now over 10 s, so the new two-frame animation
    // is already held on its last frame. A restart would show frame 0 after 0.01 s.
    EXPECT_EQ(Shown(s), 1);

    // A negative rate would index before the first frame: it stays on frame 0.
    s.AddAnimation("backwards", Frames(3, -10, true));
    s.PlayAnimation("backwards");
    s.Update(0.35f);
    EXPECT_EQ(Shown(s), 0);
}

}  // namespace
