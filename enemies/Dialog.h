#pragma once
// A dialog of the mission prototype's people: its lines and what happens after the last one.
#include <string>
#include <vector>

#include "engine/core/TypeRegistry.h"

namespace Rotmarch {

enum class DialogEndAction {
    None = 0,
    ChangeScene = 1,
    ChangeMission = 2,
    ActiveSelf = 3,
};
ENGINE_ENUM(DialogEndAction, {"None", DialogEndAction::None}, {"ChangeScene", DialogEndAction::ChangeScene},
            {"ChangeMission", DialogEndAction::ChangeMission}, {"ActiveSelf", DialogEndAction::ActiveSelf})

struct DiaLogInfo {
    static void Describe(engine::Describer& d);

    bool isRole = false;
    bool getPrize = false;  // showing this line submits the current mission
    std::string content;
};

struct Dialog {
    static void Describe(engine::Describer& d);

    int dialogId = 0;
    bool isAside = false;  // shown in the side tip box instead of the dialog box
    int relatedMission = -1;
    DialogEndAction endAction = DialogEndAction::None;
    std::vector<DiaLogInfo> infos;
};

}  // namespace Rotmarch
