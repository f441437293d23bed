#pragma once
// The menu scene's entry. On the first entry of "Main" in a process it runs the whole start-up
// chain and opens the title; on every later entry (back from a level) it opens the level screen.
#include "engine/core/Component.h"

namespace Rotmarch {

class SceneControl : public engine::Component {
    ENGINE_COMPONENT(SceneControl)
public:
    static void Describe(engine::Describer& d);

    void Awake() override;
};

}  // namespace Rotmarch
