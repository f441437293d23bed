#pragma once
// Performance warm-up: once a second it makes ten copies of the registry's first dead-body template
// just above itself and destroys them at once, so their first creation cost is paid early.
#include "core/Timer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Rotmarch {

class ResourceConfigScript;

class InitiatePerformanceScript : public engine::Component {
    ENGINE_COMPONENT(InitiatePerformanceScript)
public:
    static void Describe(engine::Describer& d);

    static constexpr int kCopies = 10;

    engine::Ref<ResourceConfigScript> rConfig;
    Timer timer;

    void Start() override;
    void Update() override;
};

}  // namespace Rotmarch
