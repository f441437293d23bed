/*
 * Registers the listener component, which describes no fields beyond its base's.
 */
#include "engine/audio/AudioListener.h"

#include "engine/core/FieldTraits.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioListener)

void AudioListener::Describe(Describer& d) {
    Component::Describe(d);
}

}  // namespace engine
