/*
 * Checks that Device reports the configured screen size, keeps what is set during a run, and drops
 * it all when the engine restarts.
 */
#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "tests/engine/services/ServicesFixture.h"

using namespace engine;

namespace {

class DeviceTest : public servicestest::ServicesTest {
protected:
    void Configure(EngineOptions& o) override {
        o.width = 960;
        o.height = 540;
    }
};

TEST_F(DeviceTest, ValuesAndTheirResetAtShutdown) {
    EXPECT_EQ(Device::screenWidth(), 960);
    EXPECT_EQ(Device::screenHeight(), 540);
    EXPECT_GT(Device::systemMemorySize(), 0);  // /proc/meminfo
    Device::SetSystemMemorySizeOverride(-1);
    EXPECT_EQ(Device::systemMemorySize(), -1);
    Device::SetQualityLevel(3);
    EXPECT_EQ(Device::qualityLevel(), 3);
    // Levels outside 0 to kQualityLevelCount - 1 are pulled to the nearer end instead of being
    // refused.
    Device::SetQualityLevel(99);
    EXPECT_EQ(Device::qualityLevel(), Device::kQualityLevelCount - 1);
    Device::SetQualityLevel(-1);
    EXPECT_EQ(Device::qualityLevel(), 0);

    std::vector<bool> applied;
    // Setting the handler calls it at once with the current state, false. Of the two equal
    // SetNeverSleep calls only the first reaches it, hence two entries.
    Device::SetNeverSleepHandler([&](bool on) { applied.push_back(on); });
    Device::SetNeverSleep(true);
    Device::SetNeverSleep(true);
    EXPECT_TRUE(Device::neverSleep());
    EXPECT_EQ(applied, (std::vector<bool>{false, true}));

    // A level other than 0, so that the reset shows.
    Device::SetQualityLevel(2);
    Restart();
    EXPECT_GT(Device::systemMemorySize(), 0);
    EXPECT_FALSE(Device::neverSleep());
    EXPECT_EQ(Device::qualityLevel(), 0);
    EXPECT_EQ(applied.size(), 2u);  // the handler went with the old run
}

}  // namespace
