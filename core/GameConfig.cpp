/*
 * Reads the game's configuration from XML into typed tables and answers lookups on them.
 * LoadFromXML finds the text and LoadFromText parses it, handing the elements one by one to a Load
 * object that fills scratch tables. The field tables tell it which attribute goes to which member,
 * how the text converts and which values are allowed. The live tables are replaced only when no
 * element failed; otherwise they stay as they were and loadError_ keeps the reason. Weapon and
 * level records handed out earlier outlive a reload, while monster and avatar records do not.
 */
#include "core/GameConfig.h"

#include <filesystem>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Files.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Resources.h"
#include "engine/core/Str.h"
#include "engine/core/Xml.h"

namespace Rotmarch {
namespace {

using engine::Str;

// The conversions of attribute text into field types. Empty when the text converts; otherwise
// what the text should have been.
std::string_view Convert(std::string_view text, int& out) {
    return engine::ParseInt(text, out) ? std::string_view{} : "an integer";
}
std::string_view Convert(std::string_view text, float& out) {
    return engine::ParseFloat(text, out) ? std::string_view{} : "a number";
}
// Text is taken as it stands, an empty value included, so this conversion cannot fail.
std::string_view Convert(std::string_view text, std::string& out) {
    out = std::string(text);
    return {};
}
// The number is checked before the cast, so that no value outside the three states gets into the
// enum: "2" gives the third state, "3" is refused. The returned phrase ends the error sentence
// that ReadAttributes builds after "is not".
std::string_view Convert(std::string_view text, WeaponExistState& out) {
    int v = 0;
    if (!engine::ParseInt(text, v) || v < 0 || v > 2) return "0, 1 or 2 (Locked, Unlocked, Owned)";
    out = static_cast<WeaponExistState>(v);
    return {};
}
// An attribute that holds a whole number but lands in a float field (an upgrade's maxLevel).
std::string_view ConvertWhole(std::string_view text, float& out) {
    // Parsing into an int first holds the text to the integer rule, although the float field could
    // also store a fraction.
    int v = 0;
    if (!engine::ParseInt(text, v)) return "an integer";
    out = static_cast<float>(v);
    return {};
}

// Declared without a body, so that passing anything but a pointer to a data member stops the
// compilation.
template <class M>
struct MemberTraits;
// Splits a member pointer into the record it belongs to and the type of the member. For
// &PlayerConfig::hp, Record is PlayerConfig and Type is whatever hp is declared as, so the field
// tables never repeat a type.
template <class R, class V>
struct MemberTraits<V R::*> {
    using Record = R;
    using Type = V;
};

// The values a number may take: a value outside would break play (a player who is dead at the
// start, a reload that never ends, a negative magazine), so the configuration is refused.
enum class Range { Any, NotNegative, Positive };

// Attribute name -> field of record R, with the conversion the field's type implies.
template <class R>
struct Field {
    std::string_view attribute;
    // Converts the text and stores it in the record. It returns an empty view on success,
    // otherwise the phrase saying what was expected.
    std::string_view (*set)(R&, std::string_view);
    double (*number)(const R&);  // the stored value, for the range check; null for texts
    Range range = Range::Any;
};

// Makes the reader that the range check uses. Numeric members are widened to double so that one
// check serves ints and floats alike; strings and enums get null, which skips the check.
template <auto M>
auto NumberOf() {
    using T = typename MemberTraits<decltype(M)>::Type;
    using R = typename MemberTraits<decltype(M)>::Record;
    // The choice has to be made at compile time, since the cast to double would not compile for a
    // string member. The unary plus turns the lambda into a plain function pointer.
    if constexpr (std::is_arithmetic_v<T>)
        return +[](const R& r) { return static_cast<double>(r.*M); };
    else
        return static_cast<double (*)(const R&)>(nullptr);
}

// Builds one row of a field table. The member is a template argument, so the lambda captures
// nothing and fits a plain function pointer, and the member's type picks the Convert overload. A
// member of a type without an overload does not compile.
template <auto M>
Field<typename MemberTraits<decltype(M)>::Record> F(std::string_view attribute, Range range = Range::Any) {
    using R = typename MemberTraits<decltype(M)>::Record;
    return {attribute, [](R& r, std::string_view text) { return Convert(text, r.*M); }, NumberOf<M>(), range};
}

// Like F, but the text goes through ConvertWhole, for a float member that must be given as a whole
// number.
template <auto M>
Field<typename MemberTraits<decltype(M)>::Record> Whole(std::string_view attribute,
                                                        Range range = Range::Any) {
    using R = typename MemberTraits<decltype(M)>::Record;
    return {attribute, [](R& r, std::string_view text) { return ConvertWhole(text, r.*M); }, NumberOf<M>(),
            range};
}

constexpr Range Pos = Range::Positive, NonNeg = Range::NotNegative;

// Empty when the value is in its range; otherwise what it should have been.
std::string_view RangeProblem(double v, Range range) {
    // Written as a negated comparison so that NaN is refused as well: every comparison with NaN is
    // false, and v <= 0 would let it through. Zero fails here but passes the next test.
    if (range == Range::Positive && !(v > 0)) return "above 0";
    if (range == Range::NotNegative && !(v >= 0)) return "0 or more";
    return {};
}

// The table is built on the first call and kept for the life of the process, as are the other
// field tables below. An attribute left out of the XML is no error: the member keeps the default
// of its struct.
const std::vector<Field<GlobalConfig>>& GlobalFields() {
    static const std::vector<Field<GlobalConfig>> f{F<&GlobalConfig::startMoney>("startMoney", NonNeg),
                                                    F<&GlobalConfig::startDiamond>("startDiamond", NonNeg),
                                                    F<&GlobalConfig::enemyLimit>("enemyLimit", NonNeg),
                                                    F<&GlobalConfig::resolution>("resolution", NonNeg)};
    return f;
}

// Only hp has to be above zero; the other values may be zero. The attribute armorPrice fills
// upgradeArmorPrice, so search for both names when changing it.
const std::vector<Field<PlayerConfig>>& PlayerFields() {
    static const std::vector<Field<PlayerConfig>> f{F<&PlayerConfig::hp>("hp", Pos),
                                                    F<&PlayerConfig::walkSpeed>("walkSpeed", NonNeg),
                                                    F<&PlayerConfig::upgradeArmorPrice>("armorPrice", NonNeg),
                                                    F<&PlayerConfig::upPriceFactor>("upPriceFactor", NonNeg),
                                                    F<&PlayerConfig::maxArmorLevel>("maxArmorLevel", NonNeg)};
    return f;
}

const std::vector<Field<AvatarConfig>>& AvatarFields() {
    static const std::vector<Field<AvatarConfig>> f{F<&AvatarConfig::price>("price", NonNeg)};
    return f;
}

// The members named after enemy kinds are the hit points that GetLevelEnemyHp returns. The id has
// no range, but Element refuses a second level with the same one.
const std::vector<Field<LevelCfg>>& LevelFields() {
    static const std::vector<Field<LevelCfg>> f{F<&LevelCfg::levelID>("id"),
                                                F<&LevelCfg::desc>("dis"),
                                                F<&LevelCfg::mission>("mission"),
                                                F<&LevelCfg::recommend>("recommend"),
                                                F<&LevelCfg::needFight>("needFight"),
                                                F<&LevelCfg::reward>("reward"),
                                                F<&LevelCfg::E_NORMAL>("E_NORMAL", NonNeg),
                                                F<&LevelCfg::E_NV>("E_NV", NonNeg),
                                                F<&LevelCfg::E_PAPA>("E_PAPA", NonNeg),
                                                F<&LevelCfg::E_THROW>("E_THROW", NonNeg),
                                                F<&LevelCfg::E_ZIBAO>("E_ZIBAO", NonNeg),
                                                F<&LevelCfg::E_DOG>("E_DOG", NonNeg),
                                                F<&LevelCfg::E_GUNZI>("E_GUNZI", NonNeg)};
    return f;
}

// Nothing reads the monster table: its values are taken as they stand.
const std::vector<Field<MonsterConfig>>& MonsterFields() {
    // Some attributes differ from their members: rushAttack fills rushAttackDamage and rushRate
    // fills rushInterval. The monster's name is not listed, because Element reads it apart as the
    // key of the table.
    static const std::vector<Field<MonsterConfig>> f{F<&MonsterConfig::damage>("damage"),
                                                     F<&MonsterConfig::attackRate>("attackRate"),
                                                     F<&MonsterConfig::walkSpeed>("walkSpeed"),
                                                     F<&MonsterConfig::hp>("hp"),
                                                     F<&MonsterConfig::rushSpeed>("rushSpeed"),
                                                     F<&MonsterConfig::rushDamage>("rushDamage"),
                                                     F<&MonsterConfig::rushAttackDamage>("rushAttack"),
                                                     F<&MonsterConfig::rushInterval>("rushRate"),
                                                     F<&MonsterConfig::score>("score"),
                                                     F<&MonsterConfig::lootCash>("lootCash")};
    return f;
}

// "type" is read apart: it is a word, and an unknown word skips the gun instead of failing. The
// price may be negative (a price in diamonds).
const std::vector<Field<WeaponConfig>>& WeaponFields() {
    static const std::vector<Field<WeaponConfig>> f{F<&WeaponConfig::name>("name"),
                                                    F<&WeaponConfig::moveSpeedDrag>("moveSpeedDrag"),
                                                    F<&WeaponConfig::range>("range", NonNeg),
                                                    F<&WeaponConfig::flySpeed>("flySpeed", NonNeg),
                                                    F<&WeaponConfig::price>("price"),
                                                    F<&WeaponConfig::bulletPrice>("bulletPrice", NonNeg),
                                                    F<&WeaponConfig::initBullet>("initBullet", NonNeg),
                                                    F<&WeaponConfig::bullet>("bullet", NonNeg),
                                                    F<&WeaponConfig::startEquip>("startEquip"),
                                                    F<&WeaponConfig::uiSort>("uiSort"),
                                                    F<&WeaponConfig::gunName>("gunName"),
                                                    F<&WeaponConfig::gunDesc>("gunDesc")};
    return f;
}

// The growth per level may be negative (a shorter interval or reload); the value at level 0, the
// prices and the number of levels may not.
const std::vector<Field<UpgradeConfig>>& UpgradeFields() {
    // The attribute base fills baseData. maxLevel is the one row made with Whole, so its text must
    // be an integer.
    static const std::vector<Field<UpgradeConfig>> f{
        F<&UpgradeConfig::baseData>("base", NonNeg), F<&UpgradeConfig::upFactor>("upFactor"),
        F<&UpgradeConfig::basePrice>("basePrice", NonNeg),
        F<&UpgradeConfig::upPriceFactor>("upPriceFactor", NonNeg),
        Whole<&UpgradeConfig::maxLevel>("maxLevel", NonNeg)};
    return f;
}

// giveAtWave -1: never given.
const std::vector<Field<LootConfig>>& LootFields() {
    // The two wave bounds are not compared with each other: a gun with fromWave 5 and toWave 3
    // loads, but GetPossibleLootWeapons finds it for no wave.
    static const std::vector<Field<LootConfig>> f{
        F<&LootConfig::giveAtWave>("giveAtWave"), F<&LootConfig::fromWave>("fromWave"),
        F<&LootConfig::toWave>("toWave"), F<&LootConfig::rate>("lootRate", NonNeg),
        F<&LootConfig::increaseRate>("increaseRate")};
    return f;
}

// Matches the whole word, upper and lower case included: "Rifle" is known, "rifle" is not. The
// output is left untouched when the word is unknown.
bool GunTypeFromWord(std::string_view word, WeaponType& out) {
    static constexpr std::pair<std::string_view, WeaponType> words[] = {
        {"Rifle", WeaponType::AssaultRifle},
        {"ShotGun", WeaponType::ShotGun},
        {"RPG", WeaponType::RocketLauncher},
        {"MachineGun", WeaponType::MachineGun},
        {"Laser", WeaponType::LaserGun},
        {"Sniper", WeaponType::Sniper},
        {"Saw", WeaponType::Saw},
        {"HandGun", WeaponType::HandGun}};
    for (const auto& [w, t] : words)
        if (w == word) {
            out = t;
            return true;
        }
    return false;
}

// These elements belong to the gun that precedes them in the text. Describe uses this to add that
// gun's name to a message, as a bare Damage element would not show which gun is meant.
bool IsWeaponPart(std::string_view element) {
    for (std::string_view part : {"Damage", "Frequency", "Accuracy", "Reload", "Charger", "Loot"})
        if (element == part) return true;
    return false;
}

}  // namespace

// One pass over a configuration text into scratch tables; committed only when the whole text read.
struct GameConfig::Load {
    // Only a view of the source name is kept, so the name passed in must outlive this object.
    // LoadFromText meets that by holding the Load as a local.
    explicit Load(std::string_view s) : source(s) {}

