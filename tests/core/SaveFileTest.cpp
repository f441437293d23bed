// The save file: its exact bytes, a full round trip, start-up with and without a file, damaged
// files kept aside, guns the configuration no longer has, and saving refused before a load.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <utility>

#include "battle/Weapon.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "tests/core/ProgressFixture.h"
#include "tests/support/PermissionsSupport.h"

namespace progresstest {
namespace {

using Rotmarch::AvatarState;
using Rotmarch::AvatarType;
using Rotmarch::GameConfig;
using Rotmarch::GameState;
using Rotmarch::LevelState;
using Rotmarch::RunTotals;
using Rotmarch::SaveFile;
using Rotmarch::WeaponExistState;

class SaveFileTest : public ProgressTest {
protected:
    // The state is built from the configuration behind the first pointer. Members are destroyed in
    // reverse order, so the configuration outlives the state.
    struct Start {
        std::unique_ptr<GameConfig> config;
        std::unique_ptr<GameState> state;
        RunTotals run;
        SaveFile::LoadResult result = SaveFile::LoadResult::Missing;
    };

    // The menu's start-up in a new process: read the configuration, Init, load or build the
    // starting weapons and save, then save once more.
    Start StartUp(const std::string& xml) {
        Start s;
        s.config = Config(xml);
        s.state = State(*s.config);
        // A new SaveFile for each start, as in a new process: permission to save has to come from
        // this load and not from an earlier start.
        SaveFile file;
        s.result = file.Load(*s.state, s.run);
        // Missing and Rejected take the same way: the state has no guns yet, so the starting ones
        // are built and saved. After a successful load the guns come from the file and InitWeapons
        // must not run.
        if (s.result != SaveFile::LoadResult::Loaded) {
            s.state->InitWeapons();
            EXPECT_TRUE(file.Save(*s.state, s.run));
        }
        // The second save writes an unchanged model, so tests that compare the file after StartUp
        // also show that saving twice gives the same bytes.
        EXPECT_TRUE(file.Save(*s.state, s.run));
        return s;
    }

    // Names in the folder that start with the prefix.
    static std::vector<std::string> NamesStarting(const std::filesystem::path& dir,
                                                  const std::string& prefix) {
        // The iterator gives names in no fixed order, so callers compare lists of at most one
        // name. It throws when the folder does not exist.
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(dir))
            if (engine::StartsWith(e.path().filename().string(), prefix))
                out.push_back(e.path().filename().string());
        return out;
    }

