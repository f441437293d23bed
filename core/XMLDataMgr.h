#pragma once
// Keeps a record of this game as an XML file in the persistent data folder (<data folder>/<name>.xml).
// The file name must stay inside that folder; only the record types of XmlHelper are written or read.
#include <any>
#include <filesystem>
#include <string>
#include <string_view>
#include <typeindex>

#include "core/XmlHelper.h"

namespace Rotmarch {

class XMLDataMgr {
public:
    static XMLDataMgr& instance();

    // The file of a name; false (one log line) for a name that would leave the folder.
    static bool FileFor(std::string_view fileName, std::filesystem::path& out);

    template <class T>
    bool SetData(const T* data, std::string_view fileName) {
        return SetDataAs(typeid(T), data, fileName);
    }
    // Writes the text asset "data/AchievementConfig" to the file when the file does not exist yet,
    // then reads the file as the type; an empty any when anything fails.
    std::any LoadData(std::type_index type, std::string_view fileName);

    bool SetDataAs(std::type_index type, const void* data, std::string_view fileName);

private:
    XMLDataMgr() = default;
};

}  // namespace Rotmarch
