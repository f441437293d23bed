#pragma once
// An on/off widget: a click flips isOn, shows or hides its check graphic and raises
// onValueChanged. Toggles in a ToggleGroup switch each other off.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiBinding.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Toggle)
public:
    static void Describe(Describer& d);

    Ref<Graphic> graphic;  // the check mark
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& e) override;
    void UpdateVisuals();
    void OnEnable() override;

private:
    void Set(bool on, bool notify);
    bool isOn_ = true;
};

class ToggleGroup : public Component {
    ENGINE_COMPONENT(ToggleGroup)
public:
    static void Describe(Describer& d);
    bool allowSwitchOff = false;

    // The toggles that name this group and are on.
    std::vector<Toggle*> ActiveToggles() const;
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    void SetAllTogglesOff();
    // A member switched on: the others go off.
    void NotifyToggleOn(Toggle* toggle);
};

}  // namespace engine
