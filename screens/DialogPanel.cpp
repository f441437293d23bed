/*
 * Steps through a copied dialog with dialogIndex as the next line to show. SetDiaLogInfo shows the
 * first line itself, so a dialog of two lines takes one touch to reach the second and another to
 * close the box and run the end action.
 */
#include "screens/DialogPanel.h"

#include "enemies/MissionMgr.h"
#include "enemies/NPCBase.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/DialogMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(DialogPanel)

void DialogPanel::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("roleAvatar", &DialogPanel::roleAvatar);
    d.Field("content", &DialogPanel::content);
    d.Method("ShowNextDialog", &DialogPanel::ShowNextDialog);
}

bool DialogPanel::StopsPlay() const {
    return gameObject()->activeInHierarchy();
}

void DialogPanel::SetDiaLogInfo(const Dialog& dialog) {
    dialogInfo = dialog;
    dialogIndex = 0;
    gameObject()->SetActive(true);
    // Over the battle's screens, which may have been opened after the box.
    transform()->SetAsLastSibling();
    ShowNextDialog();
}

void DialogPanel::ShowNextDialog() {
    if (dialogIndex >= static_cast<int>(dialogInfo.infos.size())) {
        // Hidden and reset before the end action, since that action may open this same box with a
        // new dialog, which a later hide would close again.
        gameObject()->SetActive(false);
        dialogIndex = 0;
        MissionMgr* missions = MissionMgr::Instance();
        DialogMgr* dialogs = DialogMgr::Existing();
        switch (dialogInfo.endAction) {
            case DialogEndAction::ChangeScene:
                if (missions) missions->ChangeSceneToMission();
                break;
            case DialogEndAction::ChangeMission:
                // The mission moves on first, so that the speaker is then asked for the new
                // mission's dialog.
                if (missions) missions->DoChangeMission();
                if (dialogs) dialogs->ShowNextDialog();
                break;
            case DialogEndAction::ActiveSelf:
                if (dialogs) dialogs->ActiveDialogNpc();
                break;
            case DialogEndAction::None:
                break;
        }
        return;
    }
    const DiaLogInfo& line = dialogInfo.infos[static_cast<size_t>(dialogIndex)];
    // The mission advances as this line appears, not when it is touched away.
    if (line.getPrize)
        if (MissionMgr* missions = MissionMgr::Instance()) missions->DoChangeMission();
    if (content) content->text = line.content;
    ++dialogIndex;
}

}  // namespace Rotmarch
