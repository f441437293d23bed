// The weapon record: configuration, upgrade arithmetic, prices, maxima, previews, the fire-power
// rating, the magazine rules and the factory.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "battle/Weapon.h"
#include "battle/WeaponFactory.h"
#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "tests/core/ProgressFixture.h"

namespace progresstest {
namespace {

using Rotmarch::AvatarType;
using Rotmarch::GameConfig;
using Rotmarch::GameMode;
using Rotmarch::Weapon;
using Rotmarch::WeaponExistState;
using Rotmarch::WeaponFactory;
using Rotmarch::WeaponType;

// Builds weapon records from small generated configurations and checks the figures the shop and
// the battle read from them. A test fills in a Gun, and Make turns it into a configuration, has
// the factory create the kind and loads the figures into the record; upgrades, prices, previews
// and ratings are then compared with values worked out by hand. The later tests use the factory
// directly, or a whole game state to see how battle slots turn into a list of weapons.
class WeaponTest : public ProgressTest {
protected:
    // A weapon of the configured gun, made and configured as the progress model does.
    std::shared_ptr<Weapon> Make(const Gun& gun, GameMode mode = GameMode::NORMAL) {
        // Stored before use because the weapon keeps a bare pointer to its entry in WConf. The
        // list may grow later: that moves the owning pointers, not the configurations.
        configs_.push_back(Config(ConfigXml({gun})));
        const GameConfig& config = *configs_.back();
        const Rotmarch::WeaponConfig* conf = config.GetWeaponConfig(gun.name);
        // EXPECT with a return, since a fatal ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_NE(conf, nullptr);
        if (!conf) return nullptr;
        auto w = WeaponFactory::GetInstance().CreateWeapon(conf->wType);
        EXPECT_NE(w, nullptr);
        if (!w) return nullptr;
        w->Exist = conf->startEquip;
        w->Name = conf->name;
        w->WConf = conf;
        w->LoadConfig(config, mode);
        return w;
    }

private:
    // Owns the configurations for as long as the fixture lives, so the WConf of a weapon from Make
    // stays valid through the test.
    std::vector<std::unique_ptr<GameConfig>> configs_;
};

// Cuts to two decimals without rounding: 1.015 gives 1.01, and -1.019 gives -1.01, not -1.02. The
// upper limit is INT_MAX / 100 = 21474836.47, which infinity also gets; NaN becomes 0.
TEST_F(WeaponTest, TwoDecimalTruncationCutsTowardZeroAndSaturates) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {1.f + 0.015f, 1.01f}, {12.3456f, 12.34f}, {-1.019f, -1.01f}, {0.f, 0.f}, {1e30f, 21474836.47f},
    };
    for (const Case& c : cases) EXPECT_EQ(Weapon::trunc2(c.in), c.out) << c.in;
    EXPECT_EQ(Weapon::trunc2(std::numeric_limits<float>::infinity()), 21474836.47f);
    EXPECT_EQ(Weapon::trunc2(std::nanf("")), 0.f);
}

TEST_F(WeaponTest, TheDamageTrackOfTheShopExample) {
    Gun gun{"AK47", "Rifle", 2};
    // In order: base value, growth per level as a share of the base, base price, price growth per
    // level, and highest level. The step is 10 * 0.1 = 1 and the maximum 10 + 5 * 1 = 15.
    gun.damage = {10, 0.1f, 100, 0.5f, 5};
    auto w = Make(gun);
    const float step = Weapon::UpgradeStep(w->WConf->damageConf);
    EXPECT_EQ(step, 1.f);
    EXPECT_EQ(w->GetMaxDamage(), 15.f);
    EXPECT_EQ(w->GetDamageUpgradePrice(), 100);
    // The first argument is the damage step and the last the magazine step; a 0 leaves its track
    // alone.
    w->Upgrade(step, 0, 0, 0, 0);
    w->Upgrade(step, 0, 0, 0, 0);
    EXPECT_EQ(w->Damage(), 12.f);
    EXPECT_EQ(w->DamageLevel, 2);
    EXPECT_EQ(w->GetDamageUpgradePrice(), 225);  // 100 * 1.5^2
    // The preview shows what the next upgrade gives: one more step, not 12 scaled by 1.1.
    EXPECT_EQ(w->GetNextLevelDamage(), 13.f);
    EXPECT_FALSE(w->IsMaxLevelDamage());
}

