#pragma once
// The older tip (nothing creates it): a message with a video button, which runs the tip's action,
// and a shop button. Either removes the tip.
#include <string>

#include "core/Delegates.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace Rotmarch {

class UITip : public engine::Component {
    ENGINE_COMPONENT(UITip)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::Text> content;
    NoneParamDelegate callback;

    void SetContent(const std::string& text, NoneParamDelegate cb);
    // Removes the tip, then runs its action.
    void OnVideoPressed();
    // Opens the shop like every other screen, then removes the tip.
    void OnGoToShopPressed();

private:
    void Remove();
};

}  // namespace Rotmarch