    // Both fragments must stand in the same error entry; two separate errors holding one each do
    // not count.
    static bool ErrorLineWith(const std::string& a, const std::string& b) {
        for (const engine::LogEntry& e : engine::Debug::Captured())
            if (e.level == engine::LogLevel::Error && engine::Contains(e.text, a) &&
                engine::Contains(e.text, b))
                return true;
        return false;
    }
};

// The expected bytes are built with the test's own encoder, so a change of field order, width or
// byte order in the writer shows here even if the reader was changed along with it.
TEST_F(SaveFileTest, TwoGunProgressIsWrittenByteForByte) {
    auto config = Config(ConfigXml(TwoStartingGuns(), 1000, 20));
    auto state = FreshState(*config);
    state->AddScore(55);
    const std::vector<uint8_t> bytes = SaveBytes(*state, RunTotals{7, 3, true});

    Bytes expected;
    // The header is five ints, 20 bytes: cash, diamonds, score, level number and the number of
    // guns.
    expected.Int(1000).Int(20).Int(55).Int(1).Int(2);
    // M1911: a pistol (kind 10), owned, in battle slot 0; AK47: a rifle (kind 1), locked.
    expected.Int(10).ShortString("M1911").Double(10).Int(30).Double(10).Double(2);
    // The second half of a gun record: five ints, a bool and the exist state. With the kind and
    // the four stats a record takes 57 bytes besides its name and the name's length prefix.
    expected.Int(0).Int(0).Int(0).Int(0).Int(0).Bool(true).Int(2);
    expected.Int(1).ShortString("AK47").Double(10).Int(30).Double(10).Double(2);
    expected.Int(0).Int(0).Int(0).Int(0).Int(0).Bool(false).Int(0);
    // The two battle slots hold positions in the gun list, not gun kinds: slot 0 points at gun 0,
    // and -1 marks slot 1 as empty.
    expected.Int(0).Int(-1);
    expected.Int(1);  // level 1 open, the rest locked
    for (int id = 2; id <= 30; ++id) expected.Int(0);
    expected.Int(0);  // the human is available, the others are to buy
    for (int a = 1; a < 8; ++a) expected.Int(2);
    expected.Int(0).Bool(true);
    for (int i = 0; i < 20; ++i) expected.Int(0);
    // The last three values are the run totals 7, 3 and true, which are handed to the save
    // separately because they are not part of the state.
    expected.Double(25).Int(0).Int(0).Int(0).Int(0).Int(7).Int(3).Bool(true);

    // 298 bytes do not depend on the guns. Two records add 2 * 57, and the names with their length
    // bytes add 6 and 5: 298 + 114 + 11 = 423.
    EXPECT_EQ(bytes.size(), 423u);
    EXPECT_EQ(bytes, expected.b);
}

TEST_F(SaveFileTest, LongNameTakesATwoByteLengthPrefix) {
    // Lengths are written seven bits at a time, low bits first, with the top bit set while more
    // follow. 200 is 72 + 1 * 128, so the first byte is 72 with the top bit, 0xC8, and the second
    // is 0x01.
    const std::string name(200, 'G');
    auto config = Config(ConfigXml({{name, "Rifle", 2}}));
    auto state = FreshState(*config);
    const std::vector<uint8_t> bytes = SaveBytes(*state);
    ASSERT_EQ(bytes.size(), 298u + 57u + 2u + 200u);
    // Four ints and the count (20 bytes), then the first record's kind (4 bytes), then its name.
    EXPECT_EQ(bytes[24], 0xC8);
    EXPECT_EQ(bytes[25], 0x01);
    EXPECT_EQ(std::string(bytes.begin() + 26, bytes.begin() + 226), name);
}

TEST_F(SaveFileTest, RoundTripGivesBackEveryStoredField) {
    const std::string xml =
        ConfigXml({{"M1911", "HandGun", 2}, {"AK47", "Rifle", 1}, {"SPAS12", "ShotGun", 0}}, 12345, 67);
    auto config = Config(xml);
    auto a = FreshState(*config);
    a->AddScore(89);
    a->LevelNum = 4;
    auto& guns = a->GetWeapons();
    guns[1]->Upgrade(1.f, 0.1f, 0.5f, 0.2f, 5);
    // Only the frequency is raised this time. Together with the call before, this brings the
    // frequency level to 2, which the end of the test relies on.
    guns[1]->Upgrade(0, 0.1f, 0, 0, 0);
    guns[1]->SetDamage(1.f / 3.f);  // not representable in two decimals: must come back exact
    guns[1]->Exist = WeaponExistState::Owned;
    guns[1]->IsSelectedForBattle = true;
    guns[2]->SetAccuracy(0.1f);
    // The slots are crossed on purpose, slot 0 to gun 2 and slot 1 to gun 0, so a loader that just
    // fills them in list order is noticed.
    a->GetRectToWeaponMap()[0] = 2;
    a->GetRectToWeaponMap()[1] = 0;
    a->CompleteLevel(1);
    a->CompleteLevel(2);
    a->UnlockLevel(3);
    a->EnableAvatar(AvatarType::Marine);
    a->Avatar = AvatarType::Marine;
    a->FirstTimeGame = false;
    a->levelStars[4] = 3;
    a->cameraSwingSpeed = 0.1f;
    a->endlessModeCompleteWave = 5;
    a->endlessModeGotWave = 4;
    a->endlessModeScore = 999;
    a->lotteryTimes = 6;
    const RunTotals saved{100, 40, true};
    const std::vector<uint8_t> bytes = SaveBytes(*a, saved);

    auto config2 = Config(xml);
    // Built without InitWeapons, so the guns found after the load can only have come from the
    // file.
    auto b = State(*config2);
    // A leftover in a slot past the two that the file stores. The load must clear it, or the old
    // progress would shine through the loaded one.
    b->GetRectToWeaponMap()[2] = 5;
    RunTotals loaded;
    engine::BinaryReader reader(bytes);
    std::string error;
    ASSERT_TRUE(b->LoadData(reader, loaded, &error)) << error;

    // Saving the loaded model again and comparing bytes covers the whole format at once. It cannot
    // notice a value lost on the way into both files, hence the direct checks of single fields
    // below.
    EXPECT_EQ(SaveBytes(*b, loaded), bytes);  // every stored field, floats through double included
    EXPECT_EQ(b->GetRectToWeaponMap()[2], -1);
    EXPECT_TRUE(b->weaponsInited);
    EXPECT_EQ(b->Cash(), 12345);
    EXPECT_EQ(b->GetScore(), 89);
    // Exact comparison is right here: a double holds every float without loss, so the trip through
    // the file may not change a single bit.
    EXPECT_EQ(b->GetWeapons()[1]->Damage(), 1.f / 3.f);
    EXPECT_EQ(b->GetWeapons()[2]->Accuracy(), 0.1f);
    EXPECT_EQ(b->cameraSwingSpeed, 0.1f);
    EXPECT_EQ(b->GetLevelData(3)->state, LevelState::Open);
    EXPECT_EQ(b->GetAvatarData(AvatarType::Marine), AvatarState::Avaliable);
    EXPECT_EQ(loaded.totalKillNum, 100);
    EXPECT_EQ(loaded.totalHeadShotNum, 40);
    EXPECT_TRUE(loaded.teachFinished);
    // The interval is not in the file: it is rebuilt from its level, so the two upgrades hold.
    EXPECT_EQ(b->GetWeapons()[1]->FrequencyLevel, 2);
    // Compared with the gun that was upgraded, not with a number: the rebuilt interval must match
    // what two steps of upgrading gave.
    EXPECT_EQ(b->GetWeapons()[1]->AttackFrequency(), guns[1]->AttackFrequency());
    EXPECT_LT(b->GetWeapons()[1]->AttackFrequency(), 1.f);
}

// Whatever the model can hold, the file it writes loads again: a start-up must never throw away
// the progress because of one odd value.
TEST_F(SaveFileTest, OddValuesTheModelCanHoldStillLoad) {
    auto config = Config(ConfigXml(TwoStartingGuns()));
    auto state = FreshState(*config);
    // The list has two guns, so valid positions are 0 and 1. This comes back as -1, an empty slot,
    // although a 7 patched into the file's slot field is refused in the test of damaged files.
    state->GetRectToWeaponMap()[1] = 9;  // past the list
    state->GetWeapons()[0]->SetDamage(std::numeric_limits<float>::infinity());
    state->SetLevelStar(3, -1);
    state->lotteryTimes = -4;
    const std::vector<uint8_t> bytes = SaveBytes(*state, RunTotals{-1, 0, false});

    auto config2 = Config(ConfigXml(TwoStartingGuns()));
    auto loaded = State(*config2);
    RunTotals run;
    engine::BinaryReader reader(bytes);
    std::string error;
    ASSERT_TRUE(loaded->LoadData(reader, run, &error, "MySavedGame.game")) << error;
    EXPECT_EQ(loaded->GetRectToWeaponMap()[1], -1);
    // An infinite damage costs only that one value: the gun stays, its damage falls back to the
    // configured base, and the log says so.
    EXPECT_EQ(loaded->GetWeapons()[0]->Damage(), 10.f);  // the configured value
    EXPECT_TRUE(LogContains("saved gun \"M1911\" has damage inf, the configured 10 is used"));
    // Odd but finite numbers are no reason to reject or correct anything; the negative star,
    // ticket count and kill total return exactly as they were.
    EXPECT_EQ(loaded->GetLevelStar(3), -1);
    EXPECT_EQ(loaded->lotteryTimes, -4);
    EXPECT_EQ(run.totalKillNum, -1);
}

TEST_F(SaveFileTest, ThreeWeaponFileReadWithFiveGunConfigurationGivesThreeWeapons) {
    auto three = Config(ConfigXml({{"M1911", "HandGun", 2}, {"AK47", "Rifle"}, {"UMP45", "Rifle"}}));
    const std::vector<uint8_t> bytes = SaveBytes(*FreshState(*three));

    auto five = Config(ConfigXml({{"M1911", "HandGun", 2},
                                  {"AK47", "Rifle"},
                                  {"UMP45", "Rifle"},
                                  {"SPAS12", "ShotGun"},
                                  {"M4", "Rifle"}}));
    auto state = State(*five);
    RunTotals run;
    engine::BinaryReader reader(bytes);
    ASSERT_TRUE(state->LoadData(reader, run));
    // The saved list decides which guns exist. Guns that only the newer configuration knows are
    // not added by loading, so looking one up by name gives null.
    ASSERT_EQ(state->GetWeapons().size(), 3u);
    EXPECT_EQ(state->GetWeapons()[2]->Name, "UMP45");
    EXPECT_EQ(state->GetWeaponByName("SPAS12"), nullptr);
}

TEST_F(SaveFileTest, FreshStartWritesTheConfiguredProgressAndASecondStartKeepsItByteIdentical) {
    const std::string xml =
        ConfigXml({{"AK47", "Rifle", 1}, {"M1911", "HandGun", 2}, {"SPAS12", "ShotGun"}}, 500, 8);
    Start first = StartUp(xml);
    EXPECT_EQ(first.result, SaveFile::LoadResult::Missing);
    const std::vector<uint8_t> written = ReadFile(SaveFile::DefaultPath());
    // 298 fixed bytes, three records of 57, and each name with its length byte: 298 + 171 + 5 + 6
    // + 7 = 487.
    EXPECT_EQ(written.size(), 298u + 3 * 57u + (1 + 4) + (1 + 5) + (1 + 6));

    engine::BinaryReader reader(written);
    // Reads the start of the file field by field. The calls have to follow the file's order, since
    // each one continues where the last stopped.
    int32_t cash = 0, diamonds = 0, score = 0, levelNum = 0, count = 0, kind = 0;
    std::string name;
    reader.ReadInt32(cash);
    reader.ReadInt32(diamonds);
    reader.ReadInt32(score);
    reader.ReadInt32(levelNum);
    reader.ReadInt32(count);
    reader.ReadInt32(kind);
    reader.ReadString(name);
    EXPECT_EQ(cash, 500);
    EXPECT_EQ(diamonds, 8);
    EXPECT_EQ(levelNum, 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(name, "AK47");
    // The AK47 comes first in the list but has startEquip 1, which does not put it in a battle
    // slot; the M1911 with 2 takes slot 0.
    EXPECT_EQ(first.state->GetRectToWeaponMap()[0], 1);  // the M1911's place in the list

    Start second = StartUp(xml);
    EXPECT_EQ(second.result, SaveFile::LoadResult::Loaded);
    // The second start loaded and saved without changing a byte, so repeated starts do not let the
    // progress drift.
    EXPECT_EQ(ReadFile(SaveFile::DefaultPath()), written);
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SaveFileTest, DamagedFilesAreKeptAsideLoggedAndTheGameStartsFresh) {
    const std::string xml = ConfigXml(TwoStartingGuns(), 300, 4);
    std::vector<uint8_t> good;
    {
        auto config = Config(xml);
        auto state = FreshState(*config);
        // Cash becomes 300 + 700 = 1000, and the run totals differ from zero too. Any value that
        // leaks out of a rejected file therefore shows against the fresh 300.
        state->Alert_cash(700);
        good = SaveBytes(*state, RunTotals{5, 1, true});
    }
    std::vector<uint8_t> fresh;
    {
        auto config = Config(xml);
        fresh = SaveBytes(*FreshState(*config));
    }
    // The patch positions below hold only for this exact layout. The first record covers bytes 20
    // to 82 (57 + 6) and the second 83 to 144 (57 + 5), which puts the slots at 145 and the levels
    // at 153.
    ASSERT_EQ(good.size(), 423u);
    // Offsets in the two-gun file: count 16, first kind 20, first name 24, slots 145 and 149,
    // level 1's state 153.
    auto patched = [&](size_t at, std::vector<uint8_t> with, size_t replace) {
        // Cuts out a number of bytes and puts others in their place. The two lengths may differ,
        // and then everything behind moves: the huge name length replaces one byte by five.
        std::vector<uint8_t> b = good;
        b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + replace));
        b.insert(b.begin() + static_cast<long>(at), with.begin(), with.end());
        return b;
    };
    auto truncated = [&](size_t n) {
        return std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(n));
    };
    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        const char* problem;
    };
    // Both huge sizes are 2147483647, once as four little-endian bytes and once as a five-byte
    // length, and must be refused against the bytes left. The file cut at 30 fails at the count
    // for the same reason: only 10 bytes follow it, too few for 2 weapons.
    const Case cases[] = {
        {"empty file", truncated(0), "cash"},
        {"cut inside the first field", truncated(3), "cash"},
        {"cut inside the first weapon", truncated(30), "weapon count at byte 16: 2 weapons cannot fit"},
        {"cut inside the second weapon", truncated(140), "weapon 1 (\"AK47\")"},
        {"cut before the last byte", truncated(good.size() - 1), "tutorial finished"},
        {"unknown weapon kind", patched(20, {42, 0, 0, 0}, 4),
         "weapon 0 kind at byte 20: 42 is outside 0..10"},
        {"level state 3", patched(153, {3, 0, 0, 0}, 4), "level 1 state at byte 153: 3 is outside 0..2"},
        {"slot outside the list", patched(145, {7, 0, 0, 0}, 4),
         "battle slot 0 at byte 145: 7 is outside -1..1"},
        {"huge weapon count", patched(16, {0xFF, 0xFF, 0xFF, 0x7F}, 4), "weapon count"},
        {"huge name length", patched(24, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}, 1), "weapon 0 name"},
        {"negative cash", patched(0, {0xFF, 0xFF, 0xFF, 0xFF}, 4), "cash at byte 0: -1"},
    };
    const auto file = SaveFile::DefaultPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Clears the folder of the case before; otherwise its kept file would be counted again
        // below.
        std::filesystem::remove_all(file.parent_path());
        WriteFile(file, c.bytes);
        engine::Debug::ClearCapture();

        Start s = StartUp(xml);

        EXPECT_EQ(s.result, SaveFile::LoadResult::Rejected);
        // One error for the whole start, although it covers a failed load, the move aside and two
        // saves.
        EXPECT_EQ(ErrorCount(), 1);
        EXPECT_TRUE(ErrorLineWith("MySavedGame.game", c.problem));
        EXPECT_TRUE(ErrorLineWith("kept aside as MySavedGame.game.broken-", "starting fresh"));
        // The damaged bytes are kept whole beside the new file...
        int keptAside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            if (!engine::StartsWith(entry.path().filename().string(), "MySavedGame.game.broken-")) continue;
            ++keptAside;
            EXPECT_EQ(ReadFile(entry.path()), c.bytes);
        }
        EXPECT_EQ(keptAside, 1);
        // ...and the game runs on a new progress, none of the file's values taken.
        EXPECT_EQ(s.state->Cash(), 300);
        EXPECT_EQ(s.state->GetWeapons().size(), 2u);
        // Equal to a save made with empty run totals, so neither the state nor the totals kept
        // anything read before the damage was met.
        EXPECT_EQ(ReadFile(file), fresh);
    }
}