// A preview, the upgrade that follows it and the maximum are compared as exact floats, so all
// three must come from the same arithmetic; a sum taken in another order could differ in the last
// bit.
TEST_F(WeaponTest, EveryTrackReachesItsMaximumAndEachPreviewIsTheNextUpgrade) {
    struct Case {
        const char* label;
        Track track;
    };
    const Case cases[] = {
        {"whole steps", {10, 0.1f, 100, 0.5f, 5}},
        {"steps below a cent", {1, 0.004f, 50, 0.2f, 4}},
        {"steps that do not divide evenly", {3.33f, 0.07f, 10, 1, 6}},
        {"no levels", {2, 0.5f, 99.9f, 0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Gun gun{"AK47", "Rifle", 2};
        // The same figures on four tracks let one step and one expected price serve them all.
        gun.damage = gun.frequency = gun.accuracy = gun.reload = c.track;
        auto w = Make(gun);
        const float step = Weapon::UpgradeStep(w->WConf->damageConf);
        const int levels = static_cast<int>(c.track.maxLevel);
        for (int level = 0; level < levels; ++level) {
            EXPECT_FALSE(w->IsMaxLevelDamage() || w->IsMaxLevelCD() || w->IsMaxLevelAccuracy() ||
                         w->IsMaxLevelReload());
            // The price compounds per level and is cut to a whole number: 50 at 0.2 costs 50 *
            // 1.2^3 = 86.4, so 86, at level 3.
            const int price =
                static_cast<int>(c.track.basePrice * std::pow(1.f + c.track.upPriceFactor, float(level)));
            EXPECT_EQ(w->GetFrequencyUpgradePrice(), price);
            // Read before Upgrade, which moves the previews on to the following level.
            const float damage = w->GetNextLevelDamage(), interval = w->GetNextLevelFrequency();
            const float accuracy = w->GetNextLevelAccuracy(), reload = w->GetNextLevelReload();
            w->Upgrade(step, step, step, step, 0);
            EXPECT_EQ(w->Damage(), damage);
            EXPECT_EQ(w->AttackFrequency(), interval);
            EXPECT_EQ(w->Accuracy(), accuracy);
            EXPECT_EQ(w->Reload(), reload);
        }
        EXPECT_TRUE(w->IsMaxLevelDamage() && w->IsMaxLevelCD() && w->IsMaxLevelAccuracy() &&
                    w->IsMaxLevelReload());
        EXPECT_EQ(w->GetMaxDamage(), w->Damage());
        EXPECT_EQ(w->GetMaxFrenquency(), w->AttackFrequency());
        EXPECT_EQ(w->GetMaxAccuracy(), w->Accuracy());
        EXPECT_EQ(w->GetMaxReload(), w->Reload());
        // With no levels the loop is skipped and the weapon is at its maximum from the start: the
        // maximum equals the base, and the price is still worked out, 99.9 cut to 99.
        if (levels == 0) {
            EXPECT_EQ(w->GetMaxDamage(), c.track.base);
            EXPECT_EQ(w->GetDamageUpgradePrice(), 99);
        }
    }
}

TEST_F(WeaponTest, TheMagazineGrowsByWholeStepsUpToItsMaximum) {
    Gun gun{"M1911", "HandGun", 2};
    // Here the second figure is a number of rounds, not a share of the base: 2.5 is cut to 2 per
    // level, so the maximum is 30 + 4 * 2 = 38 and not 40.
    gun.charger = {30, 2.5f, 40, 0.25f, 4};
    auto w = Make(gun);
    EXPECT_EQ(w->Charger(), 30);
    EXPECT_EQ(w->GetMaxCharger(), 38);  // four steps of 2, the step the shop passes
    for (int level = 0; level < 4; ++level) {
        EXPECT_FALSE(w->isMaxLevelCharger());
        const int next = w->GetNextLevelCharger();
        w->Upgrade(0, 0, 0, 0, Weapon::ChargerUpgradeStep(w->WConf->chargerConf));
        EXPECT_EQ(w->Charger(), next);
    }
    EXPECT_TRUE(w->isMaxLevelCharger());
    EXPECT_EQ(w->Charger(), w->GetMaxCharger());
    EXPECT_EQ(w->ChargerLevel, 4);
}

// A zero step must not count as a level either; otherwise upgrading one track would use up levels
// of the other four.
TEST_F(WeaponTest, UpgradeWithNoStepChangesNothing) {
    auto w = Make({"AK47", "Rifle", 2});
    w->Upgrade(0, 0, 0, 0, 0);
    EXPECT_EQ(w->DamageLevel + w->FrequencyLevel + w->AccuracyLevel + w->ReloadLevel + w->ChargerLevel, 0);
    EXPECT_EQ(w->Damage(), 10.f);
    EXPECT_EQ(w->AttackFrequency(), 1.f);
    EXPECT_EQ(w->Charger(), 30);
}

// A factor of 1 doubles the price per level, so level 10 asks for 1e9 * 1024, far past an int. The
// last case overflows even a float to infinity, which must be caught before the conversion to int.
TEST_F(WeaponTest, PricesSaturateInsteadOfOverflowing) {
    Rotmarch::UpgradeConfig conf;
    conf.basePrice = 1e9f;
    conf.upPriceFactor = 1.f;
    EXPECT_EQ(Weapon::CaculateUpgradePrice(conf, 0), 1000000000);
    EXPECT_EQ(Weapon::CaculateUpgradePrice(conf, 10), INT_MAX);
    conf.upPriceFactor = 1e30f;
    EXPECT_EQ(Weapon::CaculateUpgradePrice(conf, 100), INT_MAX);
}

TEST_F(WeaponTest, FirePowerRating) {
    Gun shotgun{"SPAS12", "ShotGun", 2};
    shotgun.damage = {20, 0.1f, 100, 0.5f, 5};
    shotgun.frequency = {1, 0.1f, 100, 0.5f, 3};
    shotgun.accuracy = {10, 0.1f, 100, 0.5f, 5};
    auto owned = Make(shotgun);
    // Levels are set directly, so damage, interval and accuracy keep their configured values while
    // the rating sees the levels.
    owned->ReloadLevel = 2;
    owned->ChargerLevel = 1;
    // 20 damage / 1 s * 1.5 = 30, accuracy 10 * 5 = 50, reload level 2 * 15 = 30 and magazine
    // level 1 * 8 = 8, together 118, times 3.
    EXPECT_EQ(owned->GetFirePower(), 354);  // (30 + 50 + 30 + 8) * 3
    EXPECT_EQ(owned->FirePower(), 354);

    // Not owned: the damage and accuracy maxima and the maximum levels, but the current interval.
    Gun rifle{"AK47", "Rifle", 0};
    rifle.damage = {10, 0.1f, 100, 0.5f, 5};
    rifle.accuracy = {10, 0.1f, 100, 0.5f, 5};
    rifle.reload = {2, 0.1f, 100, 0.5f, 3};
    rifle.charger = {30, 5, 100, 0.5f, 4};
    auto locked = Make(rifle);
    // Set away from the configured value, to show that a locked gun is rated with the interval it
    // has now.
    locked->SetAttackFrequency(2.f);
    EXPECT_EQ(locked->GetFirePower(), 163);  // 15 / 2 * 1.5 + 15 * 5 + 3 * 15 + 4 * 8 = 163.25

    // A zero interval would divide by zero: the rating stops at the int range.
    owned->SetAttackFrequency(0.f);
    EXPECT_EQ(owned->GetFirePower(), INT_MAX);
}

// The count stays within 0..9999: 9995 + 10 stops at 9999 and 5 - 50 at 0. The Marine gets a fifth
// more, cut to whole rounds: 10 becomes 12, and 7 becomes 8.4, so 8.
TEST_F(WeaponTest, MagazineRules) {
    auto w = Make({"M1911", "HandGun", 2});
    EXPECT_EQ(w->BulletCount(), 12);  // the configured initBullet
    struct Case {
        int count, add;
        AvatarType avatar;
        int after;
    };
    const Case cases[] = {
        {0, 10, AvatarType::Human, 10}, {0, 10, AvatarType::Marine, 12}, {9995, 10, AvatarType::Human, 9999},
        {5, -50, AvatarType::Human, 0}, {0, 7, AvatarType::Marine, 8},
    };
    for (const Case& c : cases) {
        w->SetBulletCount(c.count);
        w->AddBullets(c.add, c.avatar);
        EXPECT_EQ(w->BulletCount(), c.after) << c.count << " + " << c.add;
    }
}

TEST_F(WeaponTest, EachKindTakesItsConfiguration) {
    struct Case {
        const char* word;
        WeaponType kind;
        bool magazine;     // takes reload and magazine size
        bool farInDefend;  // four times the range in defend levels
    };
    const Case cases[] = {
        {"HandGun", WeaponType::HandGun, true, true},
        {"Rifle", WeaponType::AssaultRifle, true, true},
        {"ShotGun", WeaponType::ShotGun, true, true},
        {"Saw", WeaponType::Saw, true, false},
        {"Sniper", WeaponType::Sniper, false, false},
        {"Laser", WeaponType::LaserGun, false, false},
        {"MachineGun", WeaponType::MachineGun, false, false},
        {"RPG", WeaponType::RocketLauncher, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        Gun gun{"G", c.word, 1};
        // A fractional magazine size is cut, not rounded: 30.9 loads as 30.
        gun.charger.base = 30.9f;
        gun.range = 20;
        auto normal = Make(gun);
        auto defend = Make(gun, GameMode::DEFEND);
        EXPECT_EQ(normal->GetWeaponType(), c.kind);
        EXPECT_EQ(normal->Damage(), 10.f);
        EXPECT_EQ(normal->AttackFrequency(), 1.f);
        EXPECT_EQ(normal->GetSpeedDrag(), 0.5f);
        EXPECT_EQ(normal->MaxGunLoad(), 12);
        EXPECT_EQ(normal->BulletCount(), 12);
        // Kinds that do not take these two figures keep 0, although the configuration gives values
        // for them.
        EXPECT_EQ(normal->Reload(), c.magazine ? 2.f : 0.f);
        EXPECT_EQ(normal->Charger(), c.magazine ? 30 : 0);
        EXPECT_EQ(normal->FireRange(), 20.f);
        // Taking a magazine does not imply the longer range: the Saw has the one and stays at 20
        // in defend levels.
        EXPECT_EQ(defend->FireRange(), c.farInDefend ? 80.f : 20.f);
    }
    // The older kinds keep one count for every gun of the kind.
    auto a = Make({"A", "Sniper", 2});
    auto b = Make({"B", "Sniper", 2});
    a->SetBulletCount(3);
    EXPECT_EQ(b->BulletCount(), 3);
    // A kind with its own count per gun, as the contrast: setting P leaves Q at its initial 12.
    auto p = Make({"P", "HandGun", 2});
    auto q = Make({"Q", "HandGun", 2});
    p->SetBulletCount(3);
    EXPECT_EQ(q->BulletCount(), 12);
}

TEST_F(WeaponTest, FactoryMakesTheKindOfEachType) {
    EXPECT_EQ(&WeaponFactory::GetInstance(), &WeaponFactory::GetInstance());
    const std::pair<int, bool> cases[] = {{-1, false}, {0, false}, {1, true},  {2, true}, {3, true},
                                          {4, true},   {5, true},  {6, true},  {7, true}, {8, false},
                                          {9, false},  {10, true}, {11, false}};
    for (const auto& [type, made] : cases) {
        auto w = WeaponFactory::GetInstance().CreateWeapon(static_cast<WeaponType>(type));
        EXPECT_EQ(w != nullptr, made) << type;
        if (w) {
            EXPECT_EQ(static_cast<int>(w->GetWeaponType()), type);
            // The state before any configuration is loaded: locked, not chosen for battle, and
            // with the capacity that also caps AddBullets.
            EXPECT_EQ(w->Exist, WeaponExistState::Locked);
            EXPECT_FALSE(w->IsSelectedForBattle);
            EXPECT_EQ(w->MaxCapacity(), 9999);
        }
    }
}

TEST_F(WeaponTest, FactoryCopiesTheRegistryModelOfAGunName) {
    WriteTestAsset("templates/ResourceConfigScript.json",
                   R"({"name": "ResourceConfigScript", "components": [
                        {"type": "ResourceConfigScript", "SAPS12": "ShotgunModel", "M1911": "PistolModel"}]})");
    WriteTestAsset("templates/ShotgunModel.json", R"({"name": "ShotgunModel"})");
    WriteTestAsset("templates/PistolModel.json", R"({"name": "PistolModel"})");
    UseTestAssets();
    // Comes after the test files are in place and before the factory is fetched, so that
    // singletons made earlier do not answer from other assets.
    Rotmarch::SingletonRegistry::ResetAll();
    const WeaponFactory& factory = WeaponFactory::GetInstance();
    const engine::vec3 at{1, 2, 3};
    // The registry written above spells its field SAPS12 while the gun is called SPAS12; the
    // look-up has to bridge the two spellings.
    engine::GameObject* spas = factory.CreateWeaponModel("SPAS12", at, engine::Quat::Euler(0, 90, 0));
    ASSERT_NE(spas, nullptr);
    // Looks for the model's name within the copy's name, so additions to it do not matter.
    EXPECT_TRUE(engine::Contains(spas->name(), "ShotgunModel"));
    EXPECT_EQ(spas->transform()->position(), at);
    EXPECT_NE(factory.CreateWeaponModel("M1911", at, engine::quat{1, 0, 0, 0}), nullptr);
    // An unknown name, an empty one and a gun without a registry entry all end in null.
    EXPECT_EQ(factory.CreateWeaponModel("PGM", at, engine::quat{1, 0, 0, 0}), nullptr);
    EXPECT_EQ(factory.CreateWeaponModel("", at, engine::quat{1, 0, 0, 0}), nullptr);
    EXPECT_EQ(factory.CreateWeaponModel("AK47", at, engine::quat{1, 0, 0, 0}),
              nullptr);  // no model in this registry
}

TEST_F(WeaponTest, SpriteIndexAndAnimationSuffix) {
    auto w = WeaponFactory::GetInstance().CreateWeapon(WeaponType::ShotGun);
    const std::pair<const char*, int> sprites[] = {
        {"DBF", 0}, {"SPAS12", 9}, {"UMP45", 22}, {"PGM", 0}, {"", 0}};
    for (const auto& [name, index] : sprites) {
        // One shotgun takes every name in turn, so the index depends on the name and not on the
        // kind. An unknown or empty name gives 0, which is also the index of DBF.
        w->Name = name;
        EXPECT_EQ(w->GetSpriteIndex(), index) << name;
    }
    EXPECT_EQ(Weapon::GetWeaponNameEnd(WeaponType::ShotGun), "_Shotgun");
    EXPECT_EQ(Weapon::GetWeaponNameEnd(WeaponType::RocketLauncher), "_RPG");
    // The sniper shares the rocket launcher's suffix, and the assault rifle has an empty one.
    EXPECT_EQ(Weapon::GetWeaponNameEnd(WeaponType::Sniper), "_RPG");
    EXPECT_EQ(Weapon::GetWeaponNameEnd(WeaponType::Saw), "_Saw");
    EXPECT_EQ(Weapon::GetWeaponNameEnd(WeaponType::AssaultRifle), "");
}

// The battle weapons as the player takes them: entry i is battle slot i.
TEST_F(WeaponTest, BattleWeaponsStayAlignedWithTheSlotsAndFallBackToTheFirstOwnedGun) {
    // Slots hold positions in this list, 0 to 3. The last figure is the starting state: 2 is
    // owned, so AK47 at position 1 is the first owned gun.
    auto config = Config(ConfigXml(
        {{"M1911", "HandGun", 1}, {"AK47", "Rifle", 2}, {"SPAS12", "ShotGun", 2}, {"UMP45", "Rifle", 1}}));
    struct Row {
        // A negative number is an empty slot. Guns found are moved up to close gaps, so {-1, 2,
        // -1} becomes {2, -1, -1}.
        std::array<int, 3> slots;
        std::vector<std::string> battle;  // names in list order
        std::array<int, 3> after;         // the slots written back
    };
    const Row rows[] = {
        {{3, 2, -1}, {"UMP45", "SPAS12"}, {3, 2, -1}},
        {{-1, 2, -1}, {"SPAS12"}, {2, -1, -1}},  // an empty first slot does not shift the second
        {{9, 1, -1}, {"AK47"}, {1, -1, -1}},     // a slot past the list is cleared
        {{2, 2, -1}, {"SPAS12"}, {2, -1, -1}},   // the same gun twice is held once
        {{-1, -1, -1}, {"AK47"}, {1, -1, -1}},   // none: the first owned gun
        {{7, -4, -1}, {"AK47"}, {1, -1, -1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.slots[0] << "," << r.slots[1]);
        auto state = FreshState(*config);
        // Cleared so that the selection checked further down can come only from the fallback.
        for (const auto& w : state->GetWeapons()) w->IsSelectedForBattle = false;
        state->GetRectToWeaponMap() = r.slots;
        const Rotmarch::GameState& constState = *state;
        // Asked before the other form, which writes the slots back; afterwards there would be
        // nothing left to tidy and the comparison would prove little.
        const auto query = constState.GetBattleWeapons();  // the const form only computes
        EXPECT_EQ(state->GetRectToWeaponMap(), r.slots);
        const auto battle = state->GetBattleWeapons();
        std::vector<std::string> names;
        for (const auto& w : battle) names.push_back(w->Name);
        EXPECT_EQ(names, r.battle);
        // Both forms must give the same weapon objects in the same order.
        EXPECT_EQ(query, battle);
        EXPECT_EQ(state->GetRectToWeaponMap(), r.after);
        for (size_t i = 0; i < battle.size(); ++i)
            EXPECT_EQ(state->GetWeaponIndex(battle[i].get()), state->GetRectToWeaponMap()[i]);
        // The fallback needs both slots to be unusable: {9, 1, -1} has a bad first slot, but its
        // second still names AK47, so nothing is made up or logged for it.
        const bool fellBack = r.slots[0] < 0 || r.slots[0] >= 4;
        if (fellBack && r.slots[1] < 0) {
            EXPECT_TRUE(battle[0]->IsSelectedForBattle);
            EXPECT_TRUE(LogContains("the first owned gun \"AK47\" takes battle slot 0"));
        }
    }

    // Nothing owned: no battle weapon, and nothing made up.
    auto unowned = Config(ConfigXml({{"M1911", "HandGun", 1}, {"AK47", "Rifle", 0}}));
    auto state = FreshState(*unowned);
    state->GetRectToWeaponMap() = {-1, -1, -1};
    EXPECT_TRUE(state->GetBattleWeapons().empty());
}

}  // namespace
}  // namespace progresstest
