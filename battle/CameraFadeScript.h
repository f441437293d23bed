#pragma once
// Fades the whole screen between two colours in the GUI pass. The scene object "CameraFade"
// carries the one other code reaches through GetInstance.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Texture;
struct GUIStyle;
}  // namespace engine

namespace Rotmarch {

class CameraFadeScript : public engine::Component {
    ENGINE_COMPONENT(CameraFadeScript)
public:
    static void Describe(engine::Describer& d);
    ~CameraFadeScript() override;

    // The CameraFadeScript on the scene object "CameraFade" (null when there is none).
    static CameraFadeScript* GetInstance();

    void SetScreenOverlayColor(engine::Color c);
    void StartFade(engine::Color target, float duration);
    void StartFade(engine::Color start, engine::Color end, float duration);
    void FadeOutBlack();
    void FadeInBlack();
    float GetAlpha() const { return m_CurrentScreenOverlayColor.a; }

    void Awake() override;
    void Start() override;
    void OnGUI() override;

    std::unique_ptr<engine::GUIStyle> m_BackgroundStyle;  // its background is the fade texture
    std::shared_ptr<engine::Texture> m_FadeTexture;
    engine::Color m_CurrentScreenOverlayColor{0, 0, 0, 0};
    engine::Color m_TargetScreenOverlayColor{0, 0, 0, 0};
    engine::Color m_DeltaColor{0, 0, 0, 0};
    int m_FadeGUIDepth = -1000;
    engine::Color startColor{0, 0, 0, 1};
    engine::Color endColor{0, 0, 0, 0};
    float duration = 3.f;
};

}  // namespace Rotmarch