TEST_F(SaveFileTest, GunsTheConfigurationLacksAreSkippedAndTheSlotsFollowTheRest) {
    auto abc = Config(ConfigXml({{"M1911", "HandGun", 2}, {"AK47", "Rifle", 2}, {"UMP45", "Rifle", 2}}));
    auto state = FreshState(*abc);
    state->GetRectToWeaponMap()[0] = 2;  // UMP45
    state->GetRectToWeaponMap()[1] = 1;  // AK47
    const std::vector<uint8_t> bytes = SaveBytes(*state);

    auto withoutAk = Config(ConfigXml({{"M1911", "HandGun", 2}, {"UMP45", "Rifle", 2}}));
    auto loaded = State(*withoutAk);
    RunTotals run;
    engine::BinaryReader reader(bytes);
    ASSERT_TRUE(loaded->LoadData(reader, run, nullptr, "MySavedGame.game"));
    // Without the AK47 the list closes up and the UMP45 moves from position 2 to 1. Slot 0 has to
    // follow it there; keeping the old 2 would point past the list.
    ASSERT_EQ(loaded->GetWeapons().size(), 2u);
    EXPECT_EQ(loaded->GetWeapons()[1]->Name, "UMP45");
    EXPECT_EQ(loaded->GetRectToWeaponMap()[0], 1);
    // This slot pointed at the skipped gun. It becomes empty instead of passing to whichever gun
    // now stands at position 1.
    EXPECT_EQ(loaded->GetRectToWeaponMap()[1], -1);
    EXPECT_TRUE(
        LogContains("MySavedGame.game: loaded, but saved gun \"AK47\" is not in the configuration, skipped"));
    EXPECT_TRUE(LogContains("battle slot 1 held the skipped gun \"AK47\""));

    // A kind that no weapon is made for (8, the grenade rifle) is skipped the same way.
    std::vector<uint8_t> grenade = bytes;
    // The second record starts after the 20-byte header and the first record, 57 bytes plus length
    // byte and five letters: byte 83. The kind is little-endian, so changing its lowest byte turns
    // 1 into 8.
    const size_t secondKind = 20 + 57 + 1 + 5;
    ASSERT_EQ(grenade[secondKind], 1);
    grenade[secondKind] = 8;
    // This configuration does know the AK47, so only the kind can be the reason for skipping it.
    auto again = State(*abc);
    engine::BinaryReader reader2(grenade);
    ASSERT_TRUE(again->LoadData(reader2, run));
    ASSERT_EQ(again->GetWeapons().size(), 2u);
    EXPECT_EQ(again->GetWeaponByName("AK47"), nullptr);
    EXPECT_TRUE(LogContains("saved gun \"AK47\" is of kind 8"));
}

