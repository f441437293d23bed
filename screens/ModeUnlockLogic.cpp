/*
 * Takes the unlock flag once, in Awake, under the key built by ModeSelect::UnlockKey, so that both
 * readers share one flag.
 */
#include "screens/ModeUnlockLogic.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "screens/ModeSelect.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ModeUnlockLogic)

void ModeUnlockLogic::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("mode", &ModeUnlockLogic::mode);
    d.Field("imageNew", &ModeUnlockLogic::imageNew);
}

void ModeUnlockLogic::Awake() {
    const std::string key = ModeSelect::UnlockKey(mode);
    if (engine::Prefs::GetInt(key) != 1) return;
    if (imageNew) imageNew->SetActive(true);
    // The flag is used up even when no imageNew is set to show it.
    engine::Prefs::SetInt(key, 0);
    engine::Prefs::Save();
}

}  // namespace Rotmarch
