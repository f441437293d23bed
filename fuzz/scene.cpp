// A scene file as the scene manager loads it: the JSON read from scenes/, the object trees built
// with every registered component of the engine and the game, references resolved, then awoken.
// Then every scene is unloaded, kept objects too, so that the next input starts from nothing.
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "fuzz/support/FuzzSupport.h"

namespace {
const char kName[] = "FuzzScene";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(fuzzsupport::Assets::Scratch);
    // The file exists before the asset folder is indexed; each input then replaces it.
    const uint8_t empty[] = "{\"objects\": []}";
    fuzzsupport::WriteFile(fuzzsupport::scratchAssets() / "scenes" / (std::string(kName) + ".json"), empty,
                           sizeof empty - 1);
    engine::Resources::SetRoot(fuzzsupport::scratchAssets());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::NextInput();
    fuzzsupport::WriteFile(fuzzsupport::scratchAssets() / "scenes" / (std::string(kName) + ".json"), data,
                           size);
    engine::Resources::ClearCache();
    engine::SceneManager::LoadSceneNow(kName);
    for (engine::Scene* s : engine::World::loadedScenes()) engine::World::UnloadScene(s);
    engine::World::EndOfFrame();
    return 0;
}
