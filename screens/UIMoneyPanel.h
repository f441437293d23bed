#pragma once
// The cash and diamond counters of the menu screens: they follow the progress model's balance
// events from the panel's creation to its destruction; the panel's shop button opens the shop.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace Rotmarch {

class GameState;

class UIMoneyPanel : public engine::Component {
    ENGINE_COMPONENT(UIMoneyPanel)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::Text> CoinNum;
    engine::Ref<engine::Text> DiaNum;
    GameState* gameState = nullptr;

    // Opens the shop over the current screen.
    void DoOpenShop();
    void OnCashChanged();
    void OnDiamondChanged();

    void Awake() override;
    void OnDestroy() override;

private:
    int cashToken_ = 0;
    int diamondToken_ = 0;
};

}  // namespace Rotmarch
