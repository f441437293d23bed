#pragma once
// Drop tables of the older enemy kinds: when such an enemy dies ("OnLoot") it may drop one item
// kind chosen by weight, and BonusEquipment picks a bonus gun for a wave from the configuration's
// loot rules. The Nerd is luckier: his chances and weights count 1.3 times.
#include <array>
#include <span>

#include "battle/ItemType.h"
#include "engine/core/Component.h"

namespace Rotmarch {

struct WeaponConfig;

class LootManagerScript : public engine::Component {
    ENGINE_COMPONENT(LootManagerScript)
public:
    static void Describe(engine::Describer& d);

    static constexpr int kEntries = 10;
    static constexpr float kNerdLuck = 1.3f;

    float dropRate = 1.f;
    std::array<ItemType, kEntries> itemTables{};
    std::array<float, kEntries> rateTables{};

    // Sent by the older tank kind when it dies.
    void OnLoot();
    // A gun for the wave by the loot rules, or null (also when the battle has its bonus gun already).
    const WeaponConfig* BonusEquipment(int wave) const;

    // The chance that OnLoot drops anything.
    float DropChance() const;
    // The item entry chosen by r in [0, 1], or -1 for none.
    int ChooseItemEntry(float r) const;
    // Walks the weights with a running sum: the first entry whose share of the sum reaches r.
    // Weights of 0 or below have no share (they neither win nor move the sum). -1 for none.
    static int ChooseByWeight(std::span<const float> weights, float r);

private:
    void SpawnItem(ItemType type);
    static float Luck();
};

}  // namespace Rotmarch
