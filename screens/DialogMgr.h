#pragma once
// Shows the people's dialogs: asides in the side tip box, the rest in the dialog box. Init makes
// both boxes under the screen canvas, hidden.
#include "core/Singleton.h"
#include "enemies/Dialog.h"
#include "engine/core/Object.h"

namespace Rotmarch {

class DialogPanel;
class NPCBase;
class SideTipPanel;

class DialogMgr : public Singleton<DialogMgr> {
    ENGINE_COMPONENT(DialogMgr)
public:
    engine::Ref<DialogPanel> dialogPanel;
    engine::Ref<SideTipPanel> sideTipPanel;
    engine::Ref<NPCBase> dialogNpc;

    void Init() override;
    void ShowDialog(const Dialog& dialog, NPCBase* npc);
    // The speaker's dialog of the current mission; nothing without a speaker or such a dialog.
    void ShowNextDialog();
    void ActiveDialogNpc();
};

}  // namespace Rotmarch
