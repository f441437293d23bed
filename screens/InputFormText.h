#pragma once
// A text that speaks of the input: one wording for the keyboard and mouse, one for touches. When
// its object is enabled it writes the wording of the current input form into the Text beside it.
#include <string>

#include "engine/core/Component.h"

namespace Rotmarch {

class InputFormText : public engine::Component {
    ENGINE_COMPONENT(InputFormText)
public:
    static void Describe(engine::Describer& d);

    std::string desktopText;
    std::string touchText;

    // Touch wording when the mouse stands in for a finger (--touch), a finger is down, or the
    // battle's controls have seen a touch screen.
    static bool TouchForm();
    const std::string& Wording() const { return TouchForm() ? touchText : desktopText; }

    void OnEnable() override;
};

}  // namespace Rotmarch
