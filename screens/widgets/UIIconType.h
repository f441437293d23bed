#pragma once
// Marks what kind of thing an icon stands for; nothing reads it.
#include "engine/core/Component.h"

namespace Rotmarch {

enum class IconType {
    Role = 0,
    Enemy = 1,
    NPC_Mission = 2,
    NPC_Mission_Complete = 3,
    MissionTarget = 4,
    IconCount = 5,
};
ENGINE_ENUM(IconType, {"Role", IconType::Role}, {"Enemy", IconType::Enemy},
            {"NPC_Mission", IconType::NPC_Mission}, {"NPC_Mission_Complete", IconType::NPC_Mission_Complete},
            {"MissionTarget", IconType::MissionTarget}, {"IconCount", IconType::IconCount})

class UIIconType : public engine::Component {
    ENGINE_COMPONENT(UIIconType)
public:
    static void Describe(engine::Describer& d);

    IconType uiIconType = IconType::Role;
};

}  // namespace Rotmarch
