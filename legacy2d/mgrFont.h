#pragma once
// Cell fonts by name, each loaded once and kept for the life of the process. A font N is the
// material "N_M" and the text "N_cfg": line 1 "texW texH cellW cellH offX offY", line 2 the
// advance widths from code 32 on.
#include <map>
#include <memory>
#include <string>

#include "legacy2d/Font.h"

namespace legacy2d {

class mgrFont {
public:
    static mgrFont& Instance();
    // Null when the material or the text is missing (logged, tried again next time); a text that
    // does not parse throws std::runtime_error naming it.
    Font* getFont(const std::string& fontName);

private:
    std::map<std::string, std::unique_ptr<Font>> _fonts;
};

}  // namespace legacy2d
