// The quality level from memory size, or from the screen width when the size is not reported.
#include <gtest/gtest.h>

#include "core/QualityManager.h"
#include "engine/core/Device.h"
#include "tests/support/GameTest.h"

namespace {

using Rotmarch::QualityManager;

class QualityManagerTest : public testsupport::GameTest {};

// The flag does not follow from the level alone: level 2 comes with isLow true when memory decides
// (600) and false when the width decides (500).
TEST_F(QualityManagerTest, LevelTable) {
    struct Case {
        int memory, width, level;
        bool low;
    };
    // Rows sit on both sides of each limit: 599 and 600, 1199 and 1200 for memory, 499 and 500,
    // 1000 and 1001 for width. Only a memory of -1 lets the width decide.
    const Case cases[] = {
        {0, 1280, 0, true},    {599, 1280, 0, true},  {600, 1280, 2, true}, {1199, 1280, 2, true},
        {1200, 320, 3, false}, {8000, 320, 3, false}, {-1, 499, 0, true},   {-1, 500, 2, false},
        {-1, 1000, 2, false},  {-1, 1001, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "memory " << c.memory << " width " << c.width);
        engine::Device::SetSystemMemorySizeOverride(c.memory);
        engine::Device::SetScreenSize(c.width, 720);
        // Each output starts at a value that the case does not expect, so a component that sets
        // nothing fails.
        engine::Device::SetQualityLevel(5);
        engine::Device::SetNeverSleep(false);
        QualityManager::isLow = !c.low;
        engine::GameObject* obj = engine::GameObject::Create("QualityManager");
        obj->AddComponent<QualityManager>();
        RunFrames(1);
        EXPECT_EQ(engine::Device::qualityLevel(), c.level);
        EXPECT_EQ(QualityManager::isLow, c.low);
        EXPECT_TRUE(engine::Device::neverSleep());
        // Destroyed at once, so the next case's component is not a duplicate of this one.
        engine::DestroyImmediate(obj);
    }
    // The override belongs to the device, not to the object, so it is dropped by hand.
    engine::Device::SetSystemMemorySizeOverride(std::nullopt);
}

TEST_F(QualityManagerTest, OneKeptPerProcess) {
    engine::GameObject::Create("QualityManager")->AddComponent<QualityManager>();
    engine::GameObject::Create("QualityManager")->AddComponent<QualityManager>();
    RunFrames(1);
    EXPECT_EQ(engine::FindObjectsOfType<QualityManager>().size(), 1u);
}

}  // namespace
