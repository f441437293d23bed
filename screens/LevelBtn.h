#pragma once
// A story level's button on the level screen: a press selects its level there.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Rotmarch {

class UILevel;

class LevelBtn : public engine::Component {
    ENGINE_COMPONENT(LevelBtn)
public:
    static void Describe(engine::Describer& d);

    int id = 0;  // the story level
    engine::Ref<UILevel> uiLevel;
    engine::Ref<engine::GameObject> selected;  // shown while this is the selected level
    // Parts of the template the code does not drive.
    engine::Ref<engine::GameObject> levelType;
    engine::Ref<engine::GameObject> levelState;
    engine::Ref<engine::GameObject> LevelID;

    void OnLevelPressed();
    void OnSelectLevel(int index);
    void Refresh() {}
};

}  // namespace Rotmarch
