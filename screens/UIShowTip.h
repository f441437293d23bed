#pragma once
// The toast: a small message that rises over whatever screen is showing and removes itself when
// its own animation ends. It is never registered with the screen manager, so several can show at
// once; it takes no clicks and no back key.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Rotmarch {

class UIShowTip : public BaseUI {
    ENGINE_COMPONENT(UIShowTip)
public:
    static void Describe(engine::Describer& d);

    // Each hidden in the template until the toast's kind picks it.
    engine::Ref<engine::Text> num;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> tip;
    engine::Ref<engine::Text> videoCD;
    engine::Ref<engine::Text> videoMax;
    engine::Ref<engine::Text> tipMsg;

    // "请稍候, " seconds " 秒后再次观看!"
    static std::string VideoCDText(int seconds);

    // [0] an amount or a number of seconds, [1] the TipType (missing: CASH).
    void RefreshPage(const std::vector<int>& param) override;
    void InitTipMsg(const std::string& msg);
    // The end of the toast's animation: the toast goes at once.
    void OnActionOver();
    void OnKeyBackPressed() override {}

private:
    static constexpr float kStackGap = 8.f;
    void StackBelowOthers();
};

}  // namespace Rotmarch