// A file that loads but not as it stands is copied aside before the start-up's save rewrites it:
// an owned, upgraded gun whose name no longer matches the configuration (one flipped bit, or a
// renamed gun) and a later build's extra fields are never lost for good. A clean load keeps
// nothing aside.
TEST_F(SaveFileTest, ALoadThatDropsOrChangesSomethingKeepsTheFileAsItWas) {
    const std::string xml =
        ConfigXml({{"M1911", "HandGun", 2}, {"AK47", "Rifle", 0}, {"UMP45", "Rifle", 0}}, 100);
    std::vector<uint8_t> good;
    {
        auto config = Config(xml);
        auto state = FreshState(*config);
        state->Alert_cash(600);
        Rotmarch::Weapon& ump = *state->GetWeapons()[2];
        ump.Exist = WeaponExistState::Owned;
        ump.DamageLevel = 3;
        ump.IsSelectedForBattle = true;
        state->GetRectToWeaponMap()[0] = 2;
        state->GetRectToWeaponMap()[1] = 0;
        good = SaveBytes(*state);
    }
    auto flipped = good;  // "UMP45" -> "ULP45": 'M' 0x4D, 'L' 0x4C
    // Past the header come the records of M1911 (57 + 6) and AK47 (57 + 5), then the third kind
    // and the length byte: 20 + 63 + 62 + 4 + 1 = 150.
    const size_t umpName = 20 + 2 * 57 + (1 + 5) + (1 + 4) + 4 + 1;
    ASSERT_EQ(std::string(flipped.begin() + umpName, flipped.begin() + umpName + 5), "UMP45");
    flipped[umpName + 1] ^= 0x01;
    auto longer = good;
    // Twelve extra bytes behind a file that is otherwise complete: every known field can still be
    // read.
    longer.insert(longer.end(), 12, 0xAB);

    struct Case {
        const char* label;
        std::vector<uint8_t> bytes;
        std::vector<std::string> said;  // in the one log line; none: a clean load
        const char* umpSlot0;           // the gun in battle slot 0 after the load
    };
    const Case cases[] = {
        {"clean", good, {}, "UMP45"},
        {"a flipped bit in a gun name",
         flipped,
         {"saved gun \"ULP45\" is not in the configuration, skipped",
          "battle slot 0 held the skipped gun \"ULP45\" and is empty now"},
         "M1911"},
        {"bytes after the last field",
         longer,
         {engine::Str("12 bytes after the last field (from byte ", good.size(), ") are not read")},
         "UMP45"},
    };
    const auto file = SaveFile::DefaultPath();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(file.parent_path());
        WriteFile(file, c.bytes);
        engine::Debug::ClearCapture();

        Start s = StartUp(xml);

        // Dropping a gun or leaving bytes unread is still a load and not a rejection, so the cash
        // of 100 + 600 is kept.
        EXPECT_EQ(s.result, SaveFile::LoadResult::Loaded);
        EXPECT_EQ(s.state->Cash(), 700);
        // The list leaves out empty slots. With the UMP45 gone slot 0 is empty, and the first
        // entry is the M1911 from slot 1.
        auto slot0 = std::as_const(*s.state).GetBattleWeapons();
        ASSERT_FALSE(slot0.empty());
        EXPECT_EQ(slot0[0]->Name, c.umpSlot0);
        std::vector<std::string> lines;
        // Collects everything above plain information. A changed load is reported below the error
        // level, which is why the error count next to it stays at zero.
        for (const engine::LogEntry& e : engine::Debug::Captured())
            if (e.level != engine::LogLevel::Info) lines.push_back(e.text);
        EXPECT_EQ(ErrorCount(), 0);
        std::vector<std::filesystem::path> kept;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
            if (engine::StartsWith(entry.path().filename().string(), "MySavedGame.game.changed-"))
                kept.push_back(entry.path());
        if (c.said.empty()) {
            // The streamed text is evaluated only when the check fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(lines.empty()) << lines.front();
            EXPECT_TRUE(kept.empty());
            EXPECT_EQ(ReadFile(file), c.bytes);
            continue;
        }
        // All changes share one line, so the skipped gun, the emptied slot and the name of the
        // copy can be read together.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(engine::Contains(lines[0], file.string() + ": loaded, but ")) << lines[0];
        for (const std::string& part : c.said) EXPECT_TRUE(engine::Contains(lines[0], part)) << lines[0];
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(
            engine::Contains(lines[0], "the file as it was is kept as " + kept[0].filename().string()))
            << lines[0];
        // The copy has to be made before the first save. Afterwards the file holds only the
        // reduced model and the dropped gun could not be recovered from it.
        EXPECT_EQ(ReadFile(kept[0]), c.bytes) << "the copy is the file as it was";
        EXPECT_EQ(ReadFile(file), SaveBytes(*s.state, s.run)) << "the start-up's save rewrote it";
    }
}

