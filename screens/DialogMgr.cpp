/*
 * Sends a dialog to the side tip or the dialog box by its isAside flag and remembers who speaks.
 * The dialog box calls back here when a dialog ends, to show the speaker's next one or to activate
 * the speaker.
 */
#include "screens/DialogMgr.h"

#include "core/GameApp.h"
#include "enemies/MissionMgr.h"
#include "enemies/NPCBase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "screens/DialogPanel.h"
#include "screens/widgets/SideTipPanel.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(DialogMgr)

namespace {

// Gives back the hidden box, or null when the resource or its T is missing; Init tries a null box
// again on its next run.
template <class T>
T* MakeBox(const char* name) {
    engine::GameObject* obj = GameApp::GetInstance().ShowUI(name, 0);
    if (!obj) return nullptr;  // ShowUI has logged why
    T* box = obj->GetComponent<T>();
    if (!box)
        engine::Debug::LogError(std::string("DialogMgr: the resource \"") + name + "\" has no " +
                                T::StaticTypeName());
    obj->SetActive(false);
    return box;
}

}  // namespace

void DialogMgr::Init() {
    if (!dialogPanel) dialogPanel = MakeBox<DialogPanel>("UIDialog");
    if (!sideTipPanel) sideTipPanel = MakeBox<SideTipPanel>("UISideTip");
}

void DialogMgr::ShowDialog(const Dialog& dialog, NPCBase* npc) {
    // Set before the box opens, because a dialog without lines runs its end action inside
    // SetDiaLogInfo, and that action may need the speaker.
    dialogNpc = npc;
    if (dialog.isAside) {
        if (sideTipPanel)
            sideTipPanel->SetTipContent(dialog);
        else
            engine::Debug::LogError("DialogMgr: no side tip box to show an aside in (Init has not run)");
    } else {
        if (dialogPanel)
            dialogPanel->SetDiaLogInfo(dialog);
        else
            engine::Debug::LogError("DialogMgr: no dialog box to show a dialog in (Init has not run)");
    }
}

void DialogMgr::ShowNextDialog() {
    if (!dialogNpc) return;
    if (const Dialog* d = dialogNpc->GetDialogByMission()) ShowDialog(*d, dialogNpc.get());
}

void DialogMgr::ActiveDialogNpc() {
    if (dialogNpc) dialogNpc->DoActive();
}

}  // namespace Rotmarch
