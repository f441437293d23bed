#include "screens/UILoading.h"

#include "core/DynamicData.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UILoading)

void UILoading::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("loadimg", &UILoading::loadimg);
}

void UILoading::Awake() {
    if (loadimg.empty()) return;
    auto* image = GetComponent<engine::Image>();
    if (!image) return;
    image->sprite = loadimg[engine::Random::Range(0, static_cast<int>(loadimg.size()))];
}

void UILoading::Start() {
    StartRoutine(LoadTarget());
}

engine::Routine UILoading::LoadTarget() {
    co_await engine::WaitForSeconds(1.f);
    DynamicData* data = DynamicData::Instance();
    targetScene = data ? data->targetScene : std::string();
    if (targetScene.empty()) {
        engine::Debug::LogError("UILoading: no target scene to load (DynamicData.targetScene is empty)");
        co_return;
    }
    async = engine::SceneManager::LoadSceneAsync(targetScene);
    // The engine replaces this scene when the load completes; a failed load has logged why.
    // A named awaiter holding only `this`: the routine never runs on after its owner is gone.
    engine::WaitUntil loaded([this] { return async->isDone(); });
    co_await loaded;
    // A level that cannot be loaded leaves the player on this picture for good: back to the menu,
    // which has its own way out of a broken level (another one to choose).
    if (async->failed() && targetScene != kMenuScene) {
        engine::Debug::Log("UILoading: \"" + targetScene + "\" did not load; back to the menu");
        if (data) data->targetScene = kMenuScene;
        targetScene = kMenuScene;
        async = engine::SceneManager::LoadSceneAsync(kMenuScene);
    }
}

}  // namespace Rotmarch
