// The older readers and test components: the wave-list reader, the XML record helper and data
// manager (only this game's record types, file names kept in their folder), the worker-thread
// test (stopped by a flag and joined), the network test client (only the configured address) and
// the older achievement counters' saved block.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/AchievementInfoManager.h"
#include "core/AchievementState.h"
#include "core/ConnectScript.h"
#include "core/GameParametersXML.h"
#include "core/ThreadScript.h"
#include "core/XMLDataMgr.h"
#include "core/XmlHelper.h"
#include "engine/core/BinaryIO.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "tests/core/ProgressFixture.h"
#include "tests/support/GameTest.h"

namespace {

using namespace Rotmarch;

// Exercises several independent components, each test building its own input as text, files, a
// scene object or a local socket. Readers are checked twice over, by the value they return and by
// the log lines they leave. The log capture accumulates within a test, so loops that count errors
// or look for a message clear it before each case. The thread and network components start working
// as frames run, so their tests load a scene and pump frames before looking at state. The fixture
// adds nothing of its own to GameTest.
class OlderComponentsTest : public testsupport::GameTest {};

// Levels numbered from 1; level n has one wave whose intermission is n.
std::string WaveConfig(int levels) {
    // The wave's intermission serves as the level's mark: a test reads it back to learn which
    // level the reader picked. WaveConfig(2) gives two levels marked 1 and 2.
    std::string xml = "<Config><EnemySpawns>";
    for (int n = 1; n <= levels; ++n)
        xml += "<Level><Wave intermission=\"" + std::to_string(n) +
               "\"><Round intermission=\"2\">"
               "<Enemy id=\"tank\" count=\"3\" from=\"door\"/><Enemy id=\"ghoul\" count=\"1\" from=\"sky\"/>"
               "</Round></Wave></Level>";
    return xml + "</EnemySpawns></Config>";
}

TEST_F(OlderComponentsTest, WaveListsOfALevel) {
    // The level number counts from 1, so 2 selects the level marked 2. The file name is a label
    // for messages; the text comes from the first argument.
    auto config = GameParametersXML::LoadFromText(WaveConfig(12), "test.xml", 2);
    ASSERT_TRUE(config.has_value());
    ASSERT_EQ(config->Waves.size(), 1u);
    EXPECT_EQ(config->Waves[0].intermission, 2.f);
    ASSERT_EQ(config->Waves[0].Rounds.size(), 1u);
    const auto& enemies = config->Waves[0].Rounds[0].EnemyInfos;
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0].EType, EnemyType::E_TANK);
    EXPECT_EQ(enemies[0].Count, 3);
    EXPECT_EQ(enemies[0].From, SpawnFromType::Door);
    EXPECT_EQ(enemies[1].EType, EnemyType::E_ZOMBIE);  // unknown words keep the defaults
    EXPECT_EQ(enemies[1].From, SpawnFromType::Grave);

    // Beyond the list: one of the last ten (all of them when there are fewer than ten).
    struct Case {
        int levels, levelNum, lowest, highest;
    };
    // With 12 levels the last ten are 3 to 12, whether level 13 or 99 is asked for. With 3 levels
    // the choice is 1 to 3, and with a single level it must be that one.
    for (const Case c : {Case{12, 13, 3, 12}, Case{12, 99, 3, 12}, Case{3, 5, 1, 3}, Case{1, 2, 1, 1}}) {
        // The pick is random, so each case is repeated with twenty fixed seeds. The checks bound
        // the result and do not require each level in the range to turn up.
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            engine::Random::Seed(seed);
            auto picked = GameParametersXML::LoadFromText(WaveConfig(c.levels), "test.xml", c.levelNum);
            ASSERT_TRUE(picked.has_value());
            const float level = picked->Waves[0].intermission;
            EXPECT_GE(level, c.lowest);
            EXPECT_LE(level, c.highest);
        }
    }
    EXPECT_EQ(ErrorCount(), 0);
}

