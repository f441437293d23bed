#pragma once
// Tints the picture on its object by the store channel: black on MI, otherwise white (untinted).
#include "engine/core/Component.h"

namespace Rotmarch {

class HideLoadingImage : public engine::Component {
    ENGINE_COMPONENT(HideLoadingImage)
public:
    static void Describe(engine::Describer& d);

    void Awake() override;
};

}  // namespace Rotmarch