    std::string_view source;
    // Empty as long as all is well. Once it is set, LoadFromText passes no further element on and
    // commits nothing.
    std::string error;

    GlobalConfig global;
    PlayerConfig player;
    std::vector<AvatarConfig> avatars;
    std::vector<std::pair<std::string, MonsterConfig>> monsters;
    // Kept beside the list only to notice a repeated name; the list itself keeps the order of the
    // text. levelIds does the same for levels.
    std::unordered_set<std::string> monsterNames;
    std::vector<std::unique_ptr<WeaponConfig>> weapons;
    std::vector<std::unique_ptr<LevelCfg>> levels;
    std::unordered_set<int> levelIds;
    // The most recent <Weapon>: its upgrade and loot elements land here, also when the gun itself
    // was skipped (they must not fall onto the gun before it).
    WeaponConfig* current = nullptr;
    // Owns the last skipped gun so that current stays valid while its parts are read. It goes away
    // with the Load and never reaches the weapon table.
    std::unique_ptr<WeaponConfig> skipped;

    // "<Weapon name="AK47">" and the like, to say which element is meant.
    std::string Describe(const engine::XmlElement& e) const {
        std::string out = Str("<", e.name());
        for (std::string_view key : {"name", "id"})
            if (e.HasAttribute(key)) out += Str(" ", key, "=\"", e.Attribute(key), "\"");
        out += ">";
        if (current && IsWeaponPart(e.name())) out += Str(" of <Weapon name=\"", current->name, "\">");
        return out;
    }

