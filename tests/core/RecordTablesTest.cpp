/*
 * Checks the record tables at three depths: rows handed over directly, rows parsed from XML text,
 * and Init reading asset files below a resource root. The first two need no assets and use a light
 * fixture; the last one builds a temporary asset folder and points the resources at it. The
 * captured log is shared by all of them and is cleared before its errors are counted. Lookups
 * answer null for a wave they do not hold, and a failed parse leaves the caller's rows alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/RecordTables.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/Resources.h"
#include "tests/support/EngineTest.h"

using namespace Rotmarch;
using engine::Debug;
using engine::LogLevel;

namespace {

class RecordTablesTest : public ::testing::Test {
protected:
    // Logging is forced on because the tests count captured errors. The echo is only for a person
    // watching, switched on by the environment variable.
    void SetUp() override {
        Debug::SetEcho(std::getenv("ROTMARCH_TEST_LOG") != nullptr);
        Debug::SetForceEnabled(true);
        Debug::ClearCapture();
    }
};

// Names follow from the scores, so 100 becomes "p100"; the scores stay in the order given, which
// lets a case pass an unsorted table.
std::vector<RankInfo> Ranks(std::initializer_list<int> scores) {
    std::vector<RankInfo> out;
    for (int s : scores) out.emplace_back(s, "p" + std::to_string(s));
    return out;
}

// A place is one more than the number of entries with a strictly higher score. On 100, 200, 300 a
// score of 250 has only 300 above it and gets 2, while 200 ties with its entry and also gets 2.
TEST_F(RecordTablesTest, RankOfAScore) {
    struct Case {
        std::vector<RankInfo> table;
        int score;
        int place;
    };
    const std::vector<Case> cases = {
        {Ranks({100, 200, 300}), 50, 4},
        {Ranks({100, 200, 300}), 100, 3},
        {Ranks({100, 200, 300}), 150, 3},
        {Ranks({100, 200, 300}), 200, 2},
        {Ranks({100, 200, 300}), 250, 2},
        {Ranks({100, 200, 300}), 300, 1},
        {Ranks({100, 200, 300}), 1000, 1},
        {Ranks({300, 100, 200}), 250, 2},  // sorted first
        {Ranks({100}), 99, 2},
        {Ranks({100}), 100, 1},
        {Ranks({100, 200}), 150, 2},
        {Ranks({100, 200}), 100, 2},
        {Ranks({}), 0, 1},
        {Ranks({}), 5000, 1},  // an empty board answers safely
    };
    // A longer board, every entry and every gap between two entries.
    std::vector<RankInfo> board;
    for (int i = 1; i <= 13; ++i) board.emplace_back(i * 10, "");
    std::vector<Case> all = cases;
    // The board holds 10 to 130. A score of i * 10 has 13 - i entries above it, hence place 14 -
    // i, and the gap just above shares that place: 40 and 45 both give 10. After the last entry
    // there is no gap to test.
    for (int i = 1; i <= 13; ++i) {
        all.push_back({board, i * 10, 14 - i});
        if (i < 13) all.push_back({board, i * 10 + 5, 14 - i});
    }
    for (const Case& k : all) {
        RecordTables t;
        t.SetRankInfo(k.table);
        EXPECT_EQ(t.SeekMyRank(k.score), k.place)
            << "score " << k.score << " on a board of " << k.table.size();
    }
}

TEST_F(RecordTablesTest, RewardLookupsByWave) {
    RecordTables t;
    std::vector<ArenaRewardInfo> rewards;
    for (int lv = 10; lv >= 1; --lv) rewards.push_back({lv, lv * 100, lv, "null"});  // out of order
    t.SetArenaRewards(rewards);
    ASSERT_NE(t.GetArenaRewardInfo(10), nullptr);
    EXPECT_EQ(t.GetArenaRewardInfo(10)->lv, 10);
    EXPECT_EQ(t.GetArenaRewardInfo(1)->cash, 100);
    // Waves of this table start at 1, so 0 is outside it, while the in-game table below starts at
    // 0.
    for (int lv : {0, -1, 11}) EXPECT_EQ(t.GetArenaRewardInfo(lv), nullptr) << lv;

    std::vector<ArenaRewardInGame> inGame;
    for (int lv = 0; lv <= 9; ++lv) inGame.push_back({lv, lv, "0;1", "50;100"});
    t.SetArenaRewardInGame(inGame);
    EXPECT_EQ(t.GetArenaRewardInGame(3)->lv, 3);
    EXPECT_EQ(t.GetArenaRewardInGame(0)->lv, 0);
    for (int lv : {-1, 10}) EXPECT_EQ(t.GetArenaRewardInGame(lv), nullptr) << lv;
    // Taking a row by its position alone would now answer wave 3 with the reward of wave 4. The
    // lookup has to give null instead, and wave 2, before the hole, is still found.
    inGame.erase(inGame.begin() + 3);  // row 3 now holds wave 4
    t.SetArenaRewardInGame(inGame);
    EXPECT_EQ(t.GetArenaRewardInGame(3), nullptr);
    EXPECT_EQ(t.GetArenaRewardInGame(2)->lv, 2);
}

TEST_F(RecordTablesTest, RecordsFromAttributesByFieldName) {
    // The element's name plays no part and neither does the order of attributes. An attribute
    // without a matching field ("colour") is passed over, a field without an attribute keeps its
    // default, and spaces around a number are dropped.
    std::vector<ArenaRewardInfo> rows;
    ASSERT_TRUE(RecordTables::ReadRecords(R"(<Table>
        <Row lv="2" cash="300" dia="1" gunName="null" colour="red"/>
        <Other gunName="DBF" lv="1"/>
        <Row/>
        <Row lv=" 3 " gunName=" M4 "/>
      </Table>)",
                                          "fixture.xml", rows));
    ASSERT_EQ(rows.size(), 4u);  // an element without attributes is a record of defaults
    EXPECT_EQ(rows[0].lv, 2);
    EXPECT_EQ(rows[0].cash, 300);
    EXPECT_EQ(rows[0].dia, 1);
    EXPECT_EQ(rows[0].gunName, "null");
    EXPECT_EQ(rows[1].lv, 1);
    EXPECT_EQ(rows[1].cash, 0);
    EXPECT_EQ(rows[1].gunName, "DBF");
    EXPECT_EQ(rows[2].lv, 0);
    EXPECT_EQ(rows[2].gunName, "");
    EXPECT_EQ(rows[3].lv, 3);
    EXPECT_EQ(rows[3].gunName, " M4 ");  // text is taken as it stands

    std::vector<ArenaRewardInGame> inGame;
    // The lists separated by semicolons stay plain text at this stage; nothing splits them while
    // reading.
    ASSERT_TRUE(RecordTables::ReadRecords(R"(<T><R lv="0" cash="5" dia="0;2" probability="70;100"/></T>)",
                                          "fixture.xml", inGame));
    EXPECT_EQ(inGame[0].dia, "0;2");
    EXPECT_EQ(inGame[0].probability, "70;100");
    EXPECT_EQ(Debug::CapturedCount(LogLevel::Error), 0);
}

TEST_F(RecordTablesTest, RejectsWhatItCannotRead) {
    struct Case {
        const char* text;
        std::vector<std::string> said;
    };
    const std::vector<Case> cases = {
        {R"(<Rank><R score="10" name="a"/><R score="many" name="b"/></Rank>)",
         {"fixture.xml", "row 2", "score=\"many\"", "integer"}},
        {R"(<Rank><R score="1.5"/></Rank>)", {"score=\"1.5\""}},
        {R"(<Rank/>)", {"fixture.xml", "holds no records"}},
        {R"(<Rank>just text</Rank>)", {"holds no records"}},
        {R"(<Rank><R score="1"></Rank>)", {"fixture.xml", "line 1"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        Debug::ClearCapture();
        // The row with score 7 shows whether a failure touches the output. In the first case row 1
        // is good and only row 2 fails, so even the good row must not get through.
        std::vector<RankInfo> rows = Ranks({7});
        std::string error;
        EXPECT_FALSE(RecordTables::ReadRecords(k.text, "fixture.xml", rows, &error));
        // One error per failed read, however many fragments the message has to hold.
        EXPECT_EQ(Debug::CapturedCount(LogLevel::Error), 1);
        for (const std::string& s : k.said)
            EXPECT_NE(error.find(s), std::string::npos) << error << " lacks " << s;
        ASSERT_EQ(rows.size(), 1u);  // left as it was
        EXPECT_EQ(rows[0].score, 7);
    }
}

class RecordAssetsTest : public testsupport::EngineTest {};

// A missing table logs its name and stays empty; the others load and the lookups stay safe.
TEST_F(RecordAssetsTest, AMissingTableIsReportedAndLeftEmpty) {
    testsupport::TempDir assets;
    ASSERT_TRUE(engine::Files::CreateDirectories(assets.path() / "config"));
    ASSERT_TRUE(engine::Files::WriteText(
        assets.path() / "config" / "RankData.xml",
        R"(<RankData><Rank score="300" name="b"/><Rank score="100" name="a"/></RankData>)"));
    // This file exists but its cash is no number, so together with the absent ArenaRewardInfo it
    // makes the two errors counted below.
    ASSERT_TRUE(engine::Files::WriteText(assets.path() / "config" / "ArenaRewardInGame.xml",
                                         R"(<T><R lv="0" cash="x"/></T>)"));
    engine::Resources::SetRoot(assets.path());
    RecordTables t;
    EXPECT_FALSE(t.Init());
    // The root is put back before the checks, so it does not keep pointing into the temporary
    // folder.
    engine::Resources::SetRoot({});
    EXPECT_TRUE(LogContains("ArenaRewardInfo"));
    EXPECT_TRUE(LogContains("config/ArenaRewardInGame.xml: row 1"));
    EXPECT_EQ(ErrorCount(), 2);
    EXPECT_EQ(t.GetArenaRewardInfo(1), nullptr);
    EXPECT_EQ(t.GetArenaRewardInGame(0), nullptr);
    ASSERT_EQ(t.GetAllRankInfo().size(), 2u);
    // The file lists 300 before 100; the table comes out sorted by rising score. A score of 200
    // then has one entry above it and gets place 2.
    EXPECT_EQ(t.GetAllRankInfo()[0].name, "a");
    EXPECT_EQ(t.SeekMyRank(200), 2);
}

}  // namespace
