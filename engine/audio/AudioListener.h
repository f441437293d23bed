#pragma once
// The ears of the scene: one global volume over every sound (0..1). The component marks the
// object that listens (the camera); the sounds are not placed in space.
#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener)
public:
    static float volume() { return volume_; }
    static void SetVolume(float v) { volume_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
    static void Describe(Describer& d);

private:
    static inline float volume_ = 1;
};

}  // namespace engine
