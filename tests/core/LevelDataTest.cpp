// A level is played only on data that loaded whole: a broken part the level needs sends the
// player back to the menu with one line; a broken part it does not need leaves it playable.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/GameScene.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "engine/core/Files.h"
#include "engine/core/SceneManager.h"
#include "tests/support/GameTest.h"

namespace {

using namespace Rotmarch;
namespace fs = std::filesystem;

// Gives a test a private copy of the assets and a way to damage one JSON file in it, while the
// rest of the data stays as the game ships it.
class LevelDataTest : public testsupport::GameTest {
protected:
    // The game's assets, in the test's own folder, to be broken one file at a time.
    void CopyGameAssets() {
        // Overwriting is needed because the cases share one folder: the copy puts back the file an
        // earlier case broke, and without the option fs::copy would fail on files already there.
        fs::copy(fs::path(ROTMARCH_ASSET_DIR), testAssetRoot(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void EditJson(const std::string& relative, const std::function<void(nlohmann::json&)>& edit) {
        const fs::path file = testAssetRoot() / relative;
        // The temporary stream closes at the end of this statement, before the same file is opened
        // for writing below. A file that does not parse throws, which fails the test.
        nlohmann::json j = nlohmann::json::parse(std::ifstream(file));
        edit(j);
        std::ofstream(file) << j.dump(1);
    }
};

struct Case {
    const char* what;
    std::string file;                           // under the asset folder
    // When this is null, the text below replaces the file's whole content instead.
    std::function<void(nlohmann::json&)> edit;  // a JSON file changed, or
    std::string text;                           // a file written anew
    const char* level;
    bool plays;
    // Each entry is searched for as a part of the log, so it may leave out the rest of the
    // message.
    std::vector<std::string> said;  // in the log: the reader's line and the level's
};

TEST_F(LevelDataTest, ALevelNeedsEveryPartItUsesReadWhole) {
    // The row is well-formed XML, but its lv is not a number. Two cases share it: the endless
    // level is refused because of it, while the story level plays and only the reader's line is
    // logged.
    const std::string brokenRewards = "<Root><Row lv=\"x\"/></Root>";
    const std::vector<Case> cases = {
        {"an enemy kind's template with a word where a number belongs",
         "templates/enemies/E_DOG.json",
         [](nlohmann::json& j) {
             for (auto& c : j["components"])
                 if (c["type"] == "EnemyAttr") c["_damage"] = "lots";
         },
         "",
         "Rotmarch_1_1",
         false,
         {"E_DOG.json: object 'E_DOG', field 'EnemyAttr._damage': expected a number",
          "Level \"Rotmarch_1_1\" not started: the enemy template \"E_DOG\""}},
        {"an enemy kind's controller with a default of the wrong type",
         "animators/EnemyDog.json",
         [](nlohmann::json& j) { j["parameters"][0]["default"] = "one"; },
         "",
         "Rotmarch_1_5",
         false,
         {"EnemyDog.json: parameter 'StartID': default \"one\" does not fit the type int",
          "asset \"EnemyDog\" was read with 1 problem(s)", "Level \"Rotmarch_1_5\" not started"}},
        {"the scene itself",
         "scenes/Rotmarch_1_3.json",
         [](nlohmann::json& j) { j["objects"][0]["layer"] = "top"; },
         "",
         "Rotmarch_1_3",
         false,
         {"Rotmarch_1_3.json", "Level \"Rotmarch_1_3\" not started: the scene was read"}},
        {"the endless rewards table, in an endless level",
         "config/ArenaRewardInGame.xml",
         nullptr,
         brokenRewards,
         "Rotmarch_1_2000",
         false,
         {"ArenaRewardInGame.xml: row 1",
          "Level \"Rotmarch_1_2000\" not started: the record table ArenaRewardInGame"}},
        {"the endless rewards table, in a story level",
         "config/ArenaRewardInGame.xml",
         nullptr,
         brokenRewards,
         "Rotmarch_1_1",
         true,
         {"ArenaRewardInGame.xml: row 1"}},
        {"the leaderboard: the arena shows it empty, the level plays",
         "config/RankData.xml",
         nullptr,
         "<Root>",
         "Rotmarch_1_2000",
         true,
         {"RankData.xml"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The order matters. The restart keeps data and log lines of the earlier case from
        // deciding this one, the fresh copy undoes the earlier damage, and the file is broken
        // before the test assets are put to use and the level loads.
        RestartProcess();
        CopyGameAssets();
        if (c.edit)
            EditJson(c.file, c.edit);
        else
            WriteTestAsset(c.file, c.text);
        UseTestAssets();
        // The load itself succeeds even for a level that will be refused; the refusal shows only
        // in the frames run afterwards.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(c.level));
        RunFrames(2);
        GameApp& app = GameApp::GetInstance();
        for (const std::string& s : c.said) EXPECT_TRUE(LogContains(s)) << s;
        if (c.plays) {
            ASSERT_NE(app.GetGameScene(), nullptr);
            EXPECT_EQ(engine::SceneManager::activeSceneName(), c.level);
            // The reader's complaint about the unneeded table is expected in the log, but no
            // refusal may follow it.
            EXPECT_FALSE(LogContains("not started"));
        } else {
            EXPECT_EQ(app.GetGameScene(), nullptr) << "no battle on half-loaded data";
            // The way back has two steps: the loading scene is already active after two frames,
            // and the menu follows within the next 1.5 seconds. Running that time first would miss
            // the loading scene.
            EXPECT_EQ(engine::SceneManager::activeSceneName(), "loading");
            RunSeconds(1.5f);
            EXPECT_EQ(engine::SceneManager::activeSceneName(), "Main") << "back to the menu";
        }
        // Holds for played and refused levels alike: bad level data ends the level, not the
        // application's start-up.
        EXPECT_FALSE(app.startUpStopped()) << "the rest of the game goes on";
    }
}

}  // namespace
