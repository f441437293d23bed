#include "screens/widgets/SideTipPanel.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(SideTipPanel)

void SideTipPanel::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("content", &SideTipPanel::content);
}

void SideTipPanel::SetTipContent(const Dialog& dialog) {
    StopRoutine(lines_);
    curDialog = dialog;
    gameObject()->SetActive(true);
    lines_ = StartRoutine(ShowLines());
}

engine::Routine SideTipPanel::ShowLines() {
    // Index by index: the dialog may be replaced while a line shows, and then this routine is stopped.
    for (size_t i = 0; i < curDialog.infos.size(); ++i) {
        if (content) content->text = curDialog.infos[i].content;
        co_await engine::WaitForSeconds(kLineSeconds);
    }
    gameObject()->SetActive(false);
}

}  // namespace Rotmarch
