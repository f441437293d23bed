#pragma once
// Display texts about the characters, by AvatarType, and the gameplay tips.
#include <array>

namespace Rotmarch {

class AvatarInfo {
public:
    static const std::array<const char*, 8> AVATAR_NAME;
    static const std::array<const char*, 8> AVATAR_INFO;
    static const std::array<const char*, 39> TIPS_INO;
};

}  // namespace Rotmarch
