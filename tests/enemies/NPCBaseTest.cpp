// The mission chain's people: walking to their path points, arriving (or passing a point that asks
// for nothing), talking, an escort that waits for its trigger's enemies, fading out and reporting
// its mission, and the registry by id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemySpawnTrigger.h"
#include "enemies/MissionMgr.h"
#include "enemies/NPCBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "screens/DialogMgr.h"
#include "screens/DialogPanel.h"
#include "screens/widgets/SideTipPanel.h"
#include "tests/support/GameTest.h"
#include "tests/support/LevelSupport.h"
#include "tests/support/UiSupport.h"

namespace {

using namespace Rotmarch;

// Each test builds people with Person() and stops with Point(), sets a person going with DoActive
// or SetState, and lets game time pass. It then reads the person's state and place, the dialog
// panels or the current mission. The canvas and the battle are made before the dialog manager is
// initialised, and SetUp stops the test if either dialog panel is missing, because the tests use
// both without checking. The registry test needs no walking: it works on the people's ids and on
// who is speaking.
class NPCBaseTest : public testsupport::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        testsupport::MakeCanvas("Canvas");
        testsupport::MakeBareBattle();
        dialogs = DialogMgr::Instance();
        ASSERT_NE(dialogs, nullptr);
        dialogs->Init();
        ASSERT_TRUE(dialogs->dialogPanel && dialogs->sideTipPanel);
    }
    // By default a point has no dialog (-1), no spawner to wait for and no states to take on when
    // leaving.
    NpcPathPoint* Point(engine::vec3 pos, NPCSTATE arrive, int dialog = -1,
                        EnemySpawnTrigger* trigger = nullptr, std::vector<NPCSTATE> leave = {}) {
        return testsupport::AddConfigured<NpcPathPoint>("Point", [&](NpcPathPoint& p) {
            p.transform()->SetPosition(pos);
            p.arriveState = arrive;
            p.arriveDialogId = dialog;
            p.enemySpawnTrigger = trigger;
            p.leaveState = leave;
        });
    }
    NPCBase* Person(int id, std::vector<NpcPathPoint*> points, float speed = 1.f, int mission = -1) {
        return testsupport::AddConfigured<NPCBase>("Person" + std::to_string(id), [&](NPCBase& n) {
            auto* d = n.gameObject()->AddComponent<NPCDialog>();
            // Dialog 1 goes to the dialog box; dialog 2 is a copy with the same lines, marked as
            // an aside, which goes to the side tip panel. Both belong to mission 4.
            Dialog talk;
            talk.dialogId = 1;
            talk.relatedMission = 4;
            talk.infos = {{false, false, "快跟上！"}, {false, false, "这边走。"}};
            Dialog aside = talk;
            aside.dialogId = 2;
            aside.isAside = true;
            d->missionDialogs = {talk, aside};
            // The child with a renderer gives the fade something to act on; the escort test reads
            // its material's alpha.
            engine::GameObject::Create("Body", n.transform())->AddComponent<engine::MeshRenderer>();
            n.npcId = id;
            n.walkSpeed = speed;
            n.bindMissionId = mission;
            for (NpcPathPoint* p : points) n.pathPoints.emplace_back(p);
        });
    }
    std::string BoxText() const { return dialogs->dialogPanel->content->text; }
    DialogMgr* dialogs = nullptr;
};

TEST_F(NPCBaseTest, WalksArrivesAndTalks) {
    // At speed 2 the 10 units take about five seconds: z is near 2 after the first second, and the
    // walk is over before the further five have passed.
    NpcPathPoint* target = Point({0, 0, 10}, NPCSTATE::Idle, 1);
    NPCBase* npc = Person(1, {target}, 2.f);
    EXPECT_EQ(npc->state, NPCSTATE::Idle);
    RunSeconds(1.f);
    EXPECT_EQ(npc->transform()->position().z, 0.f) << "an idle person stands";
    npc->DoActive();
    RunSeconds(1.f);
    EXPECT_NEAR(npc->transform()->position().z, 2.f, 0.1f);
    EXPECT_GT(glm::dot(npc->transform()->forward(), engine::vec3(0, 0, 1)), 0.99f) << "it faces its point";
    EXPECT_FALSE(dialogs->dialogPanel->gameObject()->activeSelf());
    RunSeconds(5.f);
    EXPECT_EQ(npc->state, NPCSTATE::Idle);
    // The tolerance is wider than the arrival distance of 0.2, because a person may stop that far
    // short of the point.
    EXPECT_NEAR(npc->transform()->position().z, 10.f, 0.25f);
    EXPECT_TRUE(dialogs->dialogPanel->gameObject()->activeSelf());
    EXPECT_EQ(BoxText(), "快跟上！");
    EXPECT_EQ(dialogs->dialogNpc.get(), npc);
    EXPECT_FALSE(npc->beActived) << "after its last point";
}

