/*
 * Picks drops by rolling random numbers against weights that are absolute chances, not shares of a
 * total. OnLoot rolls once for whether anything drops and again for the entry, while
 * BonusEquipment rolls once over the guns of a wave; both choose through ChooseByWeight.
 */
#include "enemies/LootManagerScript.h"

#include <vector>

#include "battle/GameScene.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Random.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(LootManagerScript)

void LootManagerScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("dropRate", &LootManagerScript::dropRate);
    d.Field("itemTables", &LootManagerScript::itemTables);
    d.Field("rateTables", &LootManagerScript::rateTables);
    d.Method("OnLoot", &LootManagerScript::OnLoot);
}

float LootManagerScript::Luck() {
    return GameApp::GetInstance().GetGameState().Avatar == AvatarType::Nerd ? kNerdLuck : 1.f;
}

// The weights are not scaled to 1. With {0.2, 0, 0.3}, r = 0.1 gives 0, r = 0.4 gives 2 and r =
// 0.9 gives -1. Once the sum passes 1, entries behind that point are out of reach for an r up to
// 1.
int LootManagerScript::ChooseByWeight(std::span<const float> weights, float r) {
    float sum = 0.f;
    for (size_t i = 0; i < weights.size(); ++i) {
        const float w = weights[i];
        // A zero or negative weight must not pull the sum down and starve the entries after it.
        if (!(w > 0.f)) continue;
        if (r <= sum + w) return static_cast<int>(i);
        sum += w;
    }
    return -1;
}

float LootManagerScript::DropChance() const {
    return dropRate * Luck();
}

int LootManagerScript::ChooseItemEntry(float r) const {
    return ChooseByWeight(rateTables, r);
}

void LootManagerScript::OnLoot() {
    if (!(engine::Random::value() < DropChance())) return;
    const int i = ChooseItemEntry(engine::Random::value());
    if (i >= 0) SpawnItem(itemTables[static_cast<size_t>(i)]);
}

void LootManagerScript::SpawnItem(ItemType type) {
    // The older kinds' drops were never given objects; choosing the kind is all that remains.
    (void)type;
}

const WeaponConfig* LootManagerScript::BonusEquipment(int wave) const {
    GameApp& app = GameApp::GetInstance();
    if (GameScene* scene = app.GetGameScene(); scene && scene->BonusWeapon) return nullptr;
    const std::vector<const WeaponConfig*> guns = app.GetGameConfig().GetPossibleLootWeapons(wave);
    std::vector<float> weights;
    weights.reserve(guns.size());
    const float luck = Luck();
    // A gun's weight grows with the waves since fromWave: rate 0.1 and increaseRate 0.02 from wave
    // 3 give 0.02 * 5 + 0.1 = 0.2 at wave 8, or 0.26 for the Nerd. As nothing is normalized, luck
    // raises the chance of getting a gun at all.
    for (const WeaponConfig* g : guns)
        weights.push_back(
            (g->lootConf.increaseRate * static_cast<float>(wave - g->lootConf.fromWave) + g->lootConf.rate) *
            luck);
    const int i = ChooseByWeight(weights, engine::Random::value());
    return i >= 0 ? guns[static_cast<size_t>(i)] : nullptr;
}

}  // namespace Rotmarch