TEST_F(OlderComponentsTest, WaveListsThatDoNotRead) {
    // One text per way of failing: a missing attribute at two depths, a fraction where an integer
    // is required, a list without levels, and XML that is not closed. For the last one just the
    // file name is expected, which leaves the parser's own wording free.
    const std::pair<std::string, const char*> cases[] = {
        {"<Config><EnemySpawns><Level><Wave><Round "
         "intermission=\"1\"/></Wave></Level></EnemySpawns></Config>",
         "<Wave> has no attribute \"intermission\""},
        {"<Config><EnemySpawns><Level><Wave intermission=\"1\"><Round intermission=\"1\"><Enemy id=\"tank\" "
         "from=\"door\"/></Round></Wave></Level></EnemySpawns></Config>",
         "<Enemy> has no attribute \"count\""},
        {"<Config><EnemySpawns><Level><Wave intermission=\"1.5\"/></Level></EnemySpawns></Config>",
         "intermission=\"1.5\" is not a decimal integer"},
        {"<Config><EnemySpawns/></Config>", "no Config/EnemySpawns/Level elements"},
        {"<Config><EnemySpawns>", "waves.xml"},
    };
    for (const auto& [xml, message] : cases) {
        SCOPED_TRACE(message);
        engine::Debug::ClearCapture();
        EXPECT_FALSE(GameParametersXML::LoadFromText(xml, "waves.xml", 1).has_value());
        // Exactly one error per text: the reader gives up at the first problem and does not report
        // follow-ups. The message must also name the file, so that a bad file can be found from
        // the log.
        EXPECT_EQ(ErrorCount(), 1);
        EXPECT_TRUE(LogContains(message));
        EXPECT_TRUE(LogContains("waves.xml"));
    }
}

TEST_F(OlderComponentsTest, WaveListsFromAFolderStayInTheDataFolder) {
    const auto folder = engine::Files::dataFolder() / "levels";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(engine::Files::WriteText(folder / "config.xml", WaveConfig(2)));
    // Load takes a folder relative to the data folder and reads config.xml inside it.
    auto config = GameParametersXML::Load("levels", 2);
    ASSERT_TRUE(config.has_value());
    EXPECT_EQ(config->Waves[0].intermission, 2.f);
    EXPECT_TRUE(LogContains("path not null"));
    // Three ways out of the data folder: climbing at once, an absolute path, and climbing after a
    // folder that does exist. The last shows that checking the start of the path is not enough.
    for (const char* path : {"../outside", "/etc", "levels/../../x"}) {
        SCOPED_TRACE(path);
        engine::Debug::ClearCapture();
        EXPECT_FALSE(GameParametersXML::Load(path, 1).has_value());
        EXPECT_TRUE(LogContains("refused the folder"));
    }
    // A refused folder must not be created in the data root as a side effect.
    EXPECT_FALSE(std::filesystem::exists(engine::Files::dataRoot() / "outside"));
}

TEST_F(OlderComponentsTest, XmlTextHelpers) {
    // The encoding name is returned as written, without changing its case. The attribute is found
    // in either case and with either kind of quote, and UTF-8 is the answer when none is declared,
    // even for empty text.
    const std::pair<const char*, const char*> encodings[] = {
        {"<?xml version=\"1.0\" encoding=\"GB2312\"?><a/>", "GB2312"},
        {"<?xml version='1.0' ENCODING='utf-16'?><a/>", "utf-16"},
        {"<?xml version=\"1.0\"?><a/>", "UTF-8"},
        {"", "UTF-8"},
    };
    for (auto [xml, enc] : encodings) EXPECT_EQ(XmlHelper::GetEncoding(xml), enc) << xml;
    // The root is the first real element: the declaration before it is skipped and its attributes
    // are cut off. Text without an element gives an empty name and the log line checked below.
    const std::pair<const char*, const char*> roots[] = {
        {"<?xml version=\"1.0\"?>\n<ArrayOfAchievementInfo>\n</ArrayOfAchievementInfo>",
         "ArrayOfAchievementInfo"},
        {"<Root attr=\"1\"><Child/></Root>", "Root"},
        {"no element here", ""},
    };
    for (auto [xml, root] : roots) EXPECT_EQ(XmlHelper::GetRootElement(xml), root) << xml;
    EXPECT_TRUE(LogContains("Invalid XML format!"));
}

