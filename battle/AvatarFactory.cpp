/*
 * Creates player characters by using the AvatarType value as an index into a table of registry
 * members. The registry is looked up on each call, so the factory itself holds no templates.
 */
#include "battle/AvatarFactory.h"

#include "core/ResourceConfigScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace Rotmarch {

std::unique_ptr<AvatarFactory> AvatarFactory::instance;

AvatarFactory& AvatarFactory::GetInstance() {
    // The constructor is private, so std::make_unique could not call it.
    if (!instance) instance.reset(new AvatarFactory());
    return *instance;
}

engine::GameObject* AvatarFactory::CreateAvatar(AvatarType aType) const {
    using R = ResourceConfigScript;
    // The registry's character fields in AvatarType order.
    static constexpr R::Tpl R::*kTemplates[static_cast<int>(AvatarType::AvatarCount)] = {
        &R::human, &R::plumbers, &R::nerd, &R::doctor, &R::cowboy, &R::swat, &R::marine, &R::enegyArmor};
    // The range is checked before the table is read: AvatarCount itself is refused, while index 2
    // picks the nerd template.
    const int index = static_cast<int>(aType);
    if (index < 0 || index >= static_cast<int>(AvatarType::AvatarCount)) return nullptr;
    const R* registry = R::Instance();
    if (!registry) return nullptr;
    const R::Tpl& avatar = registry->*kTemplates[index];
    if (!avatar) return nullptr;
    return engine::Instantiate(avatar, engine::vec3(0), engine::quat(1, 0, 0, 0));
}

}  // namespace Rotmarch