TEST_F(NPCBaseTest, ArrivesWithinTwentyCentimetresAndPassesEmptyPoints) {
    struct Case {
        float distance;
        NPCSTATE arrive;
        NPCSTATE after;
        int index;  // the target after one frame
    };
    // The limit itself does not count as arrival: 0.19 arrives, while 0.2 leaves the person
    // walking to point 0. A point with state None is passed without stopping, so the person still
    // walks but its target is already point 1.
    for (const Case& c :
         {Case{0.19f, NPCSTATE::Idle, NPCSTATE::Idle, 1}, Case{0.2f, NPCSTATE::Idle, NPCSTATE::Walk, 0},
          Case{0.19f, NPCSTATE::None, NPCSTATE::Walk, 1}}) {
        SCOPED_TRACE(c.distance);
        // Speed 0 keeps the person where it is, so the distance in the table alone decides what
        // happens in the one frame.
        NPCBase* npc =
            Person(1, {Point({0, 0, c.distance}, c.arrive, 2), Point({0, 0, 30}, NPCSTATE::Idle)}, 0.f);
        npc->DoActive();
        RunFrames(1);
        EXPECT_EQ(npc->state, c.after);
        EXPECT_EQ(npc->targetPointIndex, c.index);
        // Only an arrival that asks for it shows its aside.
        EXPECT_EQ(dialogs->sideTipPanel->gameObject()->activeSelf(),
                  c.arrive != NPCSTATE::None && c.index == 1);
        // The panel stays open unless hidden, and would spoil the check in the next case. The
        // person is destroyed at once because the next one uses id 1 again, and the registry
        // refuses an id still in use.
        dialogs->sideTipPanel->gameObject()->SetActive(false);
        engine::DestroyImmediate(npc->gameObject());
    }
}

TEST_F(NPCBaseTest, EscortWaitsForItsEnemiesThenFadesAndReportsItsMission) {
    MissionMgr* missions = MissionMgr::Instance();
    MissionInfo clear;
    clear.id = 3;
    clear.relatedTriggerID = 6;
    clear.autoFinish = true;
    clear.nextMission = 4;
    clear.rewards = "1_10";
    MissionInfo escort;
    escort.id = 4;
    // Mission 3 waits for spawner 6, submits itself and leads to mission 4, the one the escort is
    // bound to. Mission 4 has no enemy, item or spawner, so the escort's report is what completes
    // it.
    missions->allMissions = {{3, clear}, {4, escort}};
    missions->hasInit = true;
    ASSERT_TRUE(missions->MakeCurrent(3));

    auto* trigger =
        testsupport::AddConfigured<EnemySpawnTrigger>("Trigger", [](EnemySpawnTrigger& t) { t.id = 6; });
    // The entry's key is what counts as a standing enemy; the null value does not matter here. It
    // keeps the person waiting until the key is reported dead.
    trigger->enemys["E_1"] = nullptr;  // one of its enemies still stands
    NPCBase* npc =
        Person(2, {Point({0, 0, 0.1f}, NPCSTATE::Idle, -1, trigger, {NPCSTATE::Disappear})}, 1.f, escort.id);
    npc->DoActive();
    RunSeconds(1.f);
    EXPECT_EQ(npc->state, NPCSTATE::Idle) << "it waits at the point";
    EXPECT_EQ(missions->CurMission()->id, 3);

    // This one call, with no frame in between, clears the spawner, completes and submits mission
    // 3, makes mission 4 current and sends the waiting person into its leave state. Mission 4 is
    // therefore current well before the fade ends and the escort is reported.
    trigger->OnEnemyDieCallBack("E_1");
    EXPECT_EQ(missions->CurMission()->id, 4) << "the cleared trigger finished its mission";
    EXPECT_EQ(npc->state, NPCSTATE::Disappear);
    RunSeconds(0.5f);
    // Half a second in, the fade must be under way but not over. The body's material has to follow
    // the same value, and the mission must still be open, since the report comes only at the end.
    const float alpha = npc->renderAlpha;
    EXPECT_LT(alpha, 0.6f);
    EXPECT_GT(alpha, 0.1f);
    auto* body = npc->transform()->Find("Body")->gameObject()->GetComponent<engine::MeshRenderer>();
    EXPECT_NEAR(body->material()->color().a, alpha, 0.05f);
    EXPECT_EQ(missions->CurMission()->Mstate(), MissionState::OnGoing);
    RunSeconds(4.f);
    EXPECT_EQ(npc->state, NPCSTATE::Idle);
    EXPECT_EQ(missions->CurMission()->Mstate(), MissionState::Completed);
}