TEST_F(OlderComponentsTest, RecordFilesRoundTripInTheirEncoding) {
    // The values are chosen to be hard to write: characters outside ASCII, markup characters that
    // need escaping, 0.29, which has no exact binary form, and a large number. The default record
    // added to the list checks that empty strings and lists survive as well.
    AchievementInfo info{AchievementType::Achievement_HeadShotCount,
                         "神枪手 <one> & \"two\"",
                         "Hit {0}",
                         {{0.29, "Coin_10"}, {1e6, "Diamond_5,Coin_1"}}};
    const std::vector<AchievementInfo> list{info, {}};
    const auto dir = engine::Files::dataFolder();
    std::filesystem::create_directories(dir);
    for (const char* encoding : {"UTF-8", "GBK", "UTF-16"}) {
        SCOPED_TRACE(encoding);
        // The upper-case extension is deliberate: the check for .xml must accept it. Each encoding
        // overwrites the same file.
        const auto file = dir / "records.XML";
        ASSERT_TRUE(XmlHelper::SaveFile(file, &list, encoding));
        std::string bytes, text;
        // Reads the raw bytes and converts them separately, so a file written in one encoding but
        // declared as another would show up here. The declaration must still name the encoding the
        // bytes were written in.
        ASSERT_TRUE(engine::Files::ReadText(file, bytes));
        ASSERT_TRUE(XmlHelper::ToUtf8(bytes, encoding, text));
        EXPECT_EQ(XmlHelper::GetEncoding(text), encoding);
        EXPECT_EQ(XmlHelper::Parse<std::vector<AchievementInfo>>(text), list);
    }
    // The development aid's file reads back through a copy beside it.
    auto* mgr = engine::GameObject::Create("A")->AddComponent<AchievementInfoManager>();
    // TestParseXML writes the file and reads it through a copy with "temp" added to its name. The
    // copy must be gone afterwards, while the written file stays and holds one record.
    ASSERT_TRUE(mgr->TestParseXML());
    const auto written = engine::Files::dataFolder() / "Resources" / "data" / "AchievementConfig.xml";
    auto read = XmlHelper::ParseFile<std::vector<AchievementInfo>>(written);
    ASSERT_TRUE(read.has_value());
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ((*read)[0].AchiveType, AchievementType::Achievement_GetCoin);
    EXPECT_EQ((*read)[0].AchiItems, (std::vector<AchievementItem>{{100, "10_15"}}));
    EXPECT_FALSE(std::filesystem::exists(written.string() + "temp"));
    // Checked before the table below, whose calls are meant to fail and log.
    EXPECT_EQ(ErrorCount(), 0);

    struct Bad {
        const char* what;
        bool ok;
        const char* message;
    };
    // The calls run while the table is being built. The loop then looks at their stored results
    // and at the log they have left together; a null message means that just the result is
    // checked.
    const Bad bad[] = {
        {"not .xml", XmlHelper::SaveFile(dir / "records.txt", &list), "输入的文件名有误！"},
        {"null data", XmlHelper::SaveFile<std::vector<AchievementInfo>>(dir / "none.xml", nullptr), nullptr},
        {"unknown encoding", XmlHelper::SaveFile(dir / "e.xml", &list, "NO-SUCH-CODE"),
         "cannot write in the encoding"},
        {"not .xml to read", XmlHelper::ParseFile<AchievementInfo>(dir / "records.txt").has_value(),
         "输入的文件名有误！"},
    };
    for (const Bad& b : bad) {
        EXPECT_FALSE(b.ok) << b.what;
        if (b.message) {
            EXPECT_TRUE(LogContains(b.message)) << b.what;
        }
    }
    // Null data must be refused before the file is opened, or an empty file would be left behind.
    EXPECT_FALSE(engine::Files::FileExists(dir / "none.xml"));
}

