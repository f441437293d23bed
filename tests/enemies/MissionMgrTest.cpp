// The mission chain: read from its resource, completed by the reports, submitted with its reward
// tip, advanced and remembered, and the way back to another scene three seconds after completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GameApp.h"
#include "enemies/MissionMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "screens/widgets/FlagText.h"
#include "tests/support/GameTest.h"
#include "tests/support/LevelSupport.h"
#include "tests/support/UiSupport.h"

namespace {

using namespace Rotmarch;

// Most tests fill the manager's mission table by hand, make one mission current and send it
// progress reports: an enemy killed, an item picked up, a spawner cleared, an escort finished. The
// outcome is then read from the current mission, the reward tips, the saved preference, the log or
// the active scene. A mission must be made current before any report, since reports change nothing
// without one. The last two tests leave the manager aside and check the component that lists
// missions and the one that shows scene objects by index.
class MissionMgrTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        testsupport::MakeCanvas("Canvas");
        testsupport::MakeBareBattle();
        mgr = MissionMgr::Instance();
        ASSERT_NE(mgr, nullptr);
    }
    // A chain of the given missions, the first current.
    void Chain(std::vector<MissionInfo> missions) {
        // Marks the manager as already initialised, so that an Init does not read the resource's
        // missions over this hand-made table.
        mgr->hasInit = true;
        mgr->allMissions.clear();
        for (const MissionInfo& m : missions) mgr->allMissions[m.id] = m;
        // The first mission's id is taken with front(), so the list passed in must not be empty.
        ASSERT_TRUE(mgr->MakeCurrent(missions.front().id));
    }
    // A next mission of -1 ends the chain; fields not set here keep the defaults of MissionInfo,
    // and the tests add only what they need.
    static MissionInfo Mission(int id, int next = -1) {
        MissionInfo m;
        m.id = id;
        m.nextMission = next;
        return m;
    }
    // The texts of the reward tips shown so far.
    static std::vector<std::string> Tips() {
        std::vector<std::string> out;
        for (FlagText* tip : engine::FindObjectsOfType<FlagText>())
            if (tip->content) out.push_back(tip->content->text);
        return out;
    }
    MissionMgr* mgr = nullptr;
};

TEST_F(MissionMgrTest, InitReadsTheChainOnce) {
    mgr->Init();
    ASSERT_NE(mgr->CurMission(), nullptr);
    EXPECT_EQ(mgr->CurMission()->id, 1);
    EXPECT_EQ(mgr->CurMission()->Mstate(), MissionState::OnGoing);
    EXPECT_GE(mgr->allMissions.size(), 4u);
    // The chain is linked: every mission but the last names one that exists.
    for (const auto& [id, m] : mgr->allMissions)
        EXPECT_TRUE(m.nextMission == -1 || mgr->allMissions.count(m.nextMission)) << id;
    // The table is emptied first so that a second read would show: if Init loaded again, the
    // missions would be back.
    mgr->allMissions.clear();
    mgr->Init();
    EXPECT_TRUE(mgr->allMissions.empty()) << "a second Init reads nothing";
}

