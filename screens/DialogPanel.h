#pragma once
// The dialog box of the mission chain's people: shows a dialog line by line, one line per touch
// of the box; after the last line it hides and runs the dialog's end action. Play stands still
// while it shows.
#include <vector>

#include "enemies/Dialog.h"
#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Rotmarch {

class DialogPanel : public BaseUI {
    ENGINE_COMPONENT(DialogPanel)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::Image> roleAvatar;  // not used
    engine::Ref<engine::Text> content;
    Dialog dialogInfo;
    int dialogIndex = 0;

    void SetDiaLogInfo(const Dialog& dialog);
    // Also the box's click.
    void ShowNextDialog();

    void RefreshPage(const std::vector<int>& param) override { (void)param; }
    void OnKeyBackPressed() override {}
    bool StopsPlay() const override;
};

}  // namespace Rotmarch
