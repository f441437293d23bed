// The minimap markers: one per icon of its current kind, one metre below its object and turned
// like it, remade when the kind changes, gone with the icon, and each pointed from the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/MiniMapSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "tests/support/GameTest.h"
#include "tests/support/LevelSupport.h"

namespace {

using namespace Rotmarch;

// Each test puts icons in a scene with one configured MiniMapSystem, lets frames run, and reads
// back the marker, its pose or the direction stored on the icon. SetUp has to fill the template
// table first, because the markers are made from it. Icon() runs one frame before it returns, so
// the marker can be read at once. After a later move, turn or change of player, the tests run
// another frame before they look.
class MiniMapTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        system = testsupport::AddConfigured<MiniMapSystem>("MiniMapSystem", [](MiniMapSystem& s) {
            // The order matters: templates are stored by position, so index 1 loads
            // minimap/MiniMap_Enemy. The loop bound comes from the system, so there must be a name
            // here for every index below kIconCount.
            const char* kinds[] = {"Role", "Enemy", "NPC_Mission", "NPC_Mission_Complete", "MissionTarget"};
            for (int i = 0; i < MiniMapSystem::kIconCount; ++i)
                s.iconTemplates[static_cast<size_t>(i)] =
                    engine::Resources::LoadTemplate(std::string("minimap/MiniMap_") + kinds[i]);
        });
        ASSERT_EQ(MiniMapSystem::GetInstances(), system);
        // A fatal failure in SetUp keeps the test body from running, so a template that did not
        // load is reported here and not later as a missing marker.
        for (const auto& t : system->iconTemplates) ASSERT_TRUE(t);
    }
    MiniMapIcon* Icon(const std::string& name, std::vector<IconType> kinds, engine::vec3 pos) {
        MiniMapIcon* icon = testsupport::AddConfigured<MiniMapIcon>(name, [&](MiniMapIcon& i) {
            i.iconTypes = kinds;
            i.transform()->SetPosition(pos);
        });
        RunFrames(1);  // it starts
        return icon;
    }
    // The marker's template name (a copy may carry a suffix).
    static std::string MarkerName(const MiniMapIcon* icon) {
        // No marker gives an empty name, so a comparison fails with a readable message and nothing
        // null is dereferenced.
        if (!icon->icon) return "";
        const std::string n = icon->icon->name();
        // Without a bracket, find returns npos and substr keeps the whole name; a name like
        // "MiniMap_Enemy(1)" is cut to "MiniMap_Enemy".
        return n.substr(0, n.find('('));
    }
    MiniMapSystem* system = nullptr;
};

TEST_F(MiniMapTest, MarkerOfTheLastKindFollowsOneMetreBelow) {
    MiniMapIcon* icon = Icon("Zombie", {IconType::Enemy, IconType::MissionTarget}, {3, 5, 7});
    EXPECT_EQ(MarkerName(icon), "MiniMap_MissionTarget");
    EXPECT_EQ(icon->icon->transform()->parent(), nullptr) << "markers sit at the top of the scene";
    icon->transform()->SetPosition({10, 2, -4});
    icon->transform()->SetRotation(engine::Quat::Euler(0, 90, 0));
    RunFrames(1);
    const engine::vec3 p = icon->icon->transform()->position();
    EXPECT_NEAR(glm::distance(p, engine::vec3(10, 1, -4)), 0.f, 1e-4f);
    // A quarter turn about y takes the forward axis from +z to +x, so a dot product of 1 means the
    // marker turned with its object.
    EXPECT_NEAR(glm::dot(icon->icon->transform()->forward(), engine::vec3(1, 0, 0)), 1.f, 1e-4f);

    // The old marker is held in a Ref because icon->icon already names the new one after
    // RemoveIconType; the Ref tests false once its object is gone.
    engine::Ref<engine::GameObject> old = icon->icon;
    icon->RemoveIconType();
    EXPECT_EQ(MarkerName(icon), "MiniMap_Enemy");
    RunFrames(1);
    EXPECT_FALSE(old) << "the previous marker is removed";
    icon->SetIconType(IconType::NPC_Mission);
    EXPECT_EQ(MarkerName(icon), "MiniMap_NPC_Mission");

    engine::Ref<engine::GameObject> marker = icon->icon;
    engine::Destroy(icon->gameObject());
    RunFrames(2);
    EXPECT_FALSE(marker) << "a destroyed icon takes its marker along";
    EXPECT_TRUE(system->icons.empty());
}

TEST_F(MiniMapTest, AnIconWithoutKindsShowsNothing) {
    MiniMapIcon* icon = Icon("Crate", {}, {0, 0, 0});
    EXPECT_TRUE(LogContains("Crate没有设置图标类型"));
    EXPECT_FALSE(icon->icon);
}

TEST_F(MiniMapTest, DirectionsPointFromThePlayer) {
    MiniMapIcon* target = Icon("Target", {IconType::MissionTarget}, {4, 0, 9});
    MiniMapIcon* self = Icon("Self", {IconType::Role}, {1, 0, 1});
    RunFrames(1);
    EXPECT_EQ(target->dir, engine::vec3(0.f)) << "without a player nothing is pointed";
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->transform()->SetPosition({1, 0, 1});
    system->PlayerTrans = player->transform();
    RunFrames(1);
    // The direction is target minus player and is not normalised: (4,0,9) - (1,0,1) = (3,0,8).
    EXPECT_EQ(target->dir, engine::vec3(3, 0, 8));
    EXPECT_EQ(self->dir, engine::vec3(0.f)) << "the player's own marker points nowhere";
    engine::Destroy(player);
    RunFrames(2);
    // Measured from the player's old place, this move would give (-1,0,-1), so an unchanged
    // (3,0,8) shows that nothing was recomputed.
    target->transform()->SetPosition({0, 0, 0});
    RunFrames(1);
    EXPECT_EQ(target->dir, engine::vec3(3, 0, 8)) << "a player gone keeps the last direction";
}

}  // namespace
