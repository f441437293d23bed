#pragma once
// Small configurations written inline and a progress model built from them, for the progress,
// save-file and weapon tests. The record tables are tiny test assets, so a start-up logs no error
// of its own and the tests can count errors exactly.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/SaveFile.h"
#include "engine/core/BinaryIO.h"
#include "engine/core/Files.h"
#include "engine/core/Str.h"
#include "tests/support/EngineTest.h"

namespace progresstest {

// One upgrade track as the configuration writes it.
struct Track {
    float base = 0, upFactor = 0, basePrice = 0, upPriceFactor = 0, maxLevel = 0;
};

struct Gun {
    std::string name;
    std::string type = "HandGun";
    int startEquip = 0;
    Track damage{10, 0.1f, 100, 0.5f, 5};
    Track frequency{1, 0.1f, 100, 0.5f, 3};
    Track accuracy{10, 0.1f, 100, 0.5f, 5};
    Track reload{2, 0.1f, 100, 0.5f, 3};
    Track charger{30, 5, 100, 0.5f, 4};
    float range = 20;
    int initBullet = 12;
};

inline std::string TrackXml(const char* element, const Track& t) {
    return engine::Str("    <", element, " base=\"", t.base, "\" upFactor=\"", t.upFactor, "\" basePrice=\"",
                       t.basePrice, "\" upPriceFactor=\"", t.upPriceFactor, "\" maxLevel=\"", t.maxLevel,
                       "\"/>\n");
}

// A configuration with the 30 story levels and the given guns, in order.
inline std::string ConfigXml(const std::vector<Gun>& guns, int startMoney = 0, int startDiamond = 0) {
    std::string xml = engine::Str("<Config>\n  <Global startMoney=\"", startMoney, "\" startDiamond=\"",
                                  startDiamond, "\"/>\n");
    for (int id = 1; id <= 30; ++id)
        xml += engine::Str("  <LevelCfg id=\"", id, "\" reward=\"", id * 10, "\"/>\n");
    for (const Gun& g : guns) {
        xml += engine::Str("  <Weapon name=\"", g.name, "\" type=\"", g.type, "\" startEquip=\"",
                           g.startEquip, "\" range=\"", g.range, "\" initBullet=\"", g.initBullet,
                           "\" moveSpeedDrag=\"0.5\">\n");
        xml += TrackXml("Damage", g.damage) + TrackXml("Frequency", g.frequency) +
               TrackXml("Accuracy", g.accuracy) + TrackXml("Reload", g.reload) +
               TrackXml("Charger", g.charger);
        xml += "  </Weapon>\n";
    }
    return xml + "</Config>\n";
}

inline std::vector<Gun> TwoStartingGuns() {
    return {{"M1911", "HandGun", 2}, {"AK47", "Rifle", 0}};
}

// Hand encoding of the little-endian fields, to spell out expected files independently of the
// writer under test.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& Int(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& Bool(bool v) {
        b.push_back(v ? 1 : 0);
        return *this;
    }
    Bytes& Double(double v) {
        uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
        return *this;
    }
    // Names shorter than 128 bytes: a one-byte length.
    Bytes& ShortString(const std::string& s) {
        b.push_back(static_cast<uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
};

class ProgressTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteTestAsset("config/ArenaRewardInfo.xml",
                       "<Root><R lv=\"1\" cash=\"10\" dia=\"1\" gunName=\"null\"/></Root>");
        WriteTestAsset("config/ArenaRewardInGame.xml",
                       "<Root><R lv=\"0\" cash=\"5\" dia=\"1;2\" probability=\"50;100\"/></Root>");
        WriteTestAsset("config/RankData.xml",
                       "<Root><R score=\"100\" name=\"a\"/><R score=\"200\" name=\"b\"/></Root>");
        UseTestAssets();
    }

    // A configuration read from text; a failed read fails the test.
    std::unique_ptr<Rotmarch::GameConfig> Config(const std::string& xml) {
        auto config = std::make_unique<Rotmarch::GameConfig>();
        EXPECT_TRUE(config->LoadFromText(xml, "test-config.xml")) << config->loadError();
        return config;
    }

    // Init and the level table, as the application object's start-up does.
    std::unique_ptr<Rotmarch::GameState> State(Rotmarch::GameConfig& config) {
        auto state = std::make_unique<Rotmarch::GameState>(config);
        state->Init();
        state->InitLevelData();
        return state;
    }
    // A new progress with its starting weapons.
    std::unique_ptr<Rotmarch::GameState> FreshState(Rotmarch::GameConfig& config) {
        auto state = State(config);
        state->InitWeapons();
        return state;
    }

    static std::vector<uint8_t> SaveBytes(const Rotmarch::GameState& state,
                                          const Rotmarch::RunTotals& run = {}) {
        engine::BinaryWriter writer;
        state.SaveData(writer, run);
        return writer.TakeBytes();
    }

    static std::vector<uint8_t> ReadFile(const std::filesystem::path& file) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(engine::Files::ReadBytes(file, bytes)) << file;
        return bytes;
    }
    static void WriteFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::Files::WriteBytes(file, bytes)) << file;
    }
};

}  // namespace progresstest
