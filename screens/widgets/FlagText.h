#pragma once
// A floating message: SetString writes it, the template's own animation moves and fades it, and
// the end of the move removes the message.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

namespace Rotmarch {

class FlagText : public engine::Component {
    ENGINE_COMPONENT(FlagText)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::Text> content;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The template's animation carries the motion; these are kept with the message, unread.
    float deltaY = 30.f;
    float _time = 2.f;
    float _delay = 1.f;

    void SetString(const std::string& s);
    // Called by the template's move when it ends: hides and destroys the message.
    void OnMoveComplete();
    void DoAction() {}
};

}  // namespace Rotmarch