TEST_F(MissionMgrTest, EachReportCompletesOnlyItsMission) {
    struct Case {
        const char* name;
        std::function<void(MissionInfo&)> set;
        std::function<void(MissionMgr&)> wrong;  // reports that must change nothing
        std::function<void(MissionMgr&)> right;  // one report that counts
        int needed;
    };
    // The wrong reports are near misses. The trigger mission waits for spawner 5, so it is sent
    // spawner 6 and also item 5, which has the right number but is the wrong kind of report.
    const Case cases[] = {
        {"kill", [](MissionInfo& m) { m.relatedEnemyType = EnemyType::E_NORMAL_1, m.relatedNum = 3; },
         [](MissionMgr& g) { g.SetEnemyDie(EnemyType::E_NORMAL_2), g.SetGetItem(7), g.SetEnemySpawnOver(5); },
         [](MissionMgr& g) { g.SetEnemyDie(EnemyType::E_NORMAL_1); }, 3},
        {"item", [](MissionInfo& m) { m.relatedItemId = 7, m.relatedNum = 2; },
         [](MissionMgr& g) { g.SetGetItem(8), g.SetEnemyDie(EnemyType::E_NORMAL_1), g.SetConvoyNpcOver(2); },
         [](MissionMgr& g) { g.SetGetItem(7); }, 2},
        {"trigger", [](MissionInfo& m) { m.relatedTriggerID = 5; },
         [](MissionMgr& g) { g.SetEnemySpawnOver(6), g.SetGetItem(5); },
         [](MissionMgr& g) { g.SetEnemySpawnOver(5); }, 1},
        {"escort", [](MissionInfo&) {}, [](MissionMgr& g) { g.SetConvoyNpcOver(0), g.SetEnemySpawnOver(1); },
         [](MissionMgr& g) { g.SetConvoyNpcOver(1); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MissionInfo m = Mission(1);
        c.set(m);
        // The chain is rebuilt for each case, so counts reached by the previous mission do not
        // carry over.
        Chain({m});
        // Wrong reports are mixed in before each right one. For the kill mission, which needs 3,
        // the state is checked at 0, 1 and 2 counted kills and must still be OnGoing; only the
        // third completes it.
        for (int i = 0; i < c.needed; ++i) {
            c.wrong(*mgr);
            EXPECT_EQ(mgr->CurMission()->Mstate(), MissionState::OnGoing);
            c.right(*mgr);
        }
        EXPECT_EQ(mgr->CurMission()->Mstate(), MissionState::Completed);
    }
    // Without a current mission the reports change nothing.
    mgr->MakeCurrent(-1);
    mgr->SetEnemyDie(EnemyType::E_NORMAL_1);
    mgr->SetConvoyNpcOver(1);
    EXPECT_EQ(mgr->CurMission(), nullptr);
}

TEST_F(MissionMgrTest, SubmittingShowsTheRewardsAndMovesOn) {
    MissionInfo first = Mission(1, 2);
    // Rewards are item_count pairs separated by commas: "5_2,7_1" is two of item 5 and one of item
    // 7. Both end up in a single tip, joined without a separator.
    first.rewards = "5_2,7_1";
    first.relatedItemId = 9;
    first.relatedNum = 1;
    first.autoFinish = true;
    MissionInfo second = Mission(2, 3);
    second.rewards = "5_x,8_3,7";  // two pairs that do not parse
    MissionInfo third = Mission(3);
    Chain({first, second, third});

    mgr->SetGetItem(9);  // completes and, finishing by itself, submits
    ASSERT_EQ(mgr->CurMission()->id, 2);
    EXPECT_EQ(mgr->CurMission()->Mstate(), MissionState::OnGoing);
    EXPECT_EQ(Tips(), std::vector<std::string>{"获得物品:ID=5,数量=2ID=7,数量=1"});
    // The preference holds the id of the mission just made current, and it is already written out,
    // so the place in the chain does not depend on a later save.
    EXPECT_EQ(engine::Prefs::GetInt(MissionMgr::recorderKey), 2);
    EXPECT_FALSE(engine::Prefs::hasUnsavedChanges());

    // The second mission was never completed; this call moves on all the same and shows its reward
    // tip.
    mgr->DoChangeMission();
    EXPECT_EQ(mgr->CurMission()->id, 3);
    // Each bad pair is logged in quotes by itself: "5_x" has no numeric count and "7" has no count
    // at all. The good pair between them, 8_3, is still paid.
    EXPECT_TRUE(LogContains("\"5_x\""));
    EXPECT_TRUE(LogContains("\"7\""));
    const std::vector<std::string> tips = Tips();
    // Earlier tips may still exist, so this counts the one expected text and does not compare the
    // whole list.
    EXPECT_EQ(std::count(tips.begin(), tips.end(), std::string("获得物品:ID=8,数量=3")), 1) << tips.size();
    EXPECT_EQ(second.GetRewards(), (std::map<int, int>{{8, 3}}));

    mgr->DoSubmitMission();
    // A mission without rewards is logged, but the submission still goes through and the chain
    // ends.
    EXPECT_TRUE(LogContains("任务3没有配置奖励数据"));
    EXPECT_EQ(mgr->CurMission(), nullptr) << "the last mission leads nowhere";
    // There is no next mission to record, so the saved id stays at 3.
    EXPECT_EQ(engine::Prefs::GetInt(MissionMgr::recorderKey), 3);
}

TEST_F(MissionMgrTest, CompletionGoesBackThreeSecondsLater) {
    const std::string start = engine::SceneManager::activeSceneName();
    MissionInfo stay = Mission(1, 2);
    stay.relatedTriggerID = 1;  // no way back: stays
    MissionInfo back = Mission(2);
    back.relatedTriggerID = 2;
    back.backScene = "Legacy2DDemo";
    Chain({stay, back});
    mgr->SetEnemySpawnOver(1);
    // Four seconds is longer than the delay for going back, so a scene change would have happened
    // by now.
    RunSeconds(4.f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), start);
    mgr->curMission.relatedScene = "";
    mgr->ChangeSceneToMission();
    RunFrames(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), start) << "an empty mission scene loads nothing";

    mgr->MakeCurrent(2);
    mgr->SetEnemySpawnOver(2);
    // The two waits close in on the three-second delay: nothing may change at 2.9 seconds, and the
    // scene must have changed by 3.2.
    RunSeconds(2.9f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), start);
    RunSeconds(0.3f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Legacy2DDemo");
}

