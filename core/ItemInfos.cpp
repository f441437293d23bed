/*
 * Registers the item table component and gives the engine the names under which the fields of the
 * component and of its rows are reached.
 */
#include "core/ItemInfos.h"

#include "engine/core/FieldTraits.h"
#include "engine/ui/Sprite.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ItemInfos)

void ItemObjectInfo::Describe(engine::Describer& d) {
    d.Field("id", &ItemObjectInfo::id);
    d.Field("title", &ItemObjectInfo::title);
    d.Field("desc", &ItemObjectInfo::desc);
    d.Field("weight", &ItemObjectInfo::weight);
    d.Field("exchangeFood", &ItemObjectInfo::exchangeFood);
    d.Field("exchangeWater", &ItemObjectInfo::exchangeWater);
    d.Field("parts", &ItemObjectInfo::parts);
    d.Field("icon", &ItemObjectInfo::icon);
}

void ItemInfos::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    // Each element is an ItemObjectInfo, whose own Describe above names the row's fields.
    d.Field("AllItems", &ItemInfos::AllItems);
}

}  // namespace Rotmarch
