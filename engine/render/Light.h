#pragma once
// A light for the forward lighting of lit materials: ambient plus the strongest directional light
// and up to four point lights (nearest first). JSON: {"type": "Light", "lightType": "Point",
// "color": [1,0.8,0.5], "intensity": 1, "range": 10}. The active flag is the object's.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional, Point };
ENGINE_ENUM(LightType, {"Directional", LightType::Directional}, {"Point", LightType::Point})

class Light : public Component {
    ENGINE_COMPONENT(Light)
public:
    static void Describe(Describer& d);

    LightType lightType = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;

    // Enabled lights of the loaded scenes.
    static const std::vector<Light*>& active();
    // The scene's ambient light (a fixed soft grey unless the game sets it).
    static Color ambient();
    static void SetAmbient(Color c);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