TEST_F(MissionMgrTest, RepeatedIdsAreRefused) {
    engine::GameObject* obj = engine::GameObject::Create("Infos");
    auto* infos = obj->AddComponent<MissionInfos>();
    EXPECT_TRUE(infos->GetAllMissions().empty());
    // The two missions with id 1 differ in their next mission, 2 against 3, which tells the test
    // which of them was kept.
    MissionInfo a = Mission(1, 2), b = Mission(1, 3), c = Mission(2);
    infos->allMissions = {a, b, c};
    const auto all = infos->GetAllMissions();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all.at(1).nextMission, 2) << "the first of a repeated id is kept";
    EXPECT_TRUE(LogContains("the mission id 1 is used twice"));
}

TEST_F(MissionMgrTest, MissionObjectsShownByIndex) {
    engine::GameObject* root = engine::GameObject::Create("Objects");
    for (int i = 0; i < 3; ++i) engine::GameObject::Create("Child" + std::to_string(i), root->transform());
    auto* objects = root->AddComponent<SceneMissionObjects>();
    // Sorting has to come first: it gives the children the missionObj_ names, numbered from 0,
    // that the lookups below rely on.
    objects->Sorting();
    EXPECT_EQ(root->name(), "SceneMissionObjects");
    const int errors = ErrorCount();
    // Indices are separated by underscores and their order does not matter: "2_0" shows objects 2
    // and 0 and hides object 1, without logging an error.
    objects->SetMissionObjectVisiable("2_0");
    EXPECT_EQ(ErrorCount(), errors);
    EXPECT_TRUE(root->transform()->Find("missionObj_2")->gameObject()->activeSelf());
    EXPECT_TRUE(root->transform()->Find("missionObj_0")->gameObject()->activeSelf());
    EXPECT_FALSE(root->transform()->Find("missionObj_1")->gameObject()->activeSelf());
    // With three children, 5 is out of range and "a" is no index; each is reported separately.
    objects->SetMissionObjectVisiable("5_a");
    EXPECT_TRUE(LogContains("场景不包含物体5"));
    EXPECT_TRUE(LogContains("场景不包含物体a"));
}

}  // namespace
