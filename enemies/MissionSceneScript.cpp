/*
 * Brings a mission scene up in one coroutine started from Start. Each manager may be absent and is
 * then skipped, but a speaker needs both the people's registry and the dialog boxes. The order
 * matters: the registry and the speaker's choice of dialog both read the current mission, so the
 * mission chain is initialised first.
 */
#include "enemies/MissionSceneScript.h"

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "core/GameApp.h"
#include "enemies/MiniMapSystem.h"
#include "enemies/MissionMgr.h"
#include "enemies/NPCBase.h"
#include "engine/core/FieldTraits.h"
#include "screens/DialogMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(MissionSceneScript)

void MissionSceneScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("speakerNpcId", &MissionSceneScript::speakerNpcId);
}

void MissionSceneScript::Start() {
    StartRoutine(StartChain());
}

engine::Routine MissionSceneScript::StartChain() {
    // The battle, its player and its screens come a few frames into the level.
    GameScene* scene = nullptr;
    // Checked afresh each frame until both exist, because the player's transform is read further
    // down without another test.
    while (!(scene = GameApp::GetInstance().GetGameScene()) || !scene->GetPlayer())
        co_await engine::NextFrame{};
    MissionMgr* missions = MissionMgr::Instance();
    if (missions) {
        missions->Init();
        missions->ShowMissionObjects();
    }
    NPCMgr* npcs = NPCMgr::Instance();
    if (npcs) npcs->Init();
    DialogMgr* dialogs = DialogMgr::Instance();
    if (dialogs) dialogs->Init();
    if (MiniMapSystem* minimap = MiniMapSystem::GetInstances())
        minimap->PlayerTrans = scene->GetPlayer()->GetTransform();
    if (speakerNpcId == -1 || !npcs || !dialogs) co_return;
    if (NPCBase* speaker = npcs->GetNpc(speakerNpcId))
        if (const Dialog* first = speaker->GetDialogByMission()) dialogs->ShowDialog(*first, speaker);
}

}  // namespace Rotmarch