// With no room for the copy, the changed file is not rewritten either.
TEST_F(SaveFileTest, AChangedFileThatCannotBeCopiedIsNotRewritten) {
    // A name so long that no copy can be named beside it.
    const auto file = dataRoot() / std::string(240, 's');
    // Saved with two guns and loaded below with a configuration that has only one, so the load
    // drops the UMP45 and a copy is due.
    auto withUmp = Config(ConfigXml({{"M1911", "HandGun", 2}, {"UMP45", "Rifle", 2}}));
    WriteFile(file, SaveBytes(*FreshState(*withUmp)));
    const std::vector<uint8_t> before = ReadFile(file);

    auto config = Config(ConfigXml({{"M1911", "HandGun", 2}}));
    auto state = State(*config);
    SaveFile save(file);
    RunTotals run;
    // The progress can be used for playing, but this SaveFile no longer allows saving. LoadResult
    // alone does not tell a caller whether a save will work; canSave does.
    EXPECT_EQ(save.Load(*state, run), SaveFile::LoadResult::Loaded);
    EXPECT_FALSE(save.canSave());
    EXPECT_TRUE(ErrorLineWith("saved gun \"UMP45\" is not in the configuration", "could not be kept"));
    EXPECT_FALSE(save.Save(*state, run));
    EXPECT_EQ(ReadFile(file), before);
}

