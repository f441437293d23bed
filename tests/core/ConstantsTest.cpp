/*
 * Pins constants by value so that a change to one of them shows up as a failed test. The gun test
 * checks a hand-written list of index and name pairs against the shared table in both directions,
 * index to name and name to index. The mask test compares each ray mask with a literal number.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "core/GunIndex.h"
#include "core/GunName.h"
#include "core/PhysicsLayer.h"

using namespace Rotmarch;

namespace {

// The model index of every gun, its name constant and the shared name table agree.
TEST(ConstantsTest, GunIndexMatchesTheNameTable) {
    const std::pair<int, std::string_view> guns[] = {
        {GunIndex::DBF, GunName::DBF},
        {GunIndex::DesertEagle, GunName::DesertEagle},
        {GunIndex::M9, GunName::M9},
        {GunIndex::M629, GunName::M629},
        {GunIndex::M1911, GunName::M1911},
        {GunIndex::P99, GunName::P99},
        {GunIndex::CAKRA, GunName::CAKRA},
        {GunIndex::FNSLP, GunName::FNSLP},
        {GunIndex::KelTecKSG, GunName::KelTecKSG},
        {GunIndex::SPAS12, GunName::SPAS12},
        {GunIndex::UTS15, GunName::UTS15},
        {GunIndex::XMAS1300, GunName::XMAS1300},
        {GunIndex::AK47, GunName::AK47},
        {GunIndex::AUG, GunName::AUG},
        {GunIndex::FAMAS, GunName::FAMAS},
        {GunIndex::G36, GunName::G36},
        {GunIndex::GHOST, GunName::GHOST},
        {GunIndex::HK416, GunName::HK416},
        {GunIndex::M4, GunName::M4},
        {GunIndex::M60, GunName::M60},
        {GunIndex::M249, GunName::M249},
        {GunIndex::MP5, GunName::MP5},
        {GunIndex::UMP45, GunName::UMP45},
    };
    // The size is checked first, so a gun added to COUNT but not to this list stops the test here.
    ASSERT_EQ(std::size(guns), static_cast<size_t>(GunIndex::COUNT));
    for (const auto& [index, name] : guns) {
        EXPECT_EQ(GunIndex::GUNS[index].name, name) << index;
        EXPECT_EQ(GunIndex::IndexOf(name), index) << name;
    }
    // A literal index and name, because the loop alone would pass if both constants moved
    // together.
    EXPECT_EQ(GunIndex::GUNS[9].name, "SPAS12");
    EXPECT_EQ(GunIndex::IndexOf("PGM"), -1);
    // The lookup is case-sensitive, and a miss gives -1.
    EXPECT_EQ(GunIndex::IndexOf("m1911"), -1);
}

TEST(ConstantsTest, RayMasksHoldTheirLayers) {
    // For example 0x8800 is bits 11 and 15, and 0x88800 adds bit 19 to them.
    const std::pair<int, int> masks[] = {
        {PhysicsLayer::AIM_MASK, 0x88a00},
        {PhysicsLayer::RETICLE_MASK, 0x8a00},
        {PhysicsLayer::WALL_FLOOR_MASK, 0x8800},
        {PhysicsLayer::WALL_FLOOR_WOODBOX_MASK, 0x88800},
        {PhysicsLayer::FLOOR_MASK, 0x8000},
        {PhysicsLayer::THROW_SIGHT_MASK, 0x12900},
        {PhysicsLayer::WAYPOINT_SIGHT_MASK, 0x18800},
    };
    for (const auto& [mask, expected] : masks) EXPECT_EQ(mask, expected) << std::hex << expected;
}

}  // namespace
