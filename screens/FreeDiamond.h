#pragma once
// A button that gives 2 diamonds for each rewarded video watched, with no daily limit.
#include "engine/core/Component.h"
#include "screens/UIPage.h"

namespace Rotmarch {

class FreeDiamond : public engine::Component {
    ENGINE_COMPONENT(FreeDiamond)
public:
    static void Describe(engine::Describer& d);

    static constexpr int kDiamonds = 2;
    static constexpr const char* kVideoText = "观看视频获取奖励";

    int id = 0;                    // which video the host would show; not read
    UIPage page = UIPage::UINone;  // the screen it sits on, for the page log

    void Awake() override;
    void OnDestroy() override;
    // The button: asks for the video.
    void OnPressed();
    // The video was watched.
    static void AdSuccess();

private:
    int clickToken_ = -1;
};

}  // namespace Rotmarch