TEST_F(SaveFileTest, SavingIsRefusedUntilTheSaveWasLoaded) {
    const std::string xml = ConfigXml(TwoStartingGuns(), 900);
    StartUp(xml);
    const std::vector<uint8_t> before = ReadFile(SaveFile::DefaultPath());

    // A level scene started on its own: the progress is initialised but never loaded.
    auto config = Config(xml);
    auto state = FreshState(*config);
    // Brings the cash to 0, so an overwritten file would differ from the 900 on disk.
    state->Alert_cash(-900);
    SaveFile file;
    RunTotals run;
    EXPECT_FALSE(file.Save(*state, run));
    // Asked twice on purpose: each call is refused, but the message is counted below and may
    // appear only once.
    EXPECT_FALSE(file.Save(*state, run));
    EXPECT_EQ(ReadFile(SaveFile::DefaultPath()), before);
    EXPECT_TRUE(LogContains("not saved: the saved progress was not loaded in this run"));
    int refusals = 0;
    for (const engine::LogEntry& e : engine::Debug::Captured())
        refusals += engine::Contains(e.text, "not saved") ? 1 : 0;
    EXPECT_EQ(refusals, 1);

    // Loading with the same object lifts the refusal. It also replaces the cash of 0 in memory by
    // the saved 900, so the save that follows cannot write the empty progress.
    EXPECT_EQ(file.Load(*state, run), SaveFile::LoadResult::Loaded);
    EXPECT_EQ(state->Cash(), 900);
    EXPECT_TRUE(file.Save(*state, run));
}

