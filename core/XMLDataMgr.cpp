/*
 * Stores and loads records as XML files, one file per name. Both directions first turn the name
 * into a path through FileFor and leave the XML itself to XmlHelper: saving goes to SaveAny,
 * loading reads the text and hands it to ParseAs. Loading a name that has no file yet first
 * creates the file from a text asset, so the first load and later ones read the same way.
 */
#include "core/XMLDataMgr.h"

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/Resources.h"

namespace Rotmarch {

XMLDataMgr& XMLDataMgr::instance() {
    static XMLDataMgr mgr;
    return mgr;
}

bool XMLDataMgr::FileFor(std::string_view fileName, std::filesystem::path& out) {
    std::string error;
    // The extension is added before the join, so the check sees the complete name; it also meets
    // the .xml test in SaveAny.
    if (!engine::Files::SafeJoin(engine::Files::dataFolder(), std::string(fileName) + ".xml", out, &error)) {
        engine::Debug::LogError("[XMLDataMgr] refused the file name \"" + std::string(fileName) +
                                "\": " + error);
        return false;
    }
    return true;
}

bool XMLDataMgr::SetDataAs(std::type_index type, const void* data, std::string_view fileName) {
    std::filesystem::path file;
    if (!FileFor(fileName, file)) return false;
    engine::Debug::Log(file.string());
    std::string error;
    if (!engine::Files::CreateDirectories(file.parent_path(), &error)) {
        engine::Debug::LogError("[XMLDataMgr] " + error);
        return false;
    }
    return XmlHelper::SaveAny(file, type, data, XmlHelper::DefEncoding);
}

std::any XMLDataMgr::LoadData(std::type_index type, std::string_view fileName) {
    std::filesystem::path file;
    if (!FileFor(fileName, file)) return {};
    engine::Debug::Log("地址:" + file.string());
    // Loaded on each call, but apart from the log it matters just when the file is missing, so a
    // null asset is no error before that.
    auto asset = engine::Resources::Load<engine::TextAsset>("data/AchievementConfig");
    if (asset) engine::Debug::Log(asset->text);
    if (!engine::Files::FileExists(file)) {
        engine::Debug::Log("持久化地址" + engine::Files::dataFolder().string());
        std::string error;
        if (!asset) {
            engine::Debug::LogError(
                "[XMLDataMgr] " + file.string() +
                " does not exist and there is no text asset \"data/AchievementConfig\" to start it from");
            return {};
        }
        if (!engine::Files::CreateDirectories(file.parent_path(), &error) ||
            !engine::Files::WriteText(file, asset->text, &error)) {
            engine::Debug::LogError("[XMLDataMgr] " + error);
            return {};
        }
    }
    std::string text, error;
    if (!engine::Files::ReadText(file, text, &error)) {
        engine::Debug::LogError("[XMLDataMgr] " + error);
        return {};
    }
    // The path goes along as the source name for error messages; the file is not opened again.
    return XmlHelper::ParseAs(type, text, file.string());
}

}  // namespace Rotmarch