TEST_F(OlderComponentsTest, OnlyThisGamesRecordTypesAreMadeFromXml) {
    // The record type is chosen from the root element's name, and the result arrives as a
    // std::any. The pointer form of any_cast gives null on a wrong type instead of throwing, so
    // the assert can stop the test cleanly.
    std::any known = XmlHelper::ParseUnknown(
        "<AchievementItem><Count>7.5</Count><Rewards>Coin_1</Rewards></AchievementItem>");
    ASSERT_NE(std::any_cast<AchievementItem>(&known), nullptr);
    EXPECT_EQ(std::any_cast<AchievementItem>(known).Count, 7.5);

    engine::Debug::ClearCapture();
    // ThreadScript is a class of this game but not a record type, so being a known class is not
    // enough to be made from XML. Each refusal logs one error.
    for (const char* xml : {"<GameObject><name>x</name></GameObject>", "<ThreadScript></ThreadScript>",
                            "<System.Diagnostics.Process/>"})
        EXPECT_FALSE(XmlHelper::ParseUnknown(xml).has_value()) << xml;
    EXPECT_EQ(ErrorCount(), 3);
    EXPECT_TRUE(LogContains("<GameObject> names no record type of this game; refused"));
    EXPECT_TRUE(LogContains("<ThreadScript> names no record type of this game; refused"));
    EXPECT_EQ(XmlHelper::GetSerializer(typeid(std::string)), nullptr);
    // The pointer is to the std::any and not to the record inside it, so no serializer matches and
    // the text is empty.
    EXPECT_EQ(XmlHelper::Serialize(&known), "");
    // A text whose root is another record type, or whose field does not read, gives nothing.
    EXPECT_FALSE(XmlHelper::Parse<AchievementInfo>("<AchievementItem/>").has_value());
    EXPECT_FALSE(XmlHelper::Parse<AchievementItem>("<AchievementItem><Count>many</Count></AchievementItem>")
                     .has_value());
    // An unknown enum word makes the whole record fail here, unlike in the wave lists, where an
    // unknown enemy word falls back to a default.
    EXPECT_FALSE(
        XmlHelper::Parse<AchievementInfo>("<AchievementInfo><AchiveType>Rm</AchiveType></AchievementInfo>")
            .has_value());
}

TEST_F(OlderComponentsTest, DataFileNamesStayInTheirFolder) {
    XMLDataMgr& mgr = XMLDataMgr::instance();
    const AchievementItem item{3, "Coin_3"};
    // Names are passed without an extension; "item" becomes item.xml in the data folder.
    ASSERT_TRUE(mgr.SetData(&item, "item"));
    EXPECT_TRUE(engine::Files::FileExists(engine::Files::dataFolder() / "item.xml"));
    // The wanted type is given at run time, so the record comes back in a std::any and has to be
    // cast.
    std::any back = mgr.LoadData(typeid(AchievementItem), "item");
    ASSERT_NE(std::any_cast<AchievementItem>(&back), nullptr);
    EXPECT_EQ(std::any_cast<AchievementItem>(back), item);

    // Any separator is refused, including "a/b", which would have stayed inside the folder, and
    // the backslash. Writing and reading must apply the same rule.
    for (const char* name : {"../settings", "/tmp/evil", "a/b", "a\\b", "x/../../y"}) {
        SCOPED_TRACE(name);
        engine::Debug::ClearCapture();
        EXPECT_FALSE(mgr.SetData(&item, name));
        EXPECT_FALSE(mgr.LoadData(typeid(AchievementItem), name).has_value());
        EXPECT_TRUE(LogContains("refused the file name"));
    }
    EXPECT_FALSE(engine::Files::FileExists(engine::Files::dataRoot() / "settings.xml"));
    // Resource names go through a separate check with its own message. The log is cleared for each
    // name, so each must produce that line itself.
    for (const char* name : {"../x", "/etc/passwd"}) {
        engine::Debug::ClearCapture();
        EXPECT_FALSE(XmlHelper::ParseFileResource<AchievementItem>(name).has_value());
        EXPECT_TRUE(LogContains("refused the resource name")) << name;
    }
    // No starting asset and no file: nothing, one line.
    engine::Debug::ClearCapture();
    // The name is valid but nothing carries it, which must be told apart from a refused name: the
    // result is empty too, but the message differs.
    EXPECT_FALSE(mgr.LoadData(typeid(AchievementItem), "absent").has_value());
    EXPECT_TRUE(LogContains("does not exist and there is no text asset"));
}

