#pragma once
// An empty debug overlay with a class-wide switch.
#include "engine/core/Component.h"

namespace legacy2d {

class DebugInfo : public engine::Component {
    ENGINE_COMPONENT(DebugInfo)
public:
    static inline bool Enable = true;
    void OnGUI() override {}
    static void Describe(engine::Describer& d) { engine::Component::Describe(d); }
};

}  // namespace legacy2d