    // Goes through the attributes in the XML, not the fields, so a missing one keeps its default
    // and an unknown one is ignored. A value is stored first and range-checked afterwards: hp="0"
    // converts, is written, and then fails as not above 0. After a false result the record is
    // partly filled and must not be used.
    template <class R>
    bool ReadAttributes(const engine::XmlElement& e, const std::vector<Field<R>>& fields, R& record) {
        for (const engine::XmlAttribute& a : e.attributes()) {
            for (const Field<R>& f : fields) {
                if (f.attribute != a.name()) continue;
                const std::string_view expected = f.set(record, a.value());
                if (!expected.empty()) {
                    error = Str(source, ": ", Describe(e), ": attribute ", a.name(), "=\"", a.value(),
                                "\" is not ", expected);
                    return false;
                }
                if (f.number) {
                    if (const std::string_view range = RangeProblem(f.number(record), f.range);
                        !range.empty()) {
                        error = Str(source, ": ", Describe(e), ": attribute ", a.name(), "=\"", a.value(),
                                    "\" is out of range (it must be ", range, ")");
                        return false;
                    }
                }
                break;
            }
        }
        return true;
    }

    // A wrong attribute value fails the whole load, but a missing or unknown type only costs this
    // gun: a line is logged, the result is still true and reading goes on.
    bool Weapon(const engine::XmlElement& e) {
        auto w = std::make_unique<WeaponConfig>();
        current = w.get();  // before reading, so that an error names the right gun
        if (!ReadAttributes(e, WeaponFields(), *w)) return false;
        bool known = false;
        if (!e.HasAttribute("type")) {
            engine::Debug::LogError(
                Str(source, ": ", Describe(e), ": no type attribute: GunType error, the gun is skipped"));
        } else if (!(known = GunTypeFromWord(e.Attribute("type"), w->wType))) {
            engine::Debug::LogError(Str(source, ": ", Describe(e), ": attribute type=\"", e.Attribute("type"),
                                        "\": GunType error, the gun is skipped"));
        }
        if (known) {
            // The move hands over ownership without moving the record itself, so current still
            // points at it for the parts that follow. The same holds for a skipped gun.
            weapons.push_back(std::move(w));
        } else {
            w->wType = WeaponType::NoGun;
            skipped = std::move(w);
        }
        return true;
    }

