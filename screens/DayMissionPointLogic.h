#pragma once
// Keeps a red dot beside the daily-task button visible while a box is ready to claim. The daily
// tasks tell one listener at a time; the newest dot takes it over.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace Rotmarch {

class DayMissionPointLogic : public engine::Component {
    ENGINE_COMPONENT(DayMissionPointLogic)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::GameObject> redPoint;

    void Start() override;
    void OnDestroy() override;
    void Show(bool ready);

private:
    // The dot that holds the listener now: a dot going away leaves a newer dot's listener alone.
    static inline engine::Ref<DayMissionPointLogic> installed_;
};

}  // namespace Rotmarch
