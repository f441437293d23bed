#pragma once
// Reads the enemy wave lists of one level from the XML game configuration (Config/EnemySpawns/Level).
#include <optional>
#include <string>
#include <string_view>

#include "core/SpawnConfig.h"

namespace Rotmarch {

class GameParametersXML {
public:
    // With a path: "config.xml" in that folder under the data folder (made when missing; the path
    // must stay inside the data folder). Without: the registry's configuration text. A level number
    // beyond the list picks one of the last ten at random. Nothing (one error line naming the
    // source and the problem) when the text does not read, has no levels or an attribute is
    // missing or not a decimal integer.
    static std::optional<SpawnConfig> Load(const std::string& path, int levelNum);
    // The same from a given text; sourceName names it in log lines.
    static std::optional<SpawnConfig> LoadFromText(std::string_view xml, std::string_view sourceName,
                                                   int levelNum);
};

}  // namespace Rotmarch
