// The dialog box: one line per click on the box, then it closes and runs its end action; a line
// that pays submits the mission; play stands still while it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/MissionMgr.h"
#include "enemies/NPCBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "screens/DialogMgr.h"
#include "screens/DialogPanel.h"
#include "screens/UIMgr.h"
#include "tests/support/GameTest.h"
#include "tests/support/LevelSupport.h"
#include "tests/support/UiSupport.h"

namespace {

using namespace Rotmarch;

// Builds a canvas, a bare battle, two chained missions and a speaking NPC, then drives the dialog
// panel and checks what the player and the mission manager would see. A dialog goes in through
// ShowDialog; clicks on the box, or direct ShowNextDialog calls, carry it to its end action, which
// acts on the speaker or on the current mission. SetUp initialises the dialog manager before it
// takes the panel pointer that the tests share.
class DialogPanelTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        testsupport::MakeCanvas("Canvas");
        testsupport::MakeBareBattle();
        ASSERT_NE(UIMgr::Instance(), nullptr);
        dialogs = DialogMgr::Instance();
        dialogs->Init();
        panel = dialogs->dialogPanel.get();
        ASSERT_NE(panel, nullptr);
        missions = MissionMgr::Instance();
        for (int id : {1, 2}) {
            // Mission 1 leads to 2, and 2 leads to 3, which is left out so that a test can run off
            // the end of the chain.
            MissionInfo m;
            m.id = id;
            m.nextMission = id + 1;
            m.rewards = "3_1";
            missions->allMissions[id] = m;
        }
        ASSERT_TRUE(missions->MakeCurrent(1));
        speaker = testsupport::AddConfigured<NPCBase>("Speaker", [](NPCBase& n) { n.npcId = 1; });
    }
    // Both flags of each line start false; a test that needs a paying line sets getPrize on the
    // returned dialog afterwards.
    static Dialog Lines(std::vector<std::string> texts, DialogEndAction end, int related = 1) {
        Dialog d;
        d.relatedMission = related;
        d.endAction = end;
        for (const std::string& t : texts) d.infos.push_back({false, false, t});
        return d;
    }
    bool Showing() const { return panel->gameObject()->activeSelf(); }
    std::string Text() const { return panel->content->text; }
    bool Click() { return testsupport::ClickAt(panel->transform(), "Box"); }

    DialogMgr* dialogs = nullptr;
    DialogPanel* panel = nullptr;
    MissionMgr* missions = nullptr;
    NPCBase* speaker = nullptr;
};

TEST_F(DialogPanelTest, PagesLineByLineThenRunsItsEndAction) {
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(UIMgr::Instance()->PlayStopped());
    dialogs->ShowDialog(Lines({"第一句", "第二句", "第三句"}, DialogEndAction::ActiveSelf), speaker);
    EXPECT_TRUE(Showing());
    EXPECT_TRUE(UIMgr::Instance()->PlayStopped()) << "the battle lets go of the mouse";
    EXPECT_EQ(Text(), "第一句");
    ASSERT_TRUE(Click());
    EXPECT_EQ(Text(), "第二句");
    ASSERT_TRUE(Click());
    EXPECT_EQ(Text(), "第三句");
    EXPECT_TRUE(Showing());
    EXPECT_FALSE(speaker->beActived);
    // The third click finds no fourth line, so it closes the box, returns the index to 0 and
    // activates the speaker.
    ASSERT_TRUE(Click());
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(UIMgr::Instance()->PlayStopped());
    EXPECT_EQ(panel->dialogIndex, 0);
    EXPECT_TRUE(speaker->beActived);
    EXPECT_EQ(speaker->state, NPCSTATE::Walk);
}

TEST_F(DialogPanelTest, PayingLineAndChangeMissionMoveTheChain) {
    Dialog paying = Lines({"干得好。", "这是你的奖励。"}, DialogEndAction::None);
    // Index 1 pays, so mission 1 is still current while the first line shows and the step to the
    // second moves on to 2.
    paying.infos[1].getPrize = true;
    dialogs->ShowDialog(paying, speaker);
    EXPECT_EQ(missions->CurMission()->id, 1);
    panel->ShowNextDialog();
    EXPECT_EQ(missions->CurMission()->id, 2) << "showing the paying line submitted the mission";
    panel->ShowNextDialog();
    EXPECT_FALSE(Showing());

    // The speaker's dialog of the next mission follows a mission change.
    speaker->missionDialogs = {Lines({"下一个任务。"}, DialogEndAction::None, 3)};
    // Mission 2 is current and names 3 as its next. With no entry for 3 the current mission
    // becomes null, and the speaker's waiting dialog stays closed.
    dialogs->ShowDialog(Lines({"走吧。"}, DialogEndAction::ChangeMission, 2), speaker);
    panel->ShowNextDialog();
    EXPECT_EQ(missions->CurMission(), nullptr) << "mission 3 is not in this chain";
    EXPECT_FALSE(Showing());
    missions->allMissions[3] = missions->allMissions[2];
    missions->allMissions[3].id = 3;
    // The change above left no current mission, so 2 must be made current again before the same
    // dialog is repeated.
    ASSERT_TRUE(missions->MakeCurrent(2));
    dialogs->ShowDialog(Lines({"走吧。"}, DialogEndAction::ChangeMission, 2), speaker);
    // One call ends this dialog and opens the speaker's dialog for mission 3, which is why the box
    // is still showing.
    panel->ShowNextDialog();
    EXPECT_EQ(missions->CurMission()->id, 3);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Text(), "下一个任务。");
}

}  // namespace
