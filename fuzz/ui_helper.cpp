// The 2D toolkit's XML screen description (ui/<name>.xml), built as a screen builds it when it
// starts: controls placed into a UI root, then every animation it lists started and played.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "fuzz/support/FuzzSupport.h"
#include "legacy2d/UIHelper.h"
#include "legacy2d/UIManager.h"

namespace {
namespace fs = std::filesystem;
fs::path ScreenFile() {
    return fuzzsupport::scratchAssets() / "ui" / "FuzzScreen.xml";
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(fuzzsupport::Assets::Scratch);
    const uint8_t empty[] = "<UI/>";
    fuzzsupport::WriteFile(ScreenFile(), empty, sizeof empty - 1);
    engine::Resources::SetRoot(fuzzsupport::scratchAssets());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::NextInput();
    if (size > 16 * 1024) return -1;
    fuzzsupport::WriteFile(ScreenFile(), data, size);
    engine::Resources::ClearCache();
    engine::GameObject* o = engine::GameObject::Create("FuzzScreen");
    auto* root = o->AddComponent<legacy2d::UIManager>();
    auto* helper = o->AddComponent<legacy2d::UIHelper>();
    helper->m_ui_cfgxml = "FuzzScreen";
    helper->m_ui_material_path = "ui/";
    helper->m_font_path = "fonts/";
    helper->m_UIManagerRef = root;
    engine::Engine::RunFrame(1.f / 60.f);
    for (const auto& [id, animation] : helper->animations()) helper->StartAnimation(id);
    for (float dt : {0.1f, 0.5f, 3.f}) engine::Engine::RunFrame(dt);
    engine::DestroyImmediate(o);
    engine::World::EndOfFrame();
    return 0;
}