TEST_F(OlderComponentsTest, WorkerThreadStopsThroughItsFlagAndIsJoined) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    engine::GameObject* obj = engine::GameObject::Create("ThreadTest");
    auto* script = obj->AddComponent<ThreadScript>();
    RunFrames(2);
    EXPECT_TRUE(script->running());
    EXPECT_EQ(ThreadScript::Shared(), engine::vec3(800, 800, 800));
    // The worker is in its 3 s pause: stopping wakes it and joins it at once.
    const auto start = std::chrono::steady_clock::now();
    engine::DestroyImmediate(obj);
    // The limit lies far below the 3 s pause, so a worker that slept through its pause before
    // being joined would fail here. Real time is measured because the wait happens outside the
    // game clock.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));

    auto* again = engine::GameObject::Create("ThreadTest2")->AddComponent<ThreadScript>();
    RunFrames(1);
    ASSERT_TRUE(again->running());
    // Here the thread is stopped by hand and the component lives on, whereas above destroying the
    // object had to stop it.
    again->StopThread();
    EXPECT_FALSE(again->running());
    again->StopThread();  // a second stop does nothing
}

TEST_F(OlderComponentsTest, NetworkClientConnectsOnlyToTheConfiguredAddress) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Main"));
    auto* idle = engine::GameObject::Create("Net")->AddComponent<ConnectScript>();
    RunFrames(5);
    EXPECT_EQ(idle->state(), ConnectScript::State::Idle);
    // Counts the matching lines instead of asking whether one exists: over five frames without an
    // address the client must say so once, not once per frame.
    int said = 0;
    for (const auto& e : engine::Debug::Captured())
        said += e.text.find("no test server set") != std::string::npos;
    EXPECT_EQ(said, 1);

    struct Parse {
        const char* text;
        bool ok;
        const char* host;
        int port;
    };
    // An address without a port gets 25000. A port must be a number from 1 to 65535, so 0, 99999
    // and "port" are refused, and so is an empty host.
    for (const Parse& p :
         {Parse{"10.0.0.7", true, "10.0.0.7", 25000}, Parse{"localhost:4000", true, "localhost", 4000},
          Parse{"host:0", false, "", 0}, Parse{"host:99999", false, "", 0}, Parse{":25000", false, "", 0},
          Parse{"host:port", false, "", 0}}) {
        std::string host;
        int port = 0;
        EXPECT_EQ(ConnectScript::ParseAddress(p.text, host, port), p.ok) << p.text;
        // Host and port are compared after a success alone; the test expects nothing of them after
        // a failure.
        if (p.ok) {
            EXPECT_EQ(host, p.host);
            EXPECT_EQ(port, p.port);
        }
    }

    // A local listener stands in for the test server.
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // The port stays zero, which lets the system choose a free one, so the test cannot collide
    // with a port in use. getsockname then reports the chosen port in network byte order, hence
    // the ntohs.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    // The address has to be stored before the client is created. The first component above found
    // none and stayed idle.
    engine::Prefs::SetString(ConnectScript::kHostKey, "127.0.0.1:" + std::to_string(ntohs(addr.sin_port)));

    auto* client = engine::GameObject::Create("Net2")->AddComponent<ConnectScript>();
    // Connecting may take several frames, so the loop polls and leaves as soon as the state is
    // reached, with 60 frames as the limit.
    for (int i = 0; i < 60 && client->state() != ConnectScript::State::Connected; ++i) RunFrames(1);
    EXPECT_EQ(client->state(), ConnectScript::State::Connected);
    EXPECT_TRUE(LogContains("Get Connected..."));
    // The system completes the connection from the listen queue, so the client can be connected
    // before this call takes it.
    const int peer = accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    ASSERT_EQ(write(peer, "hello", 5), 5);  // read and dropped
    close(peer);
    // Closing the peer ends the stream. The client notices it while frames run and must go to
    // Closed, not stay Connected.
    for (int i = 0; i < 60 && client->state() == ConnectScript::State::Connected; ++i) RunFrames(1);
    EXPECT_EQ(client->state(), ConnectScript::State::Closed);
    EXPECT_TRUE(LogContains("DisConnected..."));
    close(listener);
}