    // The member pointer says which of the gun's upgrade tracks to fill. The record is read into a
    // fresh local and then assigned whole, so a second Damage element for one gun replaces the
    // first and does not merge with it.
    bool Track(const engine::XmlElement& e, UpgradeConfig WeaponConfig::*track) {
        if (!current) {
            error = Str(source, ": <", e.name(), "> comes before the first <Weapon>");
            return false;
        }
        UpgradeConfig conf;
        if (!ReadAttributes(e, UpgradeFields(), conf)) return false;
        current->*track = conf;
        return true;
    }

    // Sends an element to its reader by name. A false result comes with error set, and it is error
    // that LoadFromText looks at, not the result.
    bool Element(const engine::XmlElement& e) {
        const std::string_view n = e.name();
        if (n == "Global") {
            // Starting from defaults means that a repeated element replaces the earlier one
            // entirely; nothing set only in the earlier one survives. Player works the same way.
            global = GlobalConfig{};
            return ReadAttributes(e, GlobalFields(), global);
        }
        if (n == "Player") {
            player = PlayerConfig{};
            return ReadAttributes(e, PlayerFields(), player);
        }
        if (n == "Avatar") {
            AvatarConfig a;
            if (!ReadAttributes(e, AvatarFields(), a)) return false;
            // Avatars carry no id: their order in the text is their number, as GetAvatarConfig
            // counts them. Putting one in the middle renumbers those after it.
            avatars.push_back(a);
            return true;
        }
        if (n == "LevelCfg") {
            // An element without attributes holds no level. Read as one, it would enter the table
            // under the default id, and a second such element would fail as a duplicate.
            if (e.attributeCount() == 0) return true;
            auto level = std::make_unique<LevelCfg>();
            if (!ReadAttributes(e, LevelFields(), *level)) return false;
            // A level that has attributes but no id keeps the default id, so two of those clash
            // here too.
            if (!levelIds.insert(level->levelID).second) {
                error = Str(source, ": ", Describe(e), ": a second level with id ", level->levelID);
                return false;
            }
            levels.push_back(std::move(level));
            return true;
        }
        if (n == "Monster") {
            MonsterConfig m;
            if (!ReadAttributes(e, MonsterFields(), m)) return false;
            if (!e.HasAttribute("name")) {
                error = Str(source, ": ", Describe(e), ": a monster without a name attribute");
                return false;
            }
            std::string name(e.Attribute("name"));
            if (!monsterNames.insert(name).second) {
                error = Str(source, ": ", Describe(e), ": a second monster named \"", name, "\"");
                return false;
            }
            monsters.emplace_back(std::move(name), m);
            return true;
        }
        if (n == "Weapon") return Weapon(e);
        if (n == "Damage") return Track(e, &WeaponConfig::damageConf);
        if (n == "Frequency") return Track(e, &WeaponConfig::attackRateConf);
        if (n == "Accuracy") return Track(e, &WeaponConfig::accuracyConf);
        if (n == "Reload") return Track(e, &WeaponConfig::reloadConf);
        if (n == "Charger") return Track(e, &WeaponConfig::chargerConf);
        if (n == "Loot") {
            if (!current) {
                error = Str(source, ": <Loot> comes before the first <Weapon>");
                return false;
            }
            LootConfig loot;
            if (!ReadAttributes(e, LootFields(), loot)) return false;
            current->lootConf = loot;
            return true;
        }
        return true;  // any other element (the root among them) is not ours
    }
};

GameConfig::GameConfig() = default;

// With an empty path the packaged asset "config" is read; otherwise the path names a folder under
// the data folder that holds config.xml. Either way the text ends in LoadFromText, and any failure
// is logged, kept in loadError_ and leaves the tables alone.
bool GameConfig::LoadFromXML(std::string_view path) {
    if (path.empty()) {
        static const std::vector<std::string> textExtensions{".xml", ".txt", ".json", ".csv", ".cfg"};
        const std::filesystem::path file = engine::Resources::FindFile("config", textExtensions);
        const auto asset = engine::Resources::Load<engine::TextAsset>("config");
        if (!asset || file.empty()) {
            loadError_ = "The game configuration asset \"config\" (assets/config/config.xml) is missing";
            engine::Debug::LogError(loadError_);
            return false;
        }
        std::error_code ec;
        // The path relative to the resource root is only for messages. The error_code overload
        // does not report a failed lookup by throwing, and the full path then stands in.
        std::filesystem::path shown = std::filesystem::relative(file, engine::Resources::root(), ec);
        if (ec || shown.empty()) shown = file;
        return LoadFromText(asset->text, shown.generic_string());
    }
    // A folder below the data folder ("/cfg" and "cfg" alike).
    std::string_view rel = path;
    while (!rel.empty() && rel.front() == '/') rel.remove_prefix(1);
    std::filesystem::path folder;
    std::string why;
    // The folder is created when it does not exist yet, so a first call can leave an empty folder
    // behind and then fail on the missing file.
    if (!engine::Files::SafeJoin(engine::Files::dataFolder(), rel, folder, &why, true) ||
        !engine::Files::CreateDirectories(folder, &why)) {
        loadError_ = Str("The game configuration folder \"", path, "\" cannot be used: ", why);
        engine::Debug::LogError(loadError_);
        return false;
    }
    engine::Debug::Log(Str("path = ", folder.string()));
    const std::filesystem::path file = folder / "config.xml";
    std::string text;
    if (!engine::Files::ReadText(file, text, &why)) {
        loadError_ = Str("The game configuration cannot be read: ", why);
        engine::Debug::LogError(loadError_);
        return false;
    }
    return LoadFromText(text, file.string());
}

// All or nothing: parsing and reading work on locals, and the members other than loadError_ change
// only after both have succeeded.
bool GameConfig::LoadFromText(std::string_view text, std::string_view sourceName) {
    loadError_.clear();
    engine::XmlDocument doc;
    if (!doc.Parse(text, sourceName)) {
        loadError_ = doc.error();
        engine::Debug::LogError(loadError_);
        return false;
    }
    Load load(sourceName);
    doc.ForEachElement([&](const engine::XmlElement& e) {
        // The walk visits the remaining elements even after a failure, so this test is what keeps
        // the first error from being overwritten. Elements must arrive in the order of the text,
        // because weapon parts attach to the gun read last.
        if (load.error.empty()) load.Element(e);
    });
    if (!load.error.empty()) {
        loadError_ = load.error;
        engine::Debug::LogError(loadError_);
        return false;
    }
    // A load replaces every table. The records of an earlier load stay alive (the progress model
    // and the weapons may still hold them) but are no longer found.
    globalConf = load.global;
    playerConf = load.player;
    avatarConfTable_ = std::move(load.avatars);
    // Monsters and avatars are not retired as weapons and levels are, so a pointer from
    // GetMonsterConfig or GetAvatarConfig must not be kept across a load.
    monsterConfTable_.clear();
    for (auto& [name, m] : load.monsters) monsterConfTable_.emplace(std::move(name), m);
    // The old records have to move out before the assignment below, which would destroy those
    // still in the table. Retired records add up with each further load.
    for (auto& w : weaponConfTable_) retiredWeapons_.push_back(std::move(w));
    weaponConfTable_ = std::move(load.weapons);
    for (auto& l : levelCfgOrder_) retiredLevels_.push_back(std::move(l));
    levelCfgOrder_.clear();
    levelCfg_.clear();
    for (auto& l : load.levels) {
        // The map holds plain pointers and levelCfgOrder_ owns the records. The entry is made
        // before the move, since l is null afterwards.
        levelCfg_.emplace(l->levelID, l.get());
        levelCfgOrder_.push_back(std::move(l));
    }
    return true;
}

// Weapon names are not checked for duplicates on loading, so the first match in the order of the
// text wins. An unknown name gives null without a log line, and names of skipped guns are unknown
// here.
const WeaponConfig* GameConfig::GetWeaponConfig(std::string_view name) const {
    for (const auto& w : weaponConfTable_)
        if (w->name == name) return w.get();
    return nullptr;
}

std::vector<const WeaponConfig*> GameConfig::GetWeapons() const {
    std::vector<const WeaponConfig*> out;
    out.reserve(weaponConfTable_.size());
    for (const auto& w : weaponConfTable_) out.push_back(w.get());
    return out;
}

// Levels come in the order of the text, not sorted by id. The pointers are not const, so a change
// made through one alters the loaded configuration itself.
std::vector<LevelCfg*> GameConfig::GetLevelCfgs() const {
    std::vector<LevelCfg*> out;
    out.reserve(levelCfgOrder_.size());
    for (const auto& l : levelCfgOrder_) out.push_back(l.get());
    return out;
}

// Unlike the weapon and monster lookups, an unknown id is logged as an error, so this is not the
// way to probe whether a level exists.
LevelCfg* GameConfig::GetLevelCfg(int levelID) const {
    const auto it = levelCfg_.find(levelID);
    if (it != levelCfg_.end()) return it->second;
    engine::Debug::LogError(Str("GameConfig: the configuration has no LevelCfg with id ", levelID));
    return nullptr;
}

// Six kinds have hit points of their own in the level; every other value falls to E_NORMAL, so
// E_NORMAL_3 and E_TANK get the same number. An unknown level gives 0, after GetLevelCfg has
// logged it.
float GameConfig::GetLevelEnemyHp(EnemyType type, int levelID) const {
    const LevelCfg* level = GetLevelCfg(levelID);
    if (!level) return 0.f;
    switch (type) {
        case EnemyType::E_NV:
            return level->E_NV;
        case EnemyType::E_PAPA:
            return level->E_PAPA;
        case EnemyType::E_GUNZI:
            return level->E_GUNZI;
        case EnemyType::E_DOG:
            return level->E_DOG;
        case EnemyType::E_ZIBAO:
            return level->E_ZIBAO;
        case EnemyType::E_THROW:
            return level->E_THROW;
        default:
            return level->E_NORMAL;
    }
}

const MonsterConfig* GameConfig::GetMonsterConfig(std::string_view name) const {
    const auto it = monsterConfTable_.find(std::string(name));
    return it == monsterConfTable_.end() ? nullptr : &it->second;
}

// Numbers start at 1: with three avatars, 1 to 3 are accepted and 3 reads element 2, while 0 and 4
// are logged and give null.
const AvatarConfig* GameConfig::GetAvatarConfig(int index) const {
    if (index >= 1 && static_cast<size_t>(index) <= avatarConfTable_.size())
        return &avatarConfTable_[index - 1];
    engine::Debug::LogError(Str("GameConfig: no Avatar number ", index, " (the configuration has ",
                                avatarConfTable_.size(), ")"));
    return nullptr;
}

// Both bounds count: a gun from wave 3 to wave 5 is returned for 3, 4 and 5. The loot rate is not
// applied here, and the result may be empty.
std::vector<const WeaponConfig*> GameConfig::GetPossibleLootWeapons(int wave) const {
    std::vector<const WeaponConfig*> out;
    for (const auto& w : weaponConfTable_)
        if (w->lootConf.fromWave <= wave && wave <= w->lootConf.toWave) out.push_back(w.get());
    return out;
}

// When several guns name the same wave, only the first in the order of the text is returned. Null
// means that no gun is given at that wave.
const WeaponConfig* GameConfig::GetUnLockWeapon(int wave) const {
    for (const auto& w : weaponConfTable_)
        if (w->lootConf.giveAtWave == wave) return w.get();
    return nullptr;
}

}  // namespace Rotmarch
