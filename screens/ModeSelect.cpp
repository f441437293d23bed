/*
 * Drives one mode button through two flows. Init stores the level screen, announces a fresh unlock
 * and writes the name; DoSelect passes a chosen mode to DynamicData and the screen, then restyles
 * the button. Without a level screen the button still changes its look, but no notice opens and no
 * page switches.
 */
#include "screens/ModeSelect.h"

#include "core/DynamicData.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/UILevel.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ModeSelect)

namespace {
constexpr float kSelectedScale = 1.2f;
constexpr float kSelectSeconds = 0.3f;
constexpr float kDeselectSeconds = 0.2f;
}  // namespace

void ModeSelect::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("mode", &ModeSelect::mode);
    d.Field("modeDisplayName", &ModeSelect::modeDisplayName);
    d.Field("ModeName", &ModeSelect::ModeName);
    d.Field("btnImage", &ModeSelect::btnImage);
    d.Field("select", &ModeSelect::select);
    d.Field("unSelect", &ModeSelect::unSelect);
    d.Field("quan", &ModeSelect::quan);
    d.Field("imageNew", &ModeSelect::imageNew);
    d.Field("redPoint", &ModeSelect::redPoint);
}

std::string ModeSelect::UnlockKey(GameMode mode) {
    // The null pointer only tells the call which enum's entries are wanted. A mode without an
    // entry yields an empty key.
    for (const auto& [name, value] : EngineEnumEntries(static_cast<GameMode*>(nullptr)))
        if (value == mode) return std::string(name);
    return {};
}

void ModeSelect::Init(UILevel* level) {
    // Stored first, because RefreshNew opens the unlock notice through it.
    ui = level;
    RefreshNew();
    if (ModeName) ModeName->text = modeDisplayName;
}

void ModeSelect::RefreshNew() {
    const std::string key = UnlockKey(mode);
    if (engine::Prefs::GetInt(key) != 1) return;
    if (ui) ui->ShowModelUnlock(static_cast<int>(mode));
    if (imageNew) imageNew->SetActive(true);
    // Cleared and saved at once, so the notice does not come back at the next opening or after a
    // restart.
    engine::Prefs::SetInt(key, 0);
    engine::Prefs::Save();
}

void ModeSelect::DoSelect(bool selected) {
    isSelect_ = selected;
    if (selected) {
        // Only selecting writes the mode; deselecting leaves it alone, so the order in which
        // buttons are switched does not matter.
        if (DynamicData* data = DynamicData::Instance()) data->SetGameMode(mode);
        if (ui) ui->SetPageShow(mode);
    }
    if (ModeName) ModeName->gameObject()->SetActive(selected);
    if (quan) quan->SetActive(selected);
    if (!btnImage) return;
    btnImage->sprite = selected ? select : unSelect;
    // A new selection replaces the running scale tween, so two never pull against each other.
    scaleTween_.Kill();
    scaleTween_ = selected ? engine::tween::Scale(btnImage->transform(), kSelectedScale, kSelectSeconds)
                                 .SetEase(engine::Ease::OutCubic)
                           : engine::tween::Scale(btnImage->transform(), 1.f, kDeselectSeconds)
                                 .SetEase(engine::Ease::Linear);
}

void ModeSelect::OnDestroy() {
    // Keeps the tween from going on scaling the picture after this component is destroyed.
    scaleTween_.Kill();
}

}  // namespace Rotmarch
