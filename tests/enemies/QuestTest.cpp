// The older objectives: kill-all with and without proximity triggers, bombs planted at spots and
// the exit reached, the survival clock, and the spots' planting undone by a living enemy.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "enemies/Enemy.h"
#include "enemies/Quest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EnemySupport.h"

namespace {

using namespace Rotmarch;

// Steps quest objects by hand against a battle scene and compares the mission text and the
// completed flag after each change. WithGlow builds the exit and the spots, CreateBombSpots turns
// the tagged objects into BombSpot entries, and the quest is set after that. The tests then move
// the player, the enemies or the clock and call DoLogic before they look at the result.
class QuestTest : public testsupport::EnemyTest {
protected:
    // An object with a switched-off "glow" child, as the scenes have the exit and the spots.
    engine::GameObject* WithGlow(const std::string& name, engine::vec3 pos, const char* tag = nullptr) {
        engine::GameObject* obj = engine::GameObject::Create(name);
        if (tag) obj->SetTag(tag);
        obj->transform()->SetPosition(pos);
        engine::GameObject* glow = engine::GameObject::Create("glow", obj->transform());
        // The glow starts switched off, so a later GlowOn that returns true shows that spot or
        // quest code lit it.
        glow->AddComponent<engine::MeshRenderer>()->SetEnabled(false);
        return obj;
    }
    static bool GlowOn(engine::GameObject* obj) {
        return obj->transform()->Find("glow")->gameObject()->GetComponent<engine::MeshRenderer>()->enabled();
    }
    void PutPlayer(engine::vec3 pos) { scene()->GetPlayer()->GetTransform()->SetPosition(pos); }
    // One height for the exit, the spots and the enemies keeps the distances below horizontal.
    static constexpr float kY = 10000.1f;
};

TEST_F(QuestTest, KillAllCountsEnemiesAndWaitsForTriggers) {
    GameScene* s = MakeBareScene();
    auto quest = std::make_unique<KillAllQuest>();
    // SetQuest takes ownership, so the raw pointer is taken before the move. It is not used after
    // the second SetQuest below, which replaces the quest it points to.
    KillAllQuest* q = quest.get();
    s->SetQuest(std::move(quest));
    EXPECT_EQ(q->GetQuestType(), QuestType::KillAll);
    struct Case {
        int enemies;
        const char* text;
    };
    // A count of 12 is hidden behind question marks while 9 is shown as it is; 10 and 11 are not
    // pinned down here.
    for (const Case& c : {Case{12, "Mission: Kill Them All  ???"}, Case{9, "Mission: Kill Them All  9"},
                          Case{1, "Mission: Kill Them All  1"}}) {
        // ModifyEnemyNum takes a difference, not a total: going from 12 enemies to 9 passes -3,
        // and from 9 to 1 passes -8.
        s->ModifyEnemyNum(c.enemies - s->EnemyNum());
        q->DoLogic();
        EXPECT_EQ(q->GetQuestInfo(), c.text);
        EXPECT_FALSE(q->QuestCompleted());
    }
    // A level without proximity triggers is done once its enemies are.
    s->ModifyEnemyNum(-1);
    q->DoLogic();
    EXPECT_TRUE(q->QuestCompleted());
    EXPECT_EQ(q->GetQuestInfo(), "Mission Complete");

    // With triggers, every one must have spawned its maximum.
    s->SetQuest(std::make_unique<KillAllQuest>());
    // The triggers capture these flags by reference, so setting second later changes the answer of
    // a trigger already added. The enemy count is still 0, which leaves the triggers as the one
    // thing holding the quest back.
    bool first = true, second = false;
    s->AddTrigger([&] { return first; });
    s->AddTrigger([&] { return second; });
    s->GetQuest()->DoLogic();
    EXPECT_FALSE(s->GetQuest()->QuestCompleted());
    second = true;
    s->GetQuest()->DoLogic();
    EXPECT_TRUE(s->GetQuest()->QuestCompleted());
}

TEST_F(QuestTest, BombsPlantedThenExitReached) {
    GameScene* s = MakeScene();
    ASSERT_NE(s->GetPlayer(), nullptr);
    engine::GameObject* exit = WithGlow("Exit", {0, kY, 30});
    // Lit on purpose before the quest exists; the check after SetQuest then proves that the quest
    // put it out.
    exit->transform()->Find("glow")->gameObject()->GetComponent<engine::MeshRenderer>()->SetEnabled(true);
    engine::Ref<engine::GameObject> spots[4];
    // The spots stand 20 m apart, so the player can be within the 5 m reach of just one at a time.
    for (int i = 0; i < 4; ++i)
        spots[i] = WithGlow("Spot" + std::to_string(i), {i * 20.f, kY, 0}, "BombSpot");
    s->CreateBombSpots();
    ASSERT_EQ(s->GetBombSpots().size(), 3u);
    RunFrames(1);  // the spot left over goes at the end of the frame
    int left = 0;
    // A Ref tests false once its object is destroyed, so this counts the spots that survived the
    // choice of three out of four.
    for (auto& r : spots) left += r ? 1 : 0;
    EXPECT_EQ(left, 3);

    s->SetQuest(std::make_unique<BombQuest>());
    auto* q = dynamic_cast<BombQuest*>(s->GetQuest());
    ASSERT_NE(q, nullptr);
    EXPECT_FALSE(GlowOn(exit)) << "the exit glows only once the bombs are in";
    EXPECT_EQ(q->GetQuestInfo(), "Mission: Bomb 3/3");

    BombSpot* spot = s->GetBombSpots()[0].get();
    // 4.9 m counts as in the spot and 5.1 m does not, which brackets a reach of 5 m.
    PutPlayer(spot->spotTransform->position() + engine::vec3(4.9f, 0, 0));
    EXPECT_TRUE(spot->CheckInSpot());
    PutPlayer(spot->spotTransform->position() + engine::vec3(5.1f, 0, 0));
    EXPECT_FALSE(spot->CheckInSpot());
    spot->Install();
    EXPECT_FALSE(spot->CheckInSpot()) << "only an empty spot takes a bomb";
    // Planting takes 5 s: 2.5 s gives a progress of 0.5, and the further 2.6 s brings it to 5.1 s,
    // just past the end. The state moves on in the DoLogic after that.
    RunSeconds(2.5f);
    EXPECT_NEAR(spot->GetInstallingProgress(), 0.5f, 0.02f);
    spot->DoLogic();
    EXPECT_TRUE(spot->isInstalling());
    RunSeconds(2.6f);
    spot->DoLogic();
    EXPECT_EQ(spot->GetSpotState(), BombSpotState::Installed);
    EXPECT_TRUE(GlowOn(spot->bombSpotObj.get()));
    EXPECT_EQ(q->GetQuestInfo(), "Mission: Bomb 2/3");

    // Writing the state directly bypasses the spot's own DoLogic, so the quest has to be told to
    // recount by hand.
    for (const auto& other : s->GetBombSpots()) other->bss = BombSpotState::Installed;
    q->CheckAllBombComplete();
    EXPECT_EQ(q->GetQuestInfo(), "Mission: Bomb Complete, Get to The Exit!");
    EXPECT_TRUE(GlowOn(exit));
    // The exit is at z = 30, so 27.9 is 2.1 m short of it and 28.1 is 1.9 m, one on each side of a
    // 2 m reach.
    PutPlayer({0, kY, 27.9f});
    q->DoLogic();
    EXPECT_FALSE(q->QuestCompleted());
    PutPlayer({0, kY, 28.1f});
    s->DoLogic(testsupport::kFrame);  // the battle steps its quest
    EXPECT_TRUE(q->QuestCompleted());
    EXPECT_EQ(q->GetQuestInfo(), "Mission Complete");
}

TEST_F(QuestTest, LivingEnemyNearASpotUndoesThePlanting) {
    GameScene* s = MakeScene();
    WithGlow("Spot", {0, kY, 10}, "BombSpot");
    s->CreateBombSpots();
    ASSERT_EQ(s->GetBombSpots().size(), 1u) << "a scene with fewer than three spots uses the ones it has";
    BombSpot* spot = s->GetBombSpots()[0].get();
    // The dead enemy is 1 m from the spot at z = 10 and the living one 6 m, so the first fails on
    // its state and the second on its distance.
    auto dead = Spawn(MakeEnemyObject("E_1"), Enemy::IDLE_STATE);
    dead->SetState(Enemy::DEAD_STATE, false);
    dead->GetTransform()->SetPosition({0, kY, 11});
    auto far = Spawn(MakeEnemyObject("E_2"), Enemy::IDLE_STATE);
    far->GetTransform()->SetPosition({0, kY, 16});
    spot->Install();
    spot->DoLogic();
    EXPECT_TRUE(spot->isInstalling()) << "dead and far enemies leave the bomb alone";
    // Now 4 m from the spot and alive, which is enough for a single DoLogic to drop the planting.
    far->GetTransform()->SetPosition({0, kY, 14});
    spot->DoLogic();
    EXPECT_EQ(spot->GetSpotState(), BombSpotState::UnInstalled);
}

TEST_F(QuestTest, MissingExitAndInstantSpotsAreHandled) {
    GameScene* s = MakeScene();
    WithGlow("Spot", {0, kY, 10}, "BombSpot");
    s->CreateBombSpots();
    s->SetQuest(std::make_unique<BombQuest>());
    auto* q = dynamic_cast<BombQuest*>(s->GetQuest());
    EXPECT_TRUE(LogContains("has no object \"Exit\""));
    BombSpot* spot = s->GetBombSpots()[0].get();
    // With no planting time, elapsed over total would be 0 / 0; the progress has to read as
    // finished instead.
    spot->installTimeTakes = 0.f;
    spot->Install();
    EXPECT_FLOAT_EQ(spot->GetInstallingProgress(), 1.f);
    spot->DoLogic();
    EXPECT_EQ(spot->GetSpotState(), BombSpotState::Installed);
    // No call on the quest is needed here: the spot's DoLogic that finishes the last bomb also
    // updates the mission text.
    EXPECT_EQ(q->GetQuestInfo(), "Mission: Bomb Complete, Get to The Exit!");
    PutPlayer({0, kY, 0});
    q->DoLogic();
    EXPECT_FALSE(q->QuestCompleted()) << "without an exit there is nowhere to finish";
}

TEST_F(QuestTest, SurvivalShowsTheTimeSurvived) {
    MakeBareScene();
    SurvivalQuest q;
    q.Init();
    EXPECT_EQ(q.GetQuestType(), QuestType::Survival);
    q.DoLogic();
    EXPECT_EQ(q.GetQuestInfo(), "00:00");
    // 65.2 s is one minute and 5.2 s; the fraction is dropped, giving 01:05. The text changes when
    // DoLogic runs, hence the second call.
    RunSeconds(65.2f);
    q.DoLogic();
    EXPECT_EQ(q.GetQuestInfo(), "01:05");
}

}  // namespace
