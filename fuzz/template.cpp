// A template file as the asset cache loads it (templates/<name>.json), then copied into the
// scene as Instantiate does, which awakes the copy, and destroyed. A template may name itself or
// the second template below, which names it back.
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "fuzz/support/FuzzSupport.h"

namespace {
namespace fs = std::filesystem;
const char kName[] = "FuzzTemplate";

fs::path TemplateFile(const char* name) {
    return fuzzsupport::scratchAssets() / "templates" / (std::string(name) + ".json");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(fuzzsupport::Assets::Scratch);
    const std::string other =
        R"({"name": "Other", "children": [{"name": "Inner", "template": "FuzzTemplate"}]})";
    fuzzsupport::WriteFile(TemplateFile("FuzzOther"), reinterpret_cast<const uint8_t*>(other.data()),
                           other.size());
    const uint8_t empty[] = "{}";
    fuzzsupport::WriteFile(TemplateFile(kName), empty, sizeof empty - 1);
    engine::Resources::SetRoot(fuzzsupport::scratchAssets());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::NextInput();
    fuzzsupport::WriteFile(TemplateFile(kName), data, size);
    engine::Resources::ClearCache();
    const engine::Template t = engine::Resources::LoadTemplate(kName);
    if (t) {
        if (engine::GameObject* copy = engine::Instantiate(t)) engine::DestroyImmediate(copy);
    }
    engine::Resources::ClearCache();
    engine::World::EndOfFrame();
    return 0;
}
