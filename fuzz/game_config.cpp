// The XML game configuration, read from a text as the start-up reads config/config.xml. A text
// that loads then feeds everything built from it at start: the tables' lookups, a new progress
// with its starting guns, and that progress through a save and a load.
#include <memory>

#include "core/EnemyType.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "engine/core/BinaryIO.h"
#include "fuzz/support/FuzzSupport.h"

namespace {
using fuzzsupport::Fail;
using Rotmarch::GameConfig;
using Rotmarch::GameState;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(fuzzsupport::Assets::Game);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::NextInput();
    GameConfig config;
    if (!config.LoadFromText(fuzzsupport::Text(data, size), "config/config.xml")) {
        if (config.loadError().empty()) Fail("a failed load gave no reason");
        if (!config.GetWeapons().empty() || !config.GetLevelCfgs().empty())
            Fail("a failed load kept records");
        return 0;
    }
    if (!config.loadError().empty()) Fail("a load that succeeded kept an error");

    for (const Rotmarch::LevelCfg* level : config.GetLevelCfgs()) {
        if (config.GetLevelCfg(level->levelID) == nullptr) Fail("a level record is not found by its id");
        for (int e = 0; e < static_cast<int>(Rotmarch::EnemyType::ZOMBIE_NUM); ++e)
            (void)config.GetLevelEnemyHp(static_cast<Rotmarch::EnemyType>(e), level->levelID);
    }
    for (const Rotmarch::WeaponConfig* w : config.GetWeapons())
        if (config.GetWeaponConfig(w->name) == nullptr) Fail("a gun record is not found by its name");
    for (int wave : {-1, 0, 1, 5, 30, 1000}) {
        (void)config.GetPossibleLootWeapons(wave);
        (void)config.GetUnLockWeapon(wave);
    }
    for (int i = 0; i <= static_cast<int>(config.avatarConfTable().size()) + 1; ++i)
        (void)config.GetAvatarConfig(i);

    GameState state(config);
    state.Init();
    state.InitLevelData();
    state.InitWeapons();
    (void)state.GetBattleWeapons();
    engine::BinaryWriter writer;
    state.SaveData(writer, {});
    GameState again(config);
    engine::BinaryReader reader(writer.bytes());
    Rotmarch::RunTotals run;
    std::string why;
    if (!again.LoadData(reader, run, &why, "fuzz")) Fail("a new progress does not read back: " + why);
    return 0;
}
