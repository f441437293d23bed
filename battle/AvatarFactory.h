#pragma once
// Makes the player's character for an AvatarType from the resource registry's templates.
#include <memory>

#include "core/ProgressEnums.h"

namespace engine {
class GameObject;
}

namespace Rotmarch {

class AvatarFactory {
public:
    // The single factory, made on the first call.
    static AvatarFactory& GetInstance();

    // A new copy of the kind's character at the world origin with no rotation; null for a value
    // outside Human..EnegyArmor, without a registry, or when the registry holds no template for it.
    engine::GameObject* CreateAvatar(AvatarType aType) const;

private:
    AvatarFactory() = default;
    static std::unique_ptr<AvatarFactory> instance;
};

}  // namespace Rotmarch
