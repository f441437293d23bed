#pragma once
// The lottery entry button of the menus: a red dot while free spins remain and, when none is
// left, the time until the next one (mm:ss). Follows the cool-down manager's tick.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Rotmarch {

class LotteryBtn : public engine::Component {
    ENGINE_COMPONENT(LotteryBtn)
public:
    static void Describe(engine::Describer& d);

    // --- set in the editor ---
    engine::Ref<engine::Text> time;
    engine::Ref<engine::GameObject> redPoint;

    // The count-down text for a lottery cool-down: its remainder modulo 120 s, whole seconds, "mm:ss".
    static std::string FormatColdDown(float lotteryColdDown);

    void RefreshPoint();
    void SetLotteryTimeOnTick();
    // Test handlers: use a free spin without a reel (TestBtn always on slot 0).
    void TestBtn(int index);
    void test0();
    void test1();
    void test2();

    void Awake() override;
    void OnDestroy() override;

private:
    int tickToken_ = 0;
    int refreshToken_ = 0;
};

}  // namespace Rotmarch
