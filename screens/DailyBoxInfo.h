#pragma once
// One energy box of the daily screen: its cash and diamonds, open once claimed today, a red dot
// while it is ready and closed. Claiming pays through the progress model and saves.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace Rotmarch {

class DailyBoxInfo : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler {
    ENGINE_COMPONENT(DailyBoxInfo)
public:
    static void Describe(engine::Describer& d);

    std::shared_ptr<engine::Sprite> normal;
    std::shared_ptr<engine::Sprite> open;
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Text> cashNum;
    engine::Ref<engine::Text> diaNum;
    engine::Ref<engine::GameObject> pressed;  // overlay while a closed, unready box is held down
    engine::Ref<engine::Image> boxRed;

    int cash = 0;
    int dia = 0;
    int index = 0;
    bool isOpen = false;

    // The daily screen hands each box its amounts and whether it was claimed today.
    void Init(int cash, int dia, int index, bool isOpen);
    // The box's button: claims a ready, closed box once.
    void DoPressed();

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;

private:
    bool Ready() const;
    void ShowLook();
};

}  // namespace Rotmarch
