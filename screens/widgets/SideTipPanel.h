#pragma once
// The side box of aside dialogs: shows each line of a dialog for one second of game time, then
// hides itself a second after the last.
#include "enemies/Dialog.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace Rotmarch {

class SideTipPanel : public engine::Component {
    ENGINE_COMPONENT(SideTipPanel)
public:
    static void Describe(engine::Describer& d);

    static constexpr float kLineSeconds = 1.f;

    engine::Ref<engine::Text> content;
    Dialog curDialog;

    // Shows the box and runs through the dialog's lines; a new dialog replaces the one showing.
    void SetTipContent(const Dialog& dialog);

private:
    engine::Routine ShowLines();
    engine::RoutineHandle lines_;
};

}  // namespace Rotmarch
