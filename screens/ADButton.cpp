/*
 * Ties a button to one rewarded unlock. Awake hooks the click and settles the key, a click asks
 * the advert object for its reward panel, and the panel's callback records the unlock. Update
 * polls that record each frame and hides the object, so the callback does not touch the button's
 * visibility itself.
 */
#include "screens/ADButton.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "screens/AdEmpty.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ADButton)

void ADButton::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("key", &ADButton::key);
    d.Field("adKeyType", &ADButton::adKeyType);
    d.Method("UnlockRewardAD", &ADButton::UnlockRewardAD);
}

void ADButton::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Ref<ADButton> self(this);
        button->onClick.AddListener([self] {
            if (self) self->UnlockRewardAD();
        });
    } else {
        engine::Debug::LogError("ADButton on '" + gameObject()->Path() + "': the object has no Button");
    }
    // The key must be settled before the first unlocked() call. A Guid replaces whatever was set
    // in the field, a missing parent leaves the field as it was, and Input uses it unchanged.
    switch (adKeyType) {
        case AdKeyType::ParentName:
            if (engine::GameObject* parent = gameObject()->parentObject()) key = parent->name();
            break;
        case AdKeyType::Guid:
            key = engine::Random::NewGuid();
            break;
        case AdKeyType::Input:
            break;
    }
}

bool ADButton::unlocked() const {
    if (adKeyType == AdKeyType::Guid) return unlockedHere_;
    return engine::Prefs::GetInt(key) == 1;
}

void ADButton::Update() {
    const AdEmpty* ads = AdEmpty::Instance();
    if (unlocked() || !ads || !ads->AdTag) gameObject()->SetActive(false);
}

void ADButton::UnlockRewardAD() {
    AdEmpty* ads = AdEmpty::Get();
    if (!ads) return;
    // The callback may run after this button is gone. The key is therefore copied, so a stored
    // unlock is written even then, while the in-memory flag is set only if the button still
    // exists.
    engine::Ref<ADButton> self(this);
    const bool inMemory = adKeyType == AdKeyType::Guid;
    const std::string unlockKey = key;
    ads->ShowRewardPanel(kDialogText, [self, inMemory, unlockKey] {
        if (!inMemory) {
            engine::Prefs::SetInt(unlockKey, 1);
        } else if (self) {
            self->unlockedHere_ = true;
        }
    });
}

}  // namespace Rotmarch
