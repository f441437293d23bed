#pragma once
// The loading scene's component: shows a random splash picture, waits one second, then loads
// the scene the run data names (DynamicData::targetScene) in the background; the menu when that
// scene cannot be loaded.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class AsyncOperation;
class Sprite;
}  // namespace engine

namespace Rotmarch {

class UILoading : public engine::Component {
    ENGINE_COMPONENT(UILoading)
public:
    static void Describe(engine::Describer& d);

    static constexpr const char* kMenuScene = "Main";

    std::vector<std::shared_ptr<engine::Sprite>> loadimg;
    std::string targetScene;
    std::shared_ptr<engine::AsyncOperation> async;

    void Awake() override;
    void Start() override;

private:
    engine::Routine LoadTarget();
};

}  // namespace Rotmarch
