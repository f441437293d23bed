/*
 * Keeps a toggle's state, its check graphic and its group in step. Clicks and setters go through
 * Set(), which applies the group's rule, stores the state, has the group switch the others off and
 * then raises the event. The group holds no member list; it searches for the toggles that name it
 * each time.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiEventTraits.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Toggle)
ENGINE_REGISTER_COMPONENT(ToggleGroup)

void Toggle::Describe(Describer& d) {
    Selectable::Describe(d);
    d.Field("graphic", &Toggle::graphic);
    d.Field("group", &Toggle::group);
    d.Field("isOn", &Toggle::isOn_);
    d.Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::OnEnable() {
    UpdateVisuals();
    // Loading writes isOn_ directly, past Set(), so the group's rule is applied here: a toggle
    // enabled while on switches off the others that are on.
    if (isOn_ && group) group->NotifyToggleOn(this);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    // The last toggle on in a group that may not be empty stays on.
    if (!on && group && group->isActiveAndEnabled() && !group->allowSwitchOff && notify) {
        bool other = false;
        // isOn_ has not changed yet, so this toggle may be in the list itself and must not count
        // as another.
        for (Toggle* t : group->ActiveToggles()) other |= t != this;
        if (!other) return;
    }
    isOn_ = on;
    // The others go off, raising their own events, before this toggle raises its event. This
    // happens even when notify is false.
    if (on && group) group->NotifyToggleOn(this);
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(gameObject(), isOn_);
}

void Toggle::SetIsOn(bool on) {
    Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
    Set(on, false);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::UpdateVisuals() {
    if (Graphic* g = graphic.get()) g->SetEnabled(isOn_);
}

void ToggleGroup::Describe(Describer& d) {
    Component::Describe(d);
    d.Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : FindObjectsOfType<Toggle>())
        if (t->group.get() == this && t->isOn()) out.push_back(t);
    return out;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles()) t->SetIsOn(false);
    allowSwitchOff = keep;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
    for (Toggle* t : ActiveToggles())
        if (t != toggle) {
            // Lifted for this one call so that Set() cannot refuse to switch t off.
            const bool keep = allowSwitchOff;
            allowSwitchOff = true;
            t->SetIsOn(false);
            allowSwitchOff = keep;
        }
}

}  // namespace engine
