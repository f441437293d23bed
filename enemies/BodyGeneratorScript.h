#pragma once
// A test piece for the death effects: every 4 seconds it leaves a dead body with its blood and a
// flying head where it stands.
#include "core/Timer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Rotmarch {

class ResourceConfigScript;

class BodyGeneratorScript : public engine::Component {
    ENGINE_COMPONENT(BodyGeneratorScript)
public:
    static void Describe(engine::Describer& d);

    static constexpr float kInterval = 4.f;
    // Heights of the two floor stains (just above the play field, the second a little lower).
    static constexpr float kStainHeight = 10000.119f;
    static constexpr float kStain2Height = 10000.109375f;

    Timer timer;
    engine::Ref<ResourceConfigScript> rConfig;  // of the scene object "ResourceConfig"

    void Start() override;
    void Update() override;

private:
    void Produce();
};

}  // namespace Rotmarch