// Mission 0 is current and has no conditions of its own, so it would be open to a stray escort
// report. The person keeps the default binding of -1, and its return to Idle shows that the fade
// has ended and the moment for a report has passed.
TEST_F(NPCBaseTest, AnUnboundPersonThatFadesReportsNothing) {
    MissionMgr* missions = MissionMgr::Instance();
    MissionInfo zero;
    zero.id = 0;
    missions->allMissions = {{0, zero}};
    ASSERT_TRUE(missions->MakeCurrent(0));
    NPCBase* npc = Person(3, {});
    npc->SetState(NPCSTATE::Disappear);
    RunSeconds(4.f);
    EXPECT_EQ(npc->state, NPCSTATE::Idle);
    EXPECT_EQ(missions->CurMission()->Mstate(), MissionState::OnGoing);
}

TEST_F(NPCBaseTest, RegistryByIdAndTheSpeaker) {
    NPCMgr* mgr = NPCMgr::Instance();
    ASSERT_NE(mgr, nullptr);
    NPCBase* first = Person(7, {});
    // The second person with id 7 is logged and not registered, but it lives on as an object.
    NPCBase* twin = Person(7, {});
    EXPECT_EQ(mgr->GetNpc(7), first);
    EXPECT_TRUE(LogContains("the person id 7"));
    EXPECT_EQ(mgr->GetNpc(9), nullptr);
    EXPECT_TRUE(LogContains("不包含id为9的NPC"));
    // Removal looks at the person as well as the id: the twin also has id 7, yet it is reported as
    // not in the list and the first one stays.
    mgr->RemoveNpc(twin);
    EXPECT_TRUE(LogContains("7不在NPC列表中"));
    EXPECT_EQ(mgr->GetNpc(7), first) << "removing the refused twin keeps the registered one";
    // Destroying the registered person frees its id at once, without waiting for a frame.
    engine::DestroyImmediate(first->gameObject());
    EXPECT_EQ(mgr->allNPC.count(7), 0u);

    // Without a speaker there is nobody to ask for the next dialog.
    dialogs->ShowNextDialog();
    EXPECT_FALSE(dialogs->dialogPanel->gameObject()->activeSelf());
    MissionMgr* missions = MissionMgr::Instance();
    MissionInfo four;
    four.id = 4;
    missions->allMissions = {{4, four}};
    ASSERT_TRUE(missions->MakeCurrent(4));
    // The twin can still speak although the registry refused it, because the next dialog is asked
    // of dialogNpc directly. Mission 4 is made current first, as both of its dialogs belong to
    // that mission; the box then opens with the first line of dialog 1.
    dialogs->dialogNpc = twin;
    dialogs->ShowNextDialog();
    EXPECT_TRUE(dialogs->dialogPanel->gameObject()->activeSelf());
    EXPECT_EQ(BoxText(), "快跟上！");
}

}  // namespace
