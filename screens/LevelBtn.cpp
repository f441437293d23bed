/*
 * Forwards a press to the level screen as this button's id and switches its own marker when told
 * which level is selected.
 */
#include "screens/LevelBtn.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "screens/UILevel.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(LevelBtn)

void LevelBtn::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("id", &LevelBtn::id);
    d.Field("uiLevel", &LevelBtn::uiLevel);
    d.Field("selected", &LevelBtn::selected);
    d.Field("levelType", &LevelBtn::levelType);
    d.Field("levelState", &LevelBtn::levelState);
    d.Field("LevelID", &LevelBtn::LevelID);
    d.Method("OnLevelPressed", &LevelBtn::OnLevelPressed);
}

void LevelBtn::OnLevelPressed() {
    if (uiLevel) uiLevel->OnLevelPressed(id);
}

// Buttons given the same index agree without knowing each other: for index 3, the button with id 3
// shows its marker and the others hide theirs.
void LevelBtn::OnSelectLevel(int index) {
    if (selected) selected->SetActive(index == id);
}

}  // namespace Rotmarch
