// The mission chain played through on its test level: the guide's dialog paged by clicks sends
// the guide ahead, the reports of kills and a pick-up finish the first two missions, the player
// walking into the zone starts its trigger, the survivor's dialog starts the escort, the survivor
// waits at its fight, walks on to the exit, fades, and three seconds after the last mission the
// game returns to the menu. The minimap markers follow the people.
#include <gtest/gtest.h>

#include <string>

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/GameApp.h"
#include "enemies/EnemySpawnTrigger.h"
#include "enemies/MiniMapSystem.h"
#include "enemies/MissionMgr.h"
#include "enemies/NPCBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "screens/DialogMgr.h"
#include "screens/DialogPanel.h"
#include "screens/UIMgr.h"
#include "screens/widgets/FlagText.h"
#include "screens/widgets/SideTipPanel.h"
#include "tests/support/GameTest.h"
#include "tests/support/UiSupport.h"

namespace {

using namespace Rotmarch;

class MissionChainScenarioTest : public testsupport::GameTest {
protected:
    template <class Pred>
    bool RunUntil(Pred pred, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            if (pred()) return true;
            RunFrames(1);
        }
        return pred();
    }
    // Clicks the dialog box until it closes; the lines it showed.
    std::vector<std::string> PageThrough(DialogPanel* box) {
        std::vector<std::string> lines;
        for (int i = 0; i < 10 && box->gameObject()->activeSelf(); ++i) {
            // The first click after play stops may only free the pointer.
            if (lines.empty() || lines.back() != box->content->text) lines.push_back(box->content->text);
            EXPECT_TRUE(testsupport::ClickAt(box->transform(), "Box"));
        }
        return lines;
    }
    static bool TipShown(const std::string& text) {
        for (FlagText* tip : engine::FindObjectsOfType<FlagText>())
            if (tip->content && tip->content->text == text) return true;
        return false;
    }
    static NPCBase* Person(const char* name) {
        engine::GameObject* obj = engine::GameObject::Find(name);
        return obj ? obj->GetComponent<NPCBase>() : nullptr;
    }
    static EnemySpawnTrigger* Trigger(const char* name) {
        engine::GameObject* obj = engine::GameObject::Find(name);
        return obj ? obj->GetComponent<EnemySpawnTrigger>() : nullptr;
    }
};

TEST_F(MissionChainScenarioTest, FromTheFirstMissionBackToTheMenu) {
    GameApp& app = GameApp::GetInstance();
    app.StartUp();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MissionTest"));
    RunFrames(3);
    GameScene* scene = app.GetGameScene();
    ASSERT_NE(scene, nullptr);
    Player* player = scene->GetPlayer();
    ASSERT_NE(player, nullptr);
    MissionMgr* missions = MissionMgr::Existing();
    DialogMgr* dialogs = DialogMgr::Existing();
    ASSERT_TRUE(missions && dialogs);
    ASSERT_NE(missions->CurMission(), nullptr);
    EXPECT_EQ(missions->CurMission()->id, 1);
    NPCBase* guide = Person("NPC_Guide");
    NPCBase* survivor = Person("NPC_Survivor");
    ASSERT_TRUE(guide && survivor);

    // The guide speaks first; play stands still until the box is paged through.
    DialogPanel* box = dialogs->dialogPanel.get();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(UIMgr::Instance()->PlayStopped());
    EXPECT_EQ(PageThrough(box).size(), 3u);
    EXPECT_FALSE(UIMgr::Instance()->PlayStopped());
    EXPECT_EQ(guide->state, NPCSTATE::Walk);
    SideTipPanel* side = dialogs->sideTipPanel.get();
    ASSERT_TRUE(RunUntil([&] { return side->gameObject()->activeSelf(); }, 8.f))
        << "the guide's aside on arrival";
    EXPECT_EQ(side->content->text, "前面就是据点，小心！");
    EXPECT_EQ(guide->state, NPCSTATE::Idle);

    // Kills and a pick-up, as the battle would report them.
    for (int i = 0; i < 3; ++i) missions->SetEnemyDie(EnemyType::E_NORMAL_1);
    EXPECT_TRUE(TipShown("获得物品:ID=1,数量=100"));
    EXPECT_EQ(missions->CurMission()->id, 2);
    missions->SetGetItem(7);
    EXPECT_EQ(missions->CurMission()->id, 3);

    // The player walks into the zone: its trigger starts; once everything is spawned the death
    // report its enemies would give closes it (the escort spawn step places none).
    EnemySpawnTrigger* zone = Trigger("ClearZone");
    ASSERT_NE(zone, nullptr);
    player->GetTransform()->SetPosition(engine::GameObject::Find("ClearZone")->transform()->position());
    ASSERT_TRUE(RunUntil([&] { return zone->allSpawned; }, 3.f));
    EXPECT_FALSE(engine::GameObject::Find("ClearZone")->GetComponent<engine::BoxCollider>()->enabled());
    zone->OnEnemyDieCallBack("E_zone");
    ASSERT_NE(missions->CurMission(), nullptr);
    EXPECT_EQ(missions->CurMission()->id, 4);

    // Talking to the survivor starts the escort.
    const Dialog* talk = survivor->GetDialogByMission();
    ASSERT_NE(talk, nullptr);
    dialogs->ShowDialog(*talk, survivor);
    EXPECT_EQ(PageThrough(box).size(), 3u);
    EXPECT_EQ(survivor->state, NPCSTATE::Walk);
    MiniMapIcon* marker = survivor->gameObject()->GetComponent<MiniMapIcon>();
    ASSERT_TRUE(marker && marker->icon);
    EnemySpawnTrigger* escort = Trigger("EscortTrigger");
    ASSERT_TRUE(RunUntil([&] { return escort->allSpawned; }, 8.f));
    EXPECT_EQ(side->content->text, "僵尸又来了，挡住它们！");
    const engine::vec3 waiting = survivor->transform()->position();
    RunSeconds(2.f);
    EXPECT_EQ(survivor->transform()->position(), waiting) << "it waits for its enemies";
    EXPECT_NEAR(glm::distance(marker->icon->transform()->position(), waiting - engine::vec3(0, 1, 0)), 0.f,
                1e-3f);
    escort->OnEnemyDieCallBack("E_escort");
    EXPECT_EQ(survivor->state, NPCSTATE::Walk);

    // At the exit it fades; its mission completes, pays, and the way back follows 3 s later.
    ASSERT_TRUE(RunUntil([&] { return survivor->state == NPCSTATE::Disappear; }, 10.f));
    EXPECT_TRUE(TipShown("获得物品:ID=1,数量=200ID=2,数量=10"));
    EXPECT_EQ(missions->CurMission(), nullptr) << "the chain is over";
    RunSeconds(2.8f);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "MissionTest");
    EXPECT_LT(survivor->renderAlpha, 0.01f);
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::activeSceneName() == "Main"; }, 3.f));
}

}  // namespace