TEST_F(SaveFileTest, AnInterruptedWriteLeavesTheOldFileWhole) {
    const std::string xml = ConfigXml(TwoStartingGuns(), 250);
    StartUp(xml);
    const auto file = SaveFile::DefaultPath();
    const std::vector<uint8_t> before = ReadFile(file);
    // What crashes mid-write leave: partial temporaries beside the file (of a process that is gone,
    // and of an older build's fixed name).
    const std::vector<uint8_t> part(before.begin(), before.begin() + 100);
    WriteFile(engine::Files::TempPathFor(file), part);
    // The number before the counter stands for the writer's process id. The largest int is used as
    // an id that no running process has, so the leftover can be recognised as abandoned.
    WriteFile(file.string() + "." + std::to_string(INT_MAX) + ".4.tmp", part);
    WriteFile(file.string() + ".tmp", part);

    Start s = StartUp(xml);
    EXPECT_EQ(s.result, SaveFile::LoadResult::Loaded);
    EXPECT_EQ(s.state->Cash(), 250);
    EXPECT_EQ(ReadFile(file), before);
    // The prefix also matches kept copies, so this shows both that the three partial files are
    // gone and that none of them was taken for a damaged save.
    EXPECT_EQ(NamesStarting(file.parent_path(), "MySavedGame.game"),
              std::vector<std::string>{"MySavedGame.game"});
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(SaveFileTest, AFileThatCannotBeReadIsLeftInPlaceAndNotOverwritten) {
    const auto file = SaveFile::DefaultPath();
    std::filesystem::create_directories(file);  // in the way: a folder where the file should be
    auto config = Config(ConfigXml(TwoStartingGuns()));
    auto state = State(*config);
    SaveFile save;
    RunTotals run;
    // Rejected here does not mean moved aside as with a damaged file. What is in the way stays
    // there, and saving is blocked instead.
    EXPECT_EQ(save.Load(*state, run), SaveFile::LoadResult::Rejected);
    EXPECT_FALSE(save.canSave());
    EXPECT_TRUE(ErrorLineWith("MySavedGame.game", "not a regular file"));
    // The usual step after a rejected load. Having a complete new progress in memory must not make
    // the save allowed.
    state->InitWeapons();
    EXPECT_FALSE(save.Save(*state, run));
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST_F(SaveFileTest, AFileWithoutReadPermissionIsLeftInPlaceAndNotOverwritten) {
    const std::string xml = ConfigXml(TwoStartingGuns(), 250);
    StartUp(xml);
    const auto file = SaveFile::DefaultPath();
    // Read now, because once the permission is gone this process may not be able to read the bytes
    // itself.
    const std::vector<uint8_t> before = ReadFile(file);
    std::filesystem::permissions(file, std::filesystem::perms::none);
    auto config = Config(xml);
    auto state = State(*config);
    // Root can read a file whatever its permission bits say, so the load runs in a setting where
    // they count. The result tells whether such a setting was available; if not, the checks inside
    // have proved nothing.
    const bool ran = testsupport::RunWherePermissionsHold(dataRoot(), [&] {
        SaveFile save;
        RunTotals run;
        EXPECT_EQ(save.Load(*state, run), SaveFile::LoadResult::Rejected);
        EXPECT_TRUE(ErrorLineWith("MySavedGame.game", "cannot open for reading"));
        state->InitWeapons();
        EXPECT_FALSE(save.Save(*state, run));
        // The content is unknown, not damaged, so the file must not be moved away as a broken one.
        EXPECT_TRUE(save.keptAside().empty());
    });
    // Restored before the possible skip, and needed for reading the file again below.
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    if (!ran)
        GTEST_SKIP()
            << "a file without read permission stays readable here (root without a way to drop its override)";
    EXPECT_EQ(ReadFile(file), before);
    EXPECT_EQ(NamesStarting(file.parent_path(), "MySavedGame.game"),
              std::vector<std::string>{"MySavedGame.game"});
}

TEST_F(SaveFileTest, AFarTooLargeFileIsKeptAsideUnreadAndTheGameStartsFresh) {
    const std::string xml = ConfigXml(TwoStartingGuns(), 300);
    const auto file = SaveFile::DefaultPath();
    WriteFile(file, {1, 2, 3});
    // One byte over the limit is the smallest size that has to be refused.
    const uint64_t size = SaveFile::kMaxFileBytes + 1;
    std::filesystem::resize_file(file, size);  // sparse: claims the size without the room

    Start s = StartUp(xml);
    EXPECT_EQ(s.result, SaveFile::LoadResult::Rejected);
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(ErrorLineWith("MySavedGame.game", std::to_string(size) + " bytes"));
    EXPECT_TRUE(ErrorLineWith("kept aside as MySavedGame.game.broken-", "starting fresh"));
    const auto kept = NamesStarting(file.parent_path(), "MySavedGame.game.broken-");
    ASSERT_EQ(kept.size(), 1u);
    // The kept file still has its full size: it was put aside whole and not cut down to the limit.
    EXPECT_EQ(std::filesystem::file_size(file.parent_path() / kept[0]), size);
    EXPECT_EQ(s.state->Cash(), 300);
    // The oversized file no longer stands in the way, so the next start finds the fresh save and
    // loads it.
    EXPECT_EQ(StartUp(xml).result, SaveFile::LoadResult::Loaded);
}

// A save that is a link stays one: its target is read and written, and a link to nothing is said
// so and made valid by the first save.
TEST_F(SaveFileTest, ALinkedSaveIsWrittenThroughToItsTarget) {
    const std::string xml = ConfigXml(TwoStartingGuns(), 400);
    const auto file = SaveFile::DefaultPath();
    // The target lies in another folder than the link, so the checks can tell on which side copies
    // and temporaries appear.
    const auto real = dataRoot() / "synced" / "real.game";
    std::filesystem::create_directories(real.parent_path());
    std::filesystem::create_directories(file.parent_path());
    // A link may point at nothing, but the folder it is made in must exist. The target's folder is
    // created too, so that the first save can put a file there.
    std::filesystem::create_symlink(real, file);

    Start first = StartUp(xml);
    EXPECT_EQ(first.result, SaveFile::LoadResult::Missing);
    EXPECT_TRUE(LogContains("which does not exist"));
    EXPECT_TRUE(LogContains(real.string()));
    // Renaming a finished temporary onto the link's own path would replace the link by a plain
    // file, so the save must go to the resolved path.
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    const std::vector<uint8_t> written = ReadFile(real);
    EXPECT_EQ(written, SaveBytes(*first.state, first.run));

    Start second = StartUp(xml);
    EXPECT_EQ(second.result, SaveFile::LoadResult::Loaded);
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    EXPECT_EQ(ReadFile(real), written);

    // A damaged target is kept aside beside itself, and the link leads to the fresh save.
    WriteFile(real, {1, 2, 3});
    engine::Debug::ClearCapture();
    Start third = StartUp(xml);
    EXPECT_EQ(third.result, SaveFile::LoadResult::Rejected);
    EXPECT_EQ(ErrorCount(), 1);
    EXPECT_TRUE(std::filesystem::is_symlink(file));
    // The same configuration gives the same fresh progress, so the new save equals the bytes of
    // the first start.
    EXPECT_EQ(ReadFile(real), written);
    const auto kept = NamesStarting(real.parent_path(), "real.game.broken-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadFile(real.parent_path() / kept[0]), (std::vector<uint8_t>{1, 2, 3}));
    // The link's own folder gained nothing in three starts: no kept copy, no temporary, only the
    // link.
    EXPECT_EQ(NamesStarting(file.parent_path(), "MySavedGame.game"),
              std::vector<std::string>{"MySavedGame.game"});
}

}  // namespace
}  // namespace progresstest
