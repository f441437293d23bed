/*
 * Checks raycasts, sphere overlaps, collider bounds and world triangles against small scenes whose
 * distances can be worked out by hand. A test places colliders, mostly through the Box and Ball
 * helpers, and queries straight away: no frame runs in between, so the query itself has to notice
 * moves, layer changes and enabling or disabling since the previous one. A RaycastHit is often
 * reused across calls, so its contents are read only after a call that returned true. Many rays
 * start at the origin and run along +z, which makes the hit distance equal the z of the struck
 * face.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/ObjectTree.h"
#include "engine/core/Resources.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using namespace physicstest;

namespace {

class PhysicsQueryTest : public testsupport::EngineTest {};

TEST_F(PhysicsQueryTest, NearestAndAllHitsHonourTheLayerMask) {
    Box("Near", vec3(0, 0, 5), vec3(1), 9);   // front face at z = 4.5
    Box("Far", vec3(0, 0, 10), vec3(1), 11);  // front face at z = 9.5
    struct Case {
        int mask;
        const char* nearest;  // null: no hit
        float distance;
        std::vector<std::string> all;
    };
    // A collider is considered when the bit of its layer is set in the mask. 0x88a00 has bits 9,
    // 11, 15 and 19 set, so it admits both boxes, while 1 << 15 alone admits neither.
    const Case cases[] = {
        {Physics::AllLayers, "Near", 4.5f, {"Near", "Far"}},
        {1 << 11, "Far", 9.5f, {"Far"}},  // the nearer collider is masked out
        {1 << 9, "Near", 4.5f, {"Near"}},
        {0x88a00, "Near", 4.5f, {"Near", "Far"}},
        {1 << 15, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        const bool got = Physics::Raycast(vec3(0), vec3(0, 0, 1), hit, 100, c.mask);
        // An ASSERT, because a mismatch would leave either a hit that was not filled in or a null
        // name to compare with below.
        ASSERT_EQ(got, c.nearest != nullptr);
        if (got) {
            EXPECT_EQ(hit.gameObject()->name(), c.nearest);
            EXPECT_NEAR(hit.distance, c.distance, 1e-3);
            EXPECT_NEAR(hit.point.z, c.distance, 1e-3);
            EXPECT_NEAR(hit.normal.z, -1, 1e-3);
        }
        std::vector<std::string> names;
        for (const RaycastHit& h : Physics::RaycastAll(vec3(0), vec3(0, 0, 1), 100, c.mask))
            names.push_back(h.gameObject()->name());
        // Comparing whole vectors checks the order as well as the content, so a RaycastAll that
        // returned unsorted hits would fail here.
        EXPECT_EQ(names, c.all) << "every hit, nearest first";
    }
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(vec3(0), vec3(0, 0, 1), hit, 4.4f))
        << "max distance short of the first face";
    EXPECT_FALSE(Physics::Raycast(vec3(0), vec3(0, 0, -1), hit, 100)) << "pointing away";
}

TEST_F(PhysicsQueryTest, RayAtPlayFieldHeightHitsAThinFloorPrecisely) {
    // A 1 cm thick floor whose top is the play field, and a far-away object setting the origin elsewhere.
    Box("Far", vec3(500, 0, 500), vec3(1));
    // The centre lies half the thickness below kFloor: the floor reaches from kFloor - 0.01 up to
    // kFloor, and from -10 to 10 along x and z.
    Box("Floor", vec3(0, kFloor - 0.005f, 0), vec3(20, 0.01f, 20), 15)->SetNavigationStatic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(vec3(3, kFloor + 1, 2), Vec3::down, hit, 50, 1 << 15));
    EXPECT_EQ(hit.gameObject()->name(), "Floor");
    EXPECT_NEAR(hit.point.y, kFloor, 2e-3);
    EXPECT_NEAR(hit.distance, 1, 2e-3);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3);
    // Sideways rays just above and inside the floor's thickness.
    EXPECT_FALSE(Physics::Raycast(vec3(-15, kFloor + 0.004f, 0), Vec3::right, hit, 50));
    // 4 mm below the top is still inside the 1 cm slab. The ray starts at x = -15 and meets the
    // side face at x = -10, hence the distance of 5.
    ASSERT_TRUE(Physics::Raycast(vec3(-15, kFloor - 0.004f, 0), Vec3::right, hit, 50));
    EXPECT_NEAR(hit.distance, 5, 2e-3);
}

TEST_F(PhysicsQueryTest, LayerChangeAppliesToTheNextQuery) {
    GameObject* enemy = Box("E_1", vec3(0, 0, 3), vec3(1), 9);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(vec3(0), vec3(0, 0, 1), hit, 10, 1 << 9));
    // No frame runs after this, so the next query must already see the new layer: the old mask has
    // to miss and the new one has to hit.
    enemy->SetLayer(18);  // dead body
    EXPECT_FALSE(Physics::Raycast(vec3(0), vec3(0, 0, 1), hit, 10, 1 << 9));
    EXPECT_TRUE(Physics::Raycast(vec3(0), vec3(0, 0, 1), hit, 10, 1 << 18));
}

TEST_F(PhysicsQueryTest, MovedAndReactivatedCollidersAreHitWhereTheyAreInTheSameFrame) {
    GameObject* e = Box("E", vec3(0, 0, 5), vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(vec3(0), vec3(0, 0, 1), hit, 20));
    // The box now spans x 9.5 to 10.5, so the ray along x = 0 must miss although it hit a moment
    // ago.
    e->transform()->SetPosition(vec3(10, 0, 5));
    EXPECT_FALSE(Physics::Raycast(vec3(0), vec3(0, 0, 1), hit, 20)) << "not where it was";
    ASSERT_TRUE(Physics::Raycast(vec3(10, 0, 0), vec3(0, 0, 1), hit, 20));
    EXPECT_NEAR(hit.point.x, 10, 1e-4);
    // Moved through its parent.
    GameObject* parent = GameObject::Create("Parent");
    e->transform()->SetParent(parent->transform());
    // The child itself is not touched; its world position follows from the parent. The box goes
    // from z = 5 to z = 7, which puts its front face at 6.5.
    parent->transform()->SetPosition(vec3(0, 0, 2));
    ASSERT_TRUE(Physics::Raycast(vec3(10, 0, 0), vec3(0, 0, 1), hit, 20));
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3);
    // Pooled: deactivated, placed elsewhere, re-activated.
    parent->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(vec3(10, 0, 0), vec3(0, 0, 1), hit, 20));
    // The box keeps its offset of (10, 0, 5) from the parent, so moving the parent to x = -10
    // brings it to (0, 0, 5). The move happens while inactive and must take effect on activation.
    parent->transform()->SetPosition(vec3(-10, 0, 0));
    parent->SetActive(true);
    EXPECT_FALSE(Physics::Raycast(vec3(10, 0, 0), vec3(0, 0, 1), hit, 20));
    EXPECT_TRUE(Physics::Raycast(vec3(0, 0, 0), vec3(0, 0, 1), hit, 20));
    // A disabled collider is not hit.
    e->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(vec3(0, 0, 0), vec3(0, 0, 1), hit, 20));
}

// A query of some layers brings only those up to date; the others must still be where they are
// when a later query asks for them, also in the same frame and after a layer change.
TEST_F(PhysicsQueryTest, QueriesOfSomeLayersNeverSeeOthersStale) {
    GameObject* wall = Box("Wall", vec3(0, 0, 5), vec3(1), 4);
    GameObject* enemy = Box("Enemy", vec3(3, 0, 5), vec3(1), 9);
    RaycastHit hit;
    // Gives the name of the nearest hit, or an empty string for a miss, so that one comparison
    // tells both whether something was hit and what it was.
    auto hits = [&](vec3 from, int mask) {
        return Physics::Raycast(from, vec3(0, 0, 1), hit, 20, mask) ? hit.gameObject()->name() : std::string();
    };
    ASSERT_EQ(hits(vec3(0), 1 << 4), "Wall");
    ASSERT_EQ(hits(vec3(3, 0, 0), 1 << 9), "Enemy");
    // Both move; the wall's layer is asked first, then the enemy's, then everything.
    wall->transform()->SetPosition(vec3(-6, 0, 5));
    enemy->transform()->SetPosition(vec3(8, 0, 5));
    EXPECT_EQ(hits(vec3(-6, 0, 0), 1 << 4), "Wall");
    // The query before this one asked for layer 4 alone. The enemy's move must still be pending
    // after it, not dropped as if everything had been brought up to date.
    EXPECT_EQ(hits(vec3(8, 0, 0), 1 << 9), "Enemy");
    EXPECT_EQ(hits(vec3(3, 0, 0), 1 << 9), "") << "not where it was";
    // Moved again, asked by the wall's layer only, then by a sphere of every layer.
    enemy->transform()->SetPosition(vec3(-12, 0, 5));
    EXPECT_EQ(hits(vec3(-6, 0, 0), 1 << 4), "Wall");
    std::vector<std::string> near;
    for (Collider* c : Physics::OverlapSphere(vec3(-12, 0, 5), 1)) near.push_back(c->gameObject()->name());
    EXPECT_EQ(near, std::vector<std::string>{"Enemy"});
    // Moved, the wall's layer asked, then the enemy put on the wall's layer: found where it is now.
    enemy->transform()->SetPosition(vec3(14, 0, 5));
    EXPECT_EQ(hits(vec3(-6, 0, 0), 1 << 4), "Wall");
    // The move to x = 14 has not been asked about yet when the layer changes. It must survive the
    // switch, or the enemy would turn up on layer 4 at its old place, x = -12, which the last
    // check rules out.
    enemy->SetLayer(4);
    EXPECT_EQ(hits(vec3(14, 0, 0), 1 << 4), "Enemy");
    EXPECT_EQ(hits(vec3(-12, 0, 0), Physics::AllLayers), "");
}

TEST_F(PhysicsQueryTest, ShapesScaleWithTheirObject) {
    GameObject* root = GameObject::Create("Root");
    root->transform()->SetLocalScale(vec3(2));
    GameObject* head = GameObject::Create("Head", root->transform());
    head->AddComponent<SphereCollider>();  // radius 0.5
    head->transform()->SetPosition(vec3(0, 0, 10));
    // With the root's scale of 2 the capsule has radius 1 and height 4. Its centre offset of 1
    // becomes 2, so it stands from y = 0 to y = 4.
    auto* cap = GameObject::Create("Body", root->transform())->AddComponent<CapsuleCollider>();
    cap->transform()->SetPosition(vec3(10, 0, 10));
    cap->SetCenter(vec3(0, 1, 0));  // scaled too: the capsule's middle is 2 m up
    struct Case {
        vec3 origin;
        float distance;  // negative: no hit
    };
    // Off the middle, the ray enters a round surface later. At 0.9 from the centre of a unit
    // sphere half the chord is sqrt(1 - 0.81) = 0.436, so the distance is 10 - 0.436 = 9.564. The
    // capsule's top cap is centred at y = 3, which makes 3.9 the same case.
    const Case cases[] = {
        {vec3(0, 0, 0), 9.f},  // sphere radius 0.5 * 2
        {vec3(0, 0.9f, 0), 9.f + 1.f - std::sqrt(1.f - 0.81f)},
        {vec3(0, 1.1f, 0), -1},
        {vec3(10, 2, 0), 9.f},                                    // capsule radius 1 at its middle
        {vec3(10, 3.9f, 0), 9.f + 1.f - std::sqrt(1.f - 0.81f)},  // top cap: height 4, centre 2 m up
        {vec3(10, -0.2f, 0), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.origin.y);
        RaycastHit hit;
        const bool got = Physics::Raycast(c.origin, vec3(0, 0, 1), hit, 50);
        ASSERT_EQ(got, c.distance >= 0);
        if (got) {
            EXPECT_NEAR(hit.distance, c.distance, 2e-3);
        }
    }
    // Bounds follow the scale and rotation.
    GameObject* box = Box("Rotated", vec3(0, 5, 0), vec3(1, 2, 4));
    box->transform()->SetRotation(Quat::Euler(0, 90, 0));
    // The scale acts along the box's own axes, before the turn: (1, 2, 4) becomes (2, 2, 4) with
    // half sizes (1, 1, 2). The quarter turn about y then swaps x and z, giving extents (2, 1, 1).
    box->transform()->SetLocalScale(vec3(2, 1, 1));
    const AABB b = box->GetComponent<BoxCollider>()->bounds();
    EXPECT_NEAR(b.extents.x, 2, 1e-4);
    EXPECT_NEAR(b.extents.y, 1, 1e-4);
    EXPECT_NEAR(b.extents.z, 1, 1e-4);
    EXPECT_TRUE(b.Intersects(AABB(vec3(3, 5, 0), vec3(2))));  // touching faces count
    EXPECT_FALSE(b.Intersects(AABB(vec3(3.01f, 5, 0), vec3(2))));
    // This is the box's own maximum corner, so points on the boundary count as contained.
    EXPECT_TRUE(b.Contains(vec3(2, 6, 1)));
}

TEST_F(PhysicsQueryTest, OverlapSphereRadiusEdgesAndMask) {
    struct Case {
        float nearFace;  // distance of the box's nearest face from the centre
        int layer;
        int mask;
        bool found;
    };
    const Case cases[] = {
        {4.9f, 9, Physics::AllLayers, true},
        {5.1f, 9, Physics::AllLayers, false},
        {4.9f, 9, 1 << 9, true},
        {4.9f, 9, 1 << 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nearFace);
        // The box is 0.2 wide, so its centre goes 0.1 beyond the wanted face distance. The query
        // radius of 5 then falls just past the face at 4.9 and just short of it at 5.1.
        GameObject* o = Box("Target", vec3(c.nearFace + 0.1f, kFloor, 0), vec3(0.2f), c.layer);
        std::vector<Collider*> found = Physics::OverlapSphere(vec3(0, kFloor, 0), 5, c.mask);
        EXPECT_EQ(std::count(found.begin(), found.end(), o->GetComponent<Collider>()), c.found ? 1 : 0);
        // Removed at once, so that the next case does not find this target as well.
        DestroyImmediate(o);
    }
    // A sphere against a capsule, exact shape rather than its box: the corner of the capsule's
    // bounding box is inside the query sphere, the capsule itself is not.
    GameObject* cap = GameObject::Create("Cap");
    cap->AddComponent<CapsuleCollider>();
    cap->transform()->SetPosition(vec3(0, kFloor, 0));
    // The vertical edge of the bounding box at (0.5, 0.5) is 0.14 away, within the radius of 0.3.
    // The capsule's surface is about 0.35 away, so a test against bounds alone would wrongly
    // report it.
    EXPECT_TRUE(Physics::OverlapSphere(vec3(0.6f, kFloor + 0.6f, 0.6f), 0.3f).empty());
    EXPECT_EQ(Physics::OverlapSphere(vec3(0.6f, kFloor, 0), 0.3f).size(), 1u);
}

TEST_F(PhysicsQueryTest, TriggersAreHitUnlessTheQuerySaysOtherwise) {
    Ball("Zone", vec3(0, 0, 5), 1, true);
    Box("Wall", vec3(0, 0, 10), vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(vec3(0), vec3(0, 0, 1), hit, 20));
    EXPECT_EQ(hit.gameObject()->name(), "Zone");
    ASSERT_TRUE(Physics::Raycast(vec3(0), vec3(0, 0, 1), hit, 20, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    // This changes what a query does when it names no trigger handling, so the same call that
    // found the zone above now passes through it to the wall.
    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast(vec3(0), vec3(0, 0, 1), hit, 20));
    EXPECT_EQ(hit.gameObject()->name(), "Wall");
    EXPECT_TRUE(Physics::OverlapSphere(vec3(0, 0, 5), 0.1f).empty());
}

TEST_F(PhysicsQueryTest, MeshCollidersFromJsonAndTheirErrors) {
    // The ramp rises from y = 0 at z = -1 to y = 2 at z = 1, so it is 1 high in the middle: 10001
    // in the world. Broken has three vertices, which makes index 3 out of range. Post names an
    // axis that does not exist.
    const Json node = Json::parse(R"({
        "name": "Level", "position": [0, 10000, 0],
        "children": [
            {"name": "Ramp", "components": [{"type": "MeshCollider",
                "vertices": [[-1, 0, -1], [1, 0, -1], [1, 2, 1], [-1, 2, 1]],
                "triangles": [0, 2, 1, 0, 3, 2]}]},
            {"name": "Ground", "position": [0, -1, 0], "scale": [2, 1, 2],
             "components": [{"type": "MeshCollider", "mesh": "Plane"}]},
            {"name": "Broken", "position": [50, 0, 0], "components": [{"type": "MeshCollider",
                "vertices": [[0, 0, 0], [1, 0, 0], [0, 0, 1]], "triangles": [0, 1, 3]}]},
            {"name": "Post", "position": [-50, 0, 0], "components": [{"type": "CapsuleCollider",
                "radius": 0.5, "height": 4, "direction": 5}]}
        ]})");
    LoadContext ctx;
    ctx.file = "inline";
    GameObject* tree = detail::BuildObjectTree(node, ctx, true);
    ASSERT_NE(tree, nullptr);
    detail::ResolveDeferred(ctx);
    ASSERT_NE(Instantiate(tree), nullptr);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(vec3(0, 10005, 0), Vec3::down, hit, 10));
    EXPECT_EQ(hit.gameObject()->name(), "Ramp");
    EXPECT_NEAR(hit.point.y, 10001, 1e-3);
    EXPECT_GT(hit.normal.y, 0.7f);
    // This point is outside the ramp but inside the plane, which reaches 10 m from its middle once
    // its 10 m are doubled. It lies at y = 9999, 6 below the ray's start.
    ASSERT_TRUE(Physics::Raycast(vec3(8, 10005, 8), Vec3::down, hit, 10)) << "the plane scaled to 20 m";
    EXPECT_EQ(hit.gameObject()->name(), "Ground");
    EXPECT_NEAR(hit.distance, 6, 1e-3);
    // The point lies within the broken triangle's outline, so a miss shows that no collision shape
    // came of the refused mesh.
    EXPECT_FALSE(Physics::Raycast(vec3(50.2f, 10005, 0.2f), Vec3::down, hit, 10));
    EXPECT_TRUE(LogContains("Level/Broken")) << "the error names the object";
    EXPECT_TRUE(LogContains("triangle index 3"));
    EXPECT_TRUE(LogContains("Level/Post")) << "a bad capsule axis is reported";
    ASSERT_TRUE(Physics::Raycast(vec3(-50, 10005, 0), Vec3::down, hit, 10)) << "and stands upright";
    EXPECT_NEAR(hit.point.y, 10002, 1e-3);
}

TEST_F(PhysicsQueryTest, WorldTrianglesForTheNavigationBake) {
    GameObject* box = Box("Block", vec3(10, kFloor + 1, 0), vec3(2, 2, 2));
    box->SetNavigationStatic(true);
    GameObject* ball = Ball("Ball", vec3(0, kFloor, 5), 1);
    auto* cap = GameObject::Create("Cap")->AddComponent<CapsuleCollider>();
    cap->transform()->SetPosition(vec3(-5, kFloor, 0));
    Box("Off", vec3(0), vec3(1))->GetComponent<BoxCollider>()->SetEnabled(false);

    const auto& all = Physics::AllColliders();
    EXPECT_EQ(all.size(), 3u) << "the disabled collider is not listed";
    for (Collider* c :
         {static_cast<Collider*>(box->GetComponent<BoxCollider>()),
          static_cast<Collider*>(ball->GetComponent<SphereCollider>()), static_cast<Collider*>(cap)}) {
        SCOPED_TRACE(c->gameObject()->name());
        EXPECT_EQ(std::count(all.begin(), all.end(), c), 1);
        // One vertex and one triangle stand in the lists beforehand. Appended indices must be
        // shifted by the vertices already there, so a triangle whose first index is 0 would point
        // at this foreign vertex.
        std::vector<vec3> v{vec3(0)};  // appended after what is already there
        std::vector<int> idx{0, 0, 0};
        c->AppendWorldTriangles(v, idx);
        ASSERT_GT(idx.size(), 3u);
        ASSERT_EQ(idx.size() % 3, 0u);
        AABB b = c->bounds();
        // A little slack, so that rounding in the generated vertices does not put them outside
        // their own bounds.
        b.Expand(1e-3f);
        const vec3 centre = b.center;
        int up = 0;
        for (size_t i = 3; i < idx.size(); i += 3) {
            ASSERT_GE(idx[i], 1);
            const vec3 p0 = v[idx[i]], p1 = v[idx[i + 1]], p2 = v[idx[i + 2]];
            EXPECT_TRUE(b.Contains(p0) && b.Contains(p1) && b.Contains(p2));
            const vec3 n = glm::cross(p1 - p0, p2 - p0);
            // For a convex shape the way from its centre to a triangle points outward, so a
            // positive dot product with the cross product of the edges proves the winding.
            EXPECT_GT(glm::dot(n, (p0 + p1 + p2) / 3.f - centre), 0) << "wound outward";
            if (glm::normalize(n).y > 0.9f) ++up;
        }
        EXPECT_GT(up, 0) << "a walkable top";
    }
    std::vector<vec3> v;
    std::vector<int> idx;
    box->GetComponent<BoxCollider>()->AppendWorldTriangles(v, idx);
    EXPECT_EQ(idx.size(), 36u) << "a box is exact: 12 triangles";
    // The block is 2 high around kFloor + 1, so its vertices sit exactly 1 above or below that
    // height.
    for (const vec3& p : v) EXPECT_NEAR(std::fabs(p.y - (kFloor + 1)), 1, 1e-3);
}

}  // namespace
