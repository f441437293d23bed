#pragma once
// Older item table set in the editor; nothing reads it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Sprite;
}

namespace Rotmarch {

// The item kinds of the older table; their names were never listed, so kinds are kept by number.
enum class AllItemType : int {};

struct ItemObjectInfo {
    int id = 0;
    AllItemType type{};
    std::string title;
    std::string desc;
    float weight = 0;
    int exchangeFood = 0;
    int exchangeWater = 0;
    int parts = 0;
    std::shared_ptr<engine::Sprite> icon;

    static void Describe(engine::Describer& d);
};

class ItemInfos : public engine::Component {
    ENGINE_COMPONENT(ItemInfos)
public:
    static void Describe(engine::Describer& d);

    std::vector<ItemObjectInfo> AllItems;
};

}  // namespace Rotmarch
