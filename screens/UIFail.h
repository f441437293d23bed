#pragma once
// The level-lost screen: stops the enemies and the level music; the first touch anywhere returns
// to the menu.
#include <vector>

#include "engine/ui/PointerEvents.h"
#include "screens/BaseUI.h"

namespace Rotmarch {

class UIFail : public BaseUI, public engine::IPointerDownHandler {
    ENGINE_COMPONENT(UIFail)
public:
    static void Describe(engine::Describer& d);

    bool isTouched = false;  // the first touch has been handled

    void RefreshPage(const std::vector<int>& param) override;
    // Does nothing (and keeps the key from the screens below).
    void OnKeyBackPressed() override;
    bool StopsPlay() const override { return true; }
    // The first touch leaves for the menu; later ones are ignored.
    void OnPointerDown(engine::PointerEventData& e) override;

    void Awake() override;
};

}  // namespace Rotmarch
