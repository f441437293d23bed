/*
 * Chooses between two wordings at the moment its object is enabled and writes the choice into the
 * Text. Nothing follows the input afterwards, so a change of input form shows at the next
 * enabling.
 */
#include "screens/InputFormText.h"

#include "battle/GameScene.h"
#include "battle/Player.h"
#include "battle/TPSInputController.h"
#include "core/GameApp.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(InputFormText)

void InputFormText::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("desktopText", &InputFormText::desktopText);
    d.Field("touchText", &InputFormText::touchText);
}

bool InputFormText::TouchForm() {
    // These two signs need no battle, so they are tried before the scene is asked.
    if (engine::Input::mouseAsTouch() || engine::Input::touchCount() > 0) return true;
    GameScene* scene = GameApp::GetInstance().GetGameScene();
    Player* player = scene ? scene->GetPlayer() : nullptr;
    // No scene, no player or another kind of controller all end in null here, which selects the
    // desktop wording.
    const auto* controls =
        player ? dynamic_cast<const TPSInputController*>(player->InputController()) : nullptr;
    return controls && controls->UsesTouches();
}

void InputFormText::OnEnable() {
    auto* text = GetComponent<engine::Text>();
    if (!text) {
        engine::Debug::LogError(
            engine::Str("InputFormText on '", gameObject()->Path(), "': no Text beside it"));
        return;
    }
    text->text = Wording();
}

}  // namespace Rotmarch
