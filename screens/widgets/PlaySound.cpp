/*
 * Plays button sounds through the sound manager, either the registry's shared click or a clip set
 * on the component. The component hooks into its button once, in Awake, and looks the manager up
 * again at each click.
 */
#include "screens/widgets/PlaySound.h"

#include "core/ResourceConfigScript.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(PlaySound)

void PlayClickSound() {
    ResourceConfigScript* registry = ResourceConfigScript::Instance();
    SoundManager* sound = SoundManager::Instance();
    // Silent when either singleton is absent.
    if (registry && sound) sound->PlayEffect(registry->btnAudio);
}

void PlaySound::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("clip", &PlaySound::clip);
}

void PlaySound::Awake() {
    auto* button = GetComponent<engine::Button>();
    if (!button) {
        engine::Debug::LogError("PlaySound on '" + gameObject()->Path() + "': the object has no Button");
        return;
    }
    // The clip is read at the click, so a clip set after creation plays too.
    engine::Ref<PlaySound> self(this);
    // The button may outlive this component, so the handler holds a checked reference instead of a
    // bare pointer.
    button->onClick.AddListener([self] {
        if (!self) return;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(self->clip);
    });
}

}  // namespace Rotmarch
