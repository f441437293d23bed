/*
 * A press on the Button beside this component is logged and then becomes a request for a rewarded
 * video. The reward callback is static, so the payout works on the game state, the reward screen
 * and the save without needing this component. Awake and OnDestroy are paired through clickToken_.
 */
#include "screens/FreeDiamond.h"

#include "core/GameApp.h"
#include "core/GameState.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/AdEmpty.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(FreeDiamond)

void FreeDiamond::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("id", &FreeDiamond::id);
    d.Field("page", &FreeDiamond::page);
}

void FreeDiamond::Awake() {
    // The listener goes through this Ref and tests it, so a click that arrives late does not call
    // into a destroyed component.
    engine::Ref<FreeDiamond> self(this);
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        clickToken_ = button->onClick.AddListener([self] {
            if (self) self->OnPressed();
        });
    else
        engine::Debug::LogError("FreeDiamond: \"" + gameObject()->name() + "\" has no Button to listen to");
}

void FreeDiamond::OnDestroy() {
    // A negative token means Awake attached no listener.
    if (clickToken_ < 0) return;
    if (auto* button = gameObject()->GetComponent<engine::Button>())
        button->onClick.RemoveListener(clickToken_);
    clickToken_ = -1;
}

void FreeDiamond::OnPressed() {
    GameApp::GetInstance().SendPageLog(false, UIPageName(page), "", "激励-增加钻石");
    engine::Debug::Log("激励-增加钻石");
    AdEmpty* ads = AdEmpty::Get();
    if (!ads) return;
    // The diamonds are the player's whether or not the button is still there when the host answers.
    ads->ShowRewardPanel(kVideoText, [] { FreeDiamond::AdSuccess(); });
}

void FreeDiamond::AdSuccess() {
    GameApp& app = GameApp::GetInstance();
    app.GetGameState().Alert_diamond(kDiamonds);
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUIGetReward(0, kDiamonds, "");
    // Saving follows the balance change so that the 2 diamonds are part of what is saved.
    app.Save();
}

}  // namespace Rotmarch
