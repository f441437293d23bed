#pragma once
// Clips the elements below to this element's rectangle (a scissor rectangle when drawn; pointer
// events outside it do not reach them). With showMaskGraphic false the object's own graphic is
// not drawn.
#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {
    ENGINE_COMPONENT(Mask)
public:
    static void Describe(Describer& d);
    bool showMaskGraphic = true;
};

}  // namespace engine
