/*
 * Checks how configuration XML becomes the game's tables, and how those tables answer lookups.
 * Most tests are tables of cases: each wraps a fragment in a root element, loads it into a
 * GameConfig and compares rows, logged errors and the load error. Two kinds of trouble are kept
 * apart: a gun with a bad type is logged and skipped while the load goes on, and an unreadable or
 * out-of-range value fails the whole load and leaves the earlier tables as they were. The last
 * test loads from a folder instead of from text.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/GameConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "tests/support/EngineTest.h"

using namespace Rotmarch;
using engine::Debug;
using engine::LogLevel;

namespace {

// For the tests that parse text and need no files. The log capture is static, so it is shared
// between tests and must be emptied before each.
class GameConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Setting this environment variable shows the log while the tests run, which helps when a
        // case fails.
        Debug::SetEcho(std::getenv("ROTMARCH_TEST_LOG") != nullptr);
        Debug::SetForceEnabled(true);
        Debug::ClearCapture();
    }
    // Adds the single root element that XML requires, so that a case can list several elements
    // side by side.
    static std::string Xml(const std::string& body) { return "<Config>" + body + "</Config>"; }
    static int Errors() { return Debug::CapturedCount(LogLevel::Error); }
};

// Lists every weapon row in table order, duplicates included, where a lookup by name shows just
// the first.
std::vector<std::string> Names(const GameConfig& c) {
    std::vector<std::string> out;
    for (const WeaponConfig* w : c.GetWeapons()) out.push_back(w->name);
    return out;
}

// A load that succeeds: what the tables then hold.
struct GoodCase {
    // Put into the failure trace to tell which row of the table went wrong.
    const char* what;
    std::string body;
    int errorLines;  // GunType errors are logged, the load goes on
    // Runs after a successful load, on an object that has seen no other text.
    std::function<void(const GameConfig&)> check;
};

// Each case describes one rule of the loader by a small text and the tables it must give.
TEST_F(GameConfigTest, LoadsTheElementsItKnows) {
    const std::vector<GoodCase> cases = {
        {"type words are exact: Rifle is a rifle, rifle is a GunType error and the gun is skipped",
         R"(<Weapon name="A" type="Rifle"/><Weapon name="B" type="rifle"/><Weapon name="C" type="HandGun"/>)",
         1,
         [](const GameConfig& c) {
             ASSERT_NE(c.GetWeaponConfig("A"), nullptr);
             EXPECT_EQ(c.GetWeaponConfig("A")->wType, WeaponType::AssaultRifle);
             EXPECT_EQ(c.GetWeaponConfig("B"), nullptr);
             // The skipped gun leaves no gap: A and C follow each other in file order.
             EXPECT_EQ(Names(c), (std::vector<std::string>{"A", "C"}));
             EXPECT_TRUE(Debug::CapturedContains("GunType error"));
             // The log line quotes the attribute as written, so the wrong word can be found in the
             // file.
             EXPECT_TRUE(Debug::CapturedContains("type=\"rifle\""));
         }},
        {"every type word",
         R"(<Weapon name="a" type="Rifle"/><Weapon name="b" type="ShotGun"/><Weapon name="c" type="RPG"/>
            <Weapon name="d" type="MachineGun"/><Weapon name="e" type="Laser"/><Weapon name="f" type="Sniper"/>
            <Weapon name="g" type="Saw"/><Weapon name="h" type="HandGun"/>)",
         0,
         [](const GameConfig& c) {
             // Read in file order, so each word is matched with its own kind. Some words differ
             // from the enum: Rifle gives AssaultRifle, RPG gives RocketLauncher and Laser gives
             // LaserGun.
             std::vector<WeaponType> kinds;
             for (const WeaponConfig* w : c.GetWeapons()) kinds.push_back(w->wType);
             EXPECT_EQ(kinds, (std::vector<WeaponType>{WeaponType::AssaultRifle, WeaponType::ShotGun,
                                                       WeaponType::RocketLauncher, WeaponType::MachineGun,
                                                       WeaponType::LaserGun, WeaponType::Sniper,
                                                       WeaponType::Saw, WeaponType::HandGun}));
         }},
        {"a gun without a type is skipped as well", R"(<Weapon name="A" type="HandGun"/><Weapon name="B"/>)",
         1,
         [](const GameConfig& c) {
             // A missing type is reported in the same way as a wrong one.
             EXPECT_EQ(Names(c), (std::vector<std::string>{"A"}));
             EXPECT_TRUE(Debug::CapturedContains("GunType error"));
         }},
        {"the tracks of a skipped gun do not fall onto the gun before it",
         R"(<Weapon name="A" type="HandGun"><Damage base="10"/></Weapon>
            <Weapon name="B" type="Pistol"><Damage base="99"/><Loot fromWave="7"/></Weapon>)",
         1,
         [](const GameConfig& c) {
             // The 99 and the 7 belong to the skipped gun B. If its child elements were still
             // applied, A would end with 99 instead of 10 and a first wave of 7 instead of 0.
             EXPECT_EQ(c.GetWeaponConfig("A")->damageConf.baseData, 10.f);
             EXPECT_EQ(c.GetWeaponConfig("A")->lootConf.fromWave, 0);
         }},
        {"weapons keep file order; a duplicated name finds the first",
         R"(<Weapon name="X" type="Rifle" price="1"/><Weapon name="Y" type="Rifle"/>
            <Weapon name="Z" type="Rifle"/><Weapon name="X" type="Rifle" price="2"/>)",
         0,
         [](const GameConfig& c) {
             // Both rows named X stay in the list, although the lookup reaches just the first,
             // with price 1.
             EXPECT_EQ(Names(c), (std::vector<std::string>{"X", "Y", "Z", "X"}));
             EXPECT_EQ(c.GetWeaponConfig("X")->price, 1);
             // Weapon names are compared with their case, so "x" does not find "X".
             EXPECT_EQ(c.GetWeaponConfig("x"), nullptr);
         }},
        {"a track applies to the latest Weapon wherever it stands",
         R"(<Weapon name="A" type="Rifle"><Damage base="1"/></Weapon><Weapon name="B" type="Rifle"/>
            <Group><Damage base="2"/></Group><Frequency base="0.5"/>)",
         0,
         [](const GameConfig& c) {
             // Nesting does not matter, just the order in the text. The second Damage and the
             // Frequency both come after B starts, so B takes 2 and 0.5, while A keeps its 1 and
             // has no attack rate.
             EXPECT_EQ(c.GetWeaponConfig("A")->damageConf.baseData, 1.f);
             EXPECT_EQ(c.GetWeaponConfig("A")->attackRateConf.baseData, 0.f);
             EXPECT_EQ(c.GetWeaponConfig("B")->damageConf.baseData, 2.f);
             EXPECT_EQ(c.GetWeaponConfig("B")->attackRateConf.baseData, 0.5f);
         }},
        {"a LevelCfg without attributes is skipped", R"(<LevelCfg/><LevelCfg id="2"/><LevelCfg></LevelCfg>)",
         0,
         [](const GameConfig& c) {
             // Both forms of an empty level are skipped without an error, the self-closed one and
             // the one with an end tag.
             ASSERT_EQ(c.GetLevelCfgs().size(), 1u);
             EXPECT_EQ(c.GetLevelCfgs()[0]->levelID, 2);
         }},
        {"levels keep file order", R"(<LevelCfg id="3"/><LevelCfg id="1"/><LevelCfg id="1001"/>)", 0,
         [](const GameConfig& c) {
             std::vector<int> ids;
             for (const LevelCfg* l : c.GetLevelCfgs()) ids.push_back(l->levelID);
             // The table is neither sorted nor indexed by id: 1001 is a row like the others, and
             // the lookup finds it by its id.
             EXPECT_EQ(ids, (std::vector<int>{3, 1, 1001}));
             // The text gives no state, so a loaded level starts locked.
             EXPECT_EQ(c.GetLevelCfg(1001)->state, LevelState::Lock);
         }},
        {"maxLevel is a whole number kept as float",
         R"(<Weapon name="A" type="Rifle"><Charger base="30" maxLevel="5" upFactor="5"/></Weapon>)", 0,
         [](const GameConfig& c) { EXPECT_EQ(c.GetWeaponConfig("A")->chargerConf.maxLevel, 5.f); }},
        {"renamed attributes land in their fields; unknown elements and attributes are ignored",
         R"(<Global startMoney="500" startDiamond="20" enemyLimit="30" resolution="1.5" colour="red"/>
            <Player hp="100" walkSpeed="4.5" armorPrice="300" upPriceFactor="0.5" maxArmorLevel="3"/>
            <Avatar price="0"/><Avatar price="2000"/><Shop price="7"/>
            <LevelCfg id="4" dis="d" mission="m" recommend="M9" needFight="250" reward="-300" E_NORMAL="1"
                      E_NV="2" E_PAPA="3" E_THROW="4" E_ZIBAO="5" E_DOG="6" E_GUNZI="7"/>
            <Monster name="E_DOG" damage="1" attackRate="2" walkSpeed="3" hp="4" rushSpeed="5" rushDamage="6"
                     rushAttack="7" rushRate="8" score="9" lootCash="10"/>
            <Weapon name="G" type="ShotGun" uiSort="3" moveSpeedDrag="0.3" range="8" flySpeed="50" price="-60"
                    bulletPrice="5" initBullet="6" bullet="12" startEquip="2" gunName="gn" gunDesc="gd">
              <Damage base="35" upFactor="0.1" basePrice="300" upPriceFactor="0.25" maxLevel="10"/>
              <Loot giveAtWave="4" fromWave="2" toWave="9" lootRate="0.25" increaseRate="0.5"/>
            </Weapon>)",
         0,
         [](const GameConfig& c) {
             EXPECT_EQ(c.globalConf.startMoney, 500);
             EXPECT_EQ(c.globalConf.startDiamond, 20);
             EXPECT_EQ(c.globalConf.enemyLimit, 30);
             EXPECT_EQ(c.globalConf.resolution, 1.5f);
             EXPECT_EQ(c.playerConf.hp, 100.f);
             EXPECT_EQ(c.playerConf.walkSpeed, 4.5f);
             // Here the attribute and the field differ in name: armorPrice fills
             // upgradeArmorPrice.
             EXPECT_EQ(c.playerConf.upgradeArmorPrice, 300);
             EXPECT_EQ(c.playerConf.upPriceFactor, 0.5f);
             EXPECT_EQ(c.playerConf.maxArmorLevel, 3);
             ASSERT_EQ(c.avatarConfTable().size(), 2u);
             // Avatars have no id in the text. They are numbered from 1 in file order, so number 2
             // is the one with price 2000.
             EXPECT_EQ(c.GetAvatarConfig(2)->price, 2000);
             const LevelCfg* l = c.GetLevelCfg(4);
             ASSERT_NE(l, nullptr);
             EXPECT_EQ(l->desc, "d");
             EXPECT_EQ(l->mission, "m");
             EXPECT_EQ(l->recommend, "M9");
             EXPECT_EQ(l->needFight, 250);
             // Negative rewards and prices are accepted and keep their sign, unlike the values
             // that the next test rejects.
             EXPECT_EQ(l->reward, -300);
             const MonsterConfig* m = c.GetMonsterConfig("E_DOG");
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->rushSpeed, 5.f);
             EXPECT_EQ(m->rushDamage, 6.f);
             // rushAttack and rushRate fill rushAttackDamage and rushInterval. The numbers are
             // taken over as they are: a rate of 8 becomes an interval of 8, not one eighth.
             EXPECT_EQ(m->rushAttackDamage, 7.f);
             EXPECT_EQ(m->rushInterval, 8.f);
             EXPECT_EQ(m->score, 9);
             EXPECT_EQ(m->lootCash, 10);
             const WeaponConfig* w = c.GetWeaponConfig("G");
             ASSERT_NE(w, nullptr);
             EXPECT_EQ(w->uiSort, 3);
             // An exact comparison: the parsed text must give the same float as the literal 0.3f.
             EXPECT_EQ(w->moveSpeedDrag, 0.3f);
             EXPECT_EQ(w->flySpeed, 50.f);
             EXPECT_EQ(w->price, -60);
             EXPECT_EQ(w->bullet, 12);
             // The number 2 in startEquip means owned, and it is the highest accepted value tested
             // here, since 3 is rejected below.
             EXPECT_EQ(w->startEquip, WeaponExistState::Owned);
             EXPECT_EQ(w->gunDesc, "gd");
             EXPECT_EQ(w->damageConf.baseData, 35.f);
             EXPECT_EQ(w->damageConf.upPriceFactor, 0.25f);
             EXPECT_EQ(w->lootConf.giveAtWave, 4);
             // lootRate fills the field called rate.
             EXPECT_EQ(w->lootConf.rate, 0.25f);
             EXPECT_EQ(w->lootConf.increaseRate, 0.5f);
             // No attribute in this text holds 9999, so the value does not come from the file.
             EXPECT_EQ(c.gunAttributeMax[1], 9999.f);
         }},
    };
    for (const GoodCase& k : cases) {
        SCOPED_TRACE(k.what);
        // Emptied for each case, because the number of errors is compared exactly below.
        Debug::ClearCapture();
        GameConfig c;
        ASSERT_TRUE(c.LoadFromText(Xml(k.body), "fixture.xml")) << c.loadError();
        // A skipped gun shows up in the log alone; the load error is kept for loads that fail.
        EXPECT_TRUE(c.loadError().empty());
        EXPECT_EQ(Errors(), k.errorLines);
        k.check(c);
    }
}

// A load that fails: one error line naming the file, the element and the attribute with its value,
// and nothing of the text taken over.
TEST_F(GameConfigTest, RejectsWhatItCannotRead) {
    // A text that must be refused, and the fragments its message must contain. Fragments are used
    // instead of whole messages, so the wording around them may change.
    struct BadCase {
        const char* what;
        std::string text;
        std::vector<std::string> said;
    };
    // Several texts hold a valid element before the bad one, such as the first of two levels with
    // the same id. These would leave a trace if rows were taken over before the whole text had
    // been read.
    const std::vector<BadCase> cases = {
        {"maxLevel 5.5",
         Xml(R"(<Weapon name="A" type="Rifle"><Reload maxLevel="5.5"/></Weapon>)"),
         {"fixture.xml", "<Reload> of <Weapon name=\"A\">", "maxLevel=\"5.5\"", "integer"}},
        {"a word where a number belongs",
         Xml(R"(<LevelCfg id="7" E_NORMAL="lots"/>)"),
         {"fixture.xml", "<LevelCfg id=\"7\">", "E_NORMAL=\"lots\""}},
        {"a decimal comma", Xml(R"(<Player walkSpeed="4,5"/>)"), {"<Player>", "walkSpeed=\"4,5\""}},
        {"a fraction in an integer",
         Xml(R"(<Weapon name="AK47" type="Rifle" price="99.5"/>)"),
         {"<Weapon name=\"AK47\">", "price=\"99.5\""}},
        {"a start state out of range",
         Xml(R"(<Weapon name="A" type="Rifle" startEquip="3"/>)"),
         {"startEquip=\"3\""}},
        {"a second level with the same id",
         Xml(R"(<LevelCfg id="2"/><LevelCfg id="2" reward="1"/>)"),
         {"<LevelCfg id=\"2\">", "a second level with id 2"}},
        {"a monster without a name", Xml(R"(<Monster hp="5"/>)"), {"<Monster>", "without a name"}},
        {"a second monster of a name",
         Xml(R"(<Monster name="E_DOG"/><Monster name="E_DOG"/>)"),
         {"<Monster name=\"E_DOG\">", "a second monster"}},
        {"a track before the first weapon",
         Xml(R"(<Damage base="1"/><Weapon name="A" type="Rifle"/>)"),
         {"<Damage>", "before the first <Weapon>"}},
        {"a loot rule before the first weapon",
         Xml(R"(<Loot fromWave="1"/>)"),
         {"<Loot>", "before the first"}},
        // Values that would break play: a player dead at the start, a reload or magazine below
        // zero, a negative number of enemies or of upgrade levels.
        {"a player without hit points", Xml(R"(<Player hp="-1"/>)"), {"<Player>", "hp=\"-1\"", "above 0"}},
        {"a player with 0 hit points", Xml(R"(<Player hp="0"/>)"), {"<Player>", "hp=\"0\"", "out of range"}},
        {"a negative enemy limit",
         Xml(R"(<Global enemyLimit="-1"/>)"),
         {"<Global>", "enemyLimit=\"-1\"", "0 or more"}},
        {"a negative reload time",
         Xml(R"(<Weapon name="A" type="Rifle"><Reload base="-1"/></Weapon>)"),
         {"<Reload> of <Weapon name=\"A\">", "base=\"-1\"", "0 or more"}},
        {"a negative upgrade count",
         Xml(R"(<Weapon name="A" type="Rifle"><Damage maxLevel="-2"/></Weapon>)"),
         {"<Damage> of <Weapon name=\"A\">", "maxLevel=\"-2\""}},
        {"a negative magazine",
         Xml(R"(<Weapon name="A" type="Rifle" bullet="-30"/>)"),
         {"<Weapon name=\"A\">", "bullet=\"-30\""}},
        {"negative enemy hit points",
         Xml(R"(<LevelCfg id="3" E_DOG="-5"/>)"),
         {"<LevelCfg id=\"3\">", "E_DOG"}},
        {"a negative starting balance", Xml(R"(<Global startMoney="-500"/>)"), {"startMoney=\"-500\""}},
        {"malformed XML", "<Config><Weapon name=\"A\"></Config>", {"fixture.xml", "line 1"}},
        {"no text at all", "", {"fixture.xml"}},
    };
    for (const BadCase& k : cases) {
        SCOPED_TRACE(k.what);
        Debug::ClearCapture();
        GameConfig c;
        // Fills some tables first, with one avatar, one level and 3 money, so that tables left
        // alone can be told from tables emptied by the failure.
        ASSERT_TRUE(c.LoadFromText(Xml(R"(<Global startMoney="3"/><Avatar price="5"/><LevelCfg id="1"/>)"),
                                   "earlier.xml"));
        EXPECT_FALSE(c.LoadFromText(k.text, "fixture.xml"));
        // The capture was cleared before the earlier load, so this also shows that the earlier
        // load logged nothing.
        EXPECT_EQ(Errors(), 1);
        for (const std::string& s : k.said) {
            // Each fragment must be both in the error kept by the object and in the log line.
            EXPECT_NE(c.loadError().find(s), std::string::npos) << c.loadError() << "\n  lacks: " << s;
            EXPECT_TRUE(Debug::CapturedContains(s)) << s;
        }
        // What the earlier load gave is all there is.
        EXPECT_EQ(c.avatarConfTable().size(), 1u);
        // Still the single level of the earlier load. A partly applied text would change this
        // count or put rows in the weapon and monster tables, which that load left empty.
        EXPECT_EQ(c.GetLevelCfgs().size(), 1u);
        EXPECT_TRUE(c.GetWeapons().empty());
        EXPECT_TRUE(c.monsterConfTable().empty());
        EXPECT_EQ(c.globalConf.startMoney, 3);
    }
}

// Several kinds share a column: the numbered normal kinds, the zombie and even E_NONE all read
// E_NORMAL.
TEST_F(GameConfigTest, EnemyHpComesFromTheKindsColumn) {
    GameConfig c;
    // Every column has a different value, so reading the wrong one cannot pass by chance.
    ASSERT_TRUE(c.LoadFromText(Xml(R"(<LevelCfg id="7" E_NORMAL="10" E_NV="20" E_PAPA="30" E_THROW="40"
                                        E_ZIBAO="50" E_GUNZI="60" E_DOG="70"/>)"),
                               "fixture.xml"));
    const std::vector<std::pair<EnemyType, float>> cases = {
        {EnemyType::E_NORMAL, 10},   {EnemyType::E_NORMAL_1, 10}, {EnemyType::E_NORMAL_3, 10},
        {EnemyType::E_NORMAL_5, 10}, {EnemyType::E_ZOMBIE, 10},   {EnemyType::E_NONE, 10},
        {EnemyType::E_NV, 20},       {EnemyType::E_PAPA, 30},     {EnemyType::E_THROW, 40},
        {EnemyType::E_ZIBAO, 50},    {EnemyType::E_GUNZI, 60},    {EnemyType::E_DOG, 70},
    };
    for (const auto& [type, hp] : cases) EXPECT_EQ(c.GetLevelEnemyHp(type, 7), hp) << static_cast<int>(type);
    // Falling back to the normal column is not an error, even for E_NONE.
    EXPECT_EQ(Errors(), 0);
}

// Lookups of what is not there answer null (or 0) with an error line where the caller did wrong.
TEST_F(GameConfigTest, MissingIdsAnswerSafely) {
    // The two guns have loot waves that overlap at 4 alone, A from 1 to 4 and B from 4 to 9, and
    // both are given at wave 3.
    GameConfig c;
    ASSERT_TRUE(c.LoadFromText(Xml(R"(<Avatar price="1"/><Avatar price="2"/><LevelCfg id="1" E_NORMAL="5"/>
        <Weapon name="A" type="Rifle"><Loot giveAtWave="3" fromWave="1" toWave="4"/></Weapon>
        <Weapon name="B" type="Rifle"><Loot giveAtWave="3" fromWave="4" toWave="9"/></Weapon>)"),
                               "fixture.xml"));
    EXPECT_EQ(c.GetLevelCfg(2), nullptr);
    EXPECT_TRUE(Debug::CapturedContains("no LevelCfg with id 2"));
    // With no level 31 there is no column to read, so the answer is 0 and an error line.
    EXPECT_EQ(c.GetLevelEnemyHp(EnemyType::E_NV, 31), 0.f);
    EXPECT_EQ(c.GetAvatarConfig(1)->price, 1);
    EXPECT_EQ(c.GetAvatarConfig(0), nullptr);
    EXPECT_EQ(c.GetAvatarConfig(3), nullptr);
    // One error for each wrong id so far: levels 2 and 31, avatars 0 and 3.
    EXPECT_EQ(Errors(), 4);
    // These lookups come after the count, so the test settles just that they give null, not
    // whether they log.
    EXPECT_EQ(c.GetMonsterConfig("E_DOG"), nullptr);
    EXPECT_EQ(c.GetWeaponConfig(""), nullptr);

    // Turns a list of loot results into names, so that content and order are compared in one step.
    auto names = [](const std::vector<const WeaponConfig*>& ws) {
        std::vector<std::string> out;
        for (const WeaponConfig* w : ws) out.push_back(w->name);
        return out;
    };
    // Both ends of the range belong to it: at wave 4 both guns can drop, and at wave 9 B still
    // can.
    EXPECT_EQ(names(c.GetPossibleLootWeapons(0)), std::vector<std::string>{});
    EXPECT_EQ(names(c.GetPossibleLootWeapons(1)), std::vector<std::string>{"A"});
    EXPECT_EQ(names(c.GetPossibleLootWeapons(4)), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(names(c.GetPossibleLootWeapons(9)), std::vector<std::string>{"B"});
    // Both guns are given at wave 3 and the first in the file wins. The wave must match exactly,
    // so wave 4 gives none.
    EXPECT_EQ(c.GetUnLockWeapon(3)->name, "A");
    EXPECT_EQ(c.GetUnLockWeapon(4), nullptr);
}

// A second load replaces every table (the same text twice gives the same tables, not twice the
// rows); records handed out earlier stay where they are.
TEST_F(GameConfigTest, ASecondLoadReplacesTheTables) {
    GameConfig c;
    const std::string one =
        Xml(R"(<Global startMoney="5"/><Player hp="3"/><Avatar price="1"/><LevelCfg id="1"/>
                                   <Monster name="M"/><Weapon name="A" type="Rifle"/>)");
    ASSERT_TRUE(c.LoadFromText(one, "one.xml"));
    // Must succeed although level 1 and monster M are already loaded: the check for duplicates
    // looks at the new text alone.
    ASSERT_TRUE(c.LoadFromText(one, "one.xml")) << c.loadError();
    EXPECT_EQ(Names(c), std::vector<std::string>{"A"});
    EXPECT_EQ(c.GetLevelCfgs().size(), 1u);
    EXPECT_EQ(c.avatarConfTable().size(), 1u);
    EXPECT_EQ(c.monsterConfTable().size(), 1u);

    LevelCfg* first = c.GetLevelCfg(1);
    // Marks the record, so that it can be recognised through the old pointer after the tables are
    // replaced.
    first->state = LevelState::Complete;
    const WeaponConfig* a = c.GetWeaponConfig("A");
    ASSERT_TRUE(c.LoadFromText(
        Xml(R"(<Player walkSpeed="2"/><LevelCfg id="2"/><Weapon name="B" type="Rifle"/>)"), "two.xml"));
    // The new text has no Global element, so the money goes back to 0 instead of keeping the 5.
    // Tables are replaced, not merged.
    EXPECT_EQ(c.globalConf.startMoney, 0);
    // Leaving hp out gives 0 and is accepted, whereas writing hp="0" fails the load.
    EXPECT_EQ(c.playerConf.hp, 0.f);
    EXPECT_EQ(c.playerConf.walkSpeed, 2.f);
    EXPECT_EQ(Names(c), std::vector<std::string>{"B"});
    // The old record still exists, but lookups no longer find it.
    EXPECT_EQ(c.GetWeaponConfig("A"), nullptr);
    ASSERT_EQ(c.GetLevelCfgs().size(), 1u);
    EXPECT_EQ(c.GetLevelCfgs()[0]->levelID, 2);
    EXPECT_TRUE(c.avatarConfTable().empty());
    EXPECT_TRUE(c.monsterConfTable().empty());
    // Held records are still readable (a weapon or the level table may keep them).
    EXPECT_EQ(first->state, LevelState::Complete);
    EXPECT_EQ(a->name, "A");

    // The error stands in the last element, after a valid Global and a valid level. The money must
    // stay 0 and not become 9, so the values before the error are dropped as well.
    EXPECT_FALSE(c.LoadFromText(Xml(R"(<Global startMoney="9"/><LevelCfg id="1"/><Global startMoney="x"/>)"),
                                "three.xml"));
    EXPECT_NE(c.loadError().find("three.xml"), std::string::npos);
    EXPECT_EQ(c.globalConf.startMoney, 0);
    EXPECT_EQ(Names(c), std::vector<std::string>{"B"}) << "a failed load changes nothing";
}

// This test reads and writes real files and folders, so it uses the engine's fixture instead of
// the plain one above.
class GameConfigFileTest : public testsupport::EngineTest {};

// The folder form reads <data folder>/<path>/config.xml, making the folder when it is missing.
TEST_F(GameConfigFileTest, ReadsFromAFolderUnderTheDataFolder) {
    GameConfig c;
    // The first load fails because there is no config.xml yet, but it leaves the folder ready for
    // one.
    EXPECT_FALSE(c.LoadFromXML("/cfg"));
    EXPECT_TRUE(engine::Files::DirectoryExists(engine::Files::dataFolder() / "cfg"));
    EXPECT_TRUE(LogContains("path = "));
    // The message names the file that could not be read.
    EXPECT_NE(c.loadError().find("config.xml"), std::string::npos);
    EXPECT_EQ(ErrorCount(), 1);

    ASSERT_TRUE(engine::Files::WriteText(engine::Files::dataFolder() / "cfg" / "config.xml",
                                         R"(<Config><Global startMoney="42"/></Config>)"));
    // The same object loads after its earlier failure, so a failed load does not block a later
    // one.
    ASSERT_TRUE(c.LoadFromXML("/cfg")) << c.loadError();
    EXPECT_EQ(c.globalConf.startMoney, 42);

    // A path that climbs out of the data folder is refused, and no folder is made for it, unlike
    // the missing folder above.
    EXPECT_FALSE(c.LoadFromXML("../outside"));
    EXPECT_FALSE(engine::Files::DirectoryExists(engine::Files::dataRoot() / "outside"));
}

}  // namespace
