/*
 * Ties the shared list of live tweens to the engine loop, clearing it at construction and shutdown
 * so that one engine run does not inherit tweens from another.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/tween/detail/TweenCore.h"

namespace engine {
namespace {

class TweenSystem final : public System {
public:
    TweenSystem() { detail::ClearTweens(); }
    const char* name() const override { return "tween"; }
    void PostAnimate(float) override { detail::AdvanceTweens(); }
    void Shutdown() override { detail::ClearTweens(); }
};

}  // namespace

std::unique_ptr<System> CreateTweenSystem(const EngineOptions&) {
    return std::make_unique<TweenSystem>();
}

}  // namespace engine
