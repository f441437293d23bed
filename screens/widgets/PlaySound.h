#pragma once
// The click sound of a button: when created it adds a click handler to its object's button that
// plays the clip as an interface effect.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AudioClip;
}

namespace Rotmarch {

// The registry's button click sound, as screens play it when they close.
void PlayClickSound();

class PlaySound : public engine::Component {
    ENGINE_COMPONENT(PlaySound)
public:
    static void Describe(engine::Describer& d);

    std::shared_ptr<engine::AudioClip> clip;

    void Awake() override;
};

}  // namespace Rotmarch