TEST_F(OlderComponentsTest, OlderAchievementCountersAndTheirSavedBlock) {
    AchievementState st;
    int saves = 0;
    // Saving and the question about the current weapon are supplied as callbacks, so the counters
    // run here without the rest of the game.
    st.save = [&] { ++saves; };
    bool saw = false;
    st.currentWeaponIsSaw = [&] { return saw; };
    // The same low limit for each entry lets two kills complete the kill achievements, while the
    // single saw kill stays one short.
    for (size_t i = 0; i < st.infos.size(); ++i) st.infos[i].upperlimit = 2;
    st.KillEnemy();
    saw = true;
    st.KillEnemy();  // second kill, with the saw: TookAShoot and Killer reach 2, SawKillers has 1
    EXPECT_EQ(st.enemyKills, 2);
    EXPECT_EQ(st.sawKills, 1);
    EXPECT_TRUE(st.infos[3].complete);
    EXPECT_TRUE(st.infos[5].complete);
    EXPECT_FALSE(st.infos[2].complete);
    EXPECT_EQ(saves, 2);
    // An amount of 5 is above the limit of 2, so one call completes the entry.
    st.CheckAchievemnet_RichMan(5);
    EXPECT_TRUE(st.infos[6].complete);
    // Together with the 2 kills, the six numbers are all different, so two fields swapped in the
    // saved block would show in the byte comparison.
    st.score = 7;
    st.newWeaponsGot = 1;
    st.loseTimes = 3;
    st.newAvatarGot = 4;
    st.upgradeTimes = 5;
    st.infos[15].submitting = true;
    EXPECT_EQ(st.GetCurNumByAchieveType(15), 1);
    EXPECT_EQ(st.GetCurNumByAchieveType(5), 2);
    EXPECT_EQ(st.GetCurNumByAchieveType(4), 0);
    // The saved block holds sixteen entries, so 16 is one past the last index and gives 0 instead
    // of reading beyond the list.
    EXPECT_EQ(st.GetCurNumByAchieveType(16), 0);

    engine::BinaryWriter writer;
    st.Save(writer);
    const std::vector<uint8_t> bytes = writer.TakeBytes();
    // The expected bytes are put together by hand, without Save, so a change of order or size that
    // Save and Load shared would still be caught. The two flags alternate entry by entry.
    progresstest::Bytes expected;
    expected.Int(7).Int(1).Int(2).Int(3).Int(4).Int(5);  // score, weapons, kills, losses, avatars, upgrades
    for (size_t i = 0; i < 16; ++i) expected.Bool(st.infos[i].submitting).Bool(st.infos[i].complete);
    EXPECT_EQ(bytes.size(), AchievementState::kSavedBytes);
    EXPECT_EQ(bytes, expected.b);

    AchievementState back;
    engine::BinaryReader reader(bytes);
    ASSERT_TRUE(back.Load(reader));
    EXPECT_EQ(back.enemyKills, 2);
    EXPECT_EQ(back.sawKills, 0);  // not in the block
    EXPECT_TRUE(back.infos[15].submitting);
    EXPECT_TRUE(back.infos[6].complete);

    AchievementState untouched;
    // One byte is missing at the very end. Load must refuse the block as a whole: had it filled
    // fields while reading, score would already be 7 and entry 6 complete.
    const std::vector<uint8_t> shortBlock(bytes.begin(), bytes.end() - 1);
    engine::BinaryReader shortReader(shortBlock);
    EXPECT_FALSE(untouched.Load(shortReader));
    EXPECT_EQ(untouched.score, 0);
    EXPECT_FALSE(untouched.infos[6].complete);
}

}  // namespace
