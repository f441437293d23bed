/*
 * Holds the player's progress: balances, guns with their battle slots, level states and stars, and
 * characters. Init, InitLevelData and InitWeapons build a new progress from the configuration.
 * LoadData replaces it from a save in two steps: Parse reads everything into a Saved without
 * touching the model, then Apply moves it over. Battle slots are indices into weaponList, so
 * whatever rebuilds the list must also rebuild the slots. Purchases check the price with Covers,
 * change the item, and pay through TakeCash, which tells the cash listeners.
 */
#include "core/GameState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "battle/Weapon.h"
#include "battle/WeaponFactory.h"
#include "core/ModeUnlock.h"
#include "engine/core/BinaryIO.h"
#include "engine/core/Debug.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"

namespace Rotmarch {

using engine::Debug;
using engine::Str;

namespace {

// Bounds beyond which a saved value can only be damage to the file. Values without a natural range
// (score, counters, stars, magazine size) are taken as they are: the reader must accept whatever
// the writer can write, or one odd value would throw away the whole progress at every start.
constexpr int kMaxSavedWeapons = 10000;
// Tested in Parse after a name has been read; a longer one fails the whole load.
constexpr size_t kMaxNameBytes = 64 * 1024;
constexpr int kMaxTrackLevel = 1000000;
// kind, name prefix, three doubles, six ints, a bool: the least one weapon record takes.
constexpr size_t kMinWeaponRecordBytes = 4 + 1 + 8 + 4 + 8 + 8 + 5 * 4 + 1 + 4;

// The story levels whose first completion opens a mode, and the settings key of its notice.
struct ModeFlag {
    // The flag is set when this level goes from Open to Complete, see CompleteLevel.
    int levelID;
    const char* key;
};
constexpr ModeFlag kModeFlags[] = {
    {ModeUnlock::REWARD_UNLOCK, "REWARD"},
    {ModeUnlock::DEFEND_UNLOCK, "DEFEND"},
    {ModeUnlock::ENDLESS_UNLOCK, "ENDLESS"},
};

// Takes a sum formed in 64 bits and holds it at the int limits instead of letting it wrap:
// 2147483600 + 100 becomes 2147483647.
int ClampToInt(int64_t v) {
    return static_cast<int>(
        std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// Everything a save file holds, read before any of it touches the model.
struct GameState::Saved {
    // One gun as stored. The name finds its configuration record again and the kind decides which
    // weapon object is made, so Apply needs both to be known.
    struct Gun {
        int kind = 0;
        std::string name;
        double damage = 0;
        int charger = 0;
        // The file stores doubles while the weapon works with floats; Apply narrows them and
        // checks the result.
        double accuracy = 0;
        double reload = 0;
        std::array<int, 5> levels{};  // damage, frequency, accuracy, reload, charger
        bool selected = false;
        int state = 0;
    };
    int cash = 0;
    int diamond = 0;
    int score = 0;
    int levelNum = 0;
    std::vector<Gun> guns;
    // Indices into guns as saved, or -1 for an empty slot. They are not valid for the loaded list
    // once a gun has been skipped, so Apply translates them.
    std::array<int, 2> slots{};
    // The state of level id sits at id - 1.
    std::array<int, kStoryLevels> levelStates{};
    std::array<int, kAvatars> avatars{};
    int avatar = 0;
    bool firstTime = false;
    std::array<int, kLevelStars> stars{};
    double cameraSwingSpeed = 0;
    int endlessModeCompleteWave = 0;
    int endlessModeGotWave = 0;
    int endlessModeScore = 0;
    int lotteryTimes = 0;
    RunTotals run;
    size_t trailingBytes = 0;  // after the last field
};

GameState::GameState(GameConfig& config) : appConfig_(config) {
    Debug::Log("create game state");
}

GameState::~GameState() = default;

// --- set-up ---

void GameState::Init() {
    // Later calls do nothing until ClearState resets the flag, so a loaded progress is not
    // overwritten by a second Init.
    if (inited) return;
    // A table that cannot be read is logged and stays empty; its lookups then answer null.
    recordTables.Init();
    Debug::Log("game state init");
    gConfig = &appConfig_;
    // A new progress never starts in debt, whatever the configuration says.
    cash = std::max(0, gConfig->globalConf.startMoney);
    diamond = std::max(0, gConfig->globalConf.startDiamond);
    MusicOn = true;
    EffectOn = true;
    infectionRate.fill(100);
    Avatar = AvatarType::Human;
    TryWeaponIndex = -1;
    // Puts each character up for sale first; the next statement then frees Human, the one selected
    // above, so a new progress starts with a usable character.
    avatarData.fill(AvatarState::ToBuy);
    avatarData[static_cast<int>(AvatarType::Human)] = AvatarState::Avaliable;
    lotteryTimes = 0;
    endlessModeCompleteWave = 0;
    endlessModeGotWave = 0;
    inited = true;
    FirstTimeGame = true;
    LevelNum = 1;
    if (links.resetTeachFinished) links.resetTeachFinished();
}

// Fills levelData with pointers to the configuration's own records, so a state written through the
// map is the state held by GameConfig. It runs once, and must run before LoadData, because Apply
// can restore a level's state only if the level is in this map.
void GameState::InitLevelData() {
    if (isLevelInit) return;
    if (!gConfig) gConfig = &appConfig_;
    for (LevelCfg* level : gConfig->GetLevelCfgs()) {
        if (level->levelID == 1) level->state = LevelState::Open;
        levelData[level->levelID] = level;
    }
    // Collects the gaps into one line: with levels 7 and 12 absent the message lists "7, 12".
    std::string missing;
    for (int id = 1; id <= kStoryLevels; ++id)
        if (!levelData.count(id)) missing += Str(missing.empty() ? "" : ", ", id);
    if (!missing.empty())
        Debug::LogError(Str("GameState: the configuration lacks story levels ", missing,
                            "; they count as locked and are saved as locked"));
    isLevelInit = true;
}

// Builds a fresh gun list from the configuration. After a successful load the flag is already set,
// so a later call leaves the loaded guns alone.
void GameState::InitWeapons() {
    if (weaponsInited) return;
    Debug::Log("Init Weapons");
    if (!gConfig) gConfig = &appConfig_;
    weaponList.clear();
    // The slots index the list just cleared, so old values would point at the wrong guns or past
    // the end.
    rectToWeaponMap.fill(-1);
    const GameMode mode = CurrentMode();
    for (const WeaponConfig* conf : gConfig->GetWeapons()) {
        WeaponPtr w = WeaponFactory::GetInstance().CreateWeapon(conf->wType);
        if (!w) {
            Debug::LogError(Str("Init Weapons: gun \"", conf->name, "\" has type ",
                                static_cast<int>(conf->wType),
                                ", which no weapon kind is made for; skipped"));
            continue;
        }
        w->Exist = conf->startEquip;
        w->Name = conf->name;
        w->WConf = conf;
        w->LoadConfig(*gConfig, mode);
        weaponList.push_back(std::move(w));
    }
    // Puts the starting gun into slot 0. When the configuration has no gun of this name the slots
    // stay empty, and GetBattleWeapons falls back to the first owned gun.
    for (size_t i = 0; i < weaponList.size(); ++i) {
        if (weaponList[i]->Name == "M1911") {
            weaponList[i]->IsSelectedForBattle = true;
            rectToWeaponMap[0] = static_cast<int>(i);
        }
    }
    weaponsInited = true;
}

// Both flags must be cleared before Init, which otherwise returns at once. The guns are rebuilt
// only at the next InitWeapons call; until then weaponList and the slots keep their old contents.
void GameState::ClearState() {
    inited = false;
    weaponsInited = false;
    Init();
}

// Without a linked provider the model behaves as in the story mode.
GameMode GameState::CurrentMode() const {
    return links.gameMode ? links.gameMode() : GameMode::NORMAL;
}

// --- save file ---

void GameState::SaveData(engine::BinaryWriter& writer, const RunTotals& run) const {
    Debug::Log("Save");
    // From here on, order and type of each write must match the reads in Parse. Nothing in the
    // stream names a field, so a field added or moved on one side alone shifts everything after
    // it.
    writer.WriteInt32(cash);
    writer.WriteInt32(diamond);
    writer.WriteInt32(score);
    writer.WriteInt32(LevelNum);
    writer.WriteInt32(static_cast<int32_t>(weaponList.size()));
    for (const WeaponPtr& w : weaponList) {
        // Kinds and states are stored as plain numbers, so renumbering one of these enums would
        // change the meaning of saves already written.
        writer.WriteInt32(static_cast<int32_t>(w->GetWeaponType()));
        writer.WriteString(w->Name);
        writer.WriteDouble(w->Damage());
        writer.WriteInt32(w->Charger());
        writer.WriteDouble(w->Accuracy());
        writer.WriteDouble(w->Reload());
        writer.WriteInt32(w->DamageLevel);
        writer.WriteInt32(w->FrequencyLevel);
        writer.WriteInt32(w->AccuracyLevel);
        writer.WriteInt32(w->ReloadLevel);
        writer.WriteInt32(w->ChargerLevel);
        writer.WriteBool(w->IsSelectedForBattle);
        writer.WriteInt32(static_cast<int32_t>(w->Exist));
    }
    // Callers write the slots directly; one that points past the list is empty, and saved so.
    for (size_t slot = 0; slot < 2; ++slot) {
        const int index = rectToWeaponMap[slot];
        writer.WriteInt32(index >= 0 && index < static_cast<int>(weaponList.size()) ? index : -1);
    }
    for (int id = 1; id <= kStoryLevels; ++id) {
        const auto it = levelData.find(id);
        // A level the configuration lacks is written as 0, the value of Lock, so the block keeps
        // its fixed length and the fields after it stay in place.
        writer.WriteInt32(it != levelData.end() ? static_cast<int32_t>(it->second->state) : 0);
    }
    for (AvatarState s : avatarData) writer.WriteInt32(static_cast<int32_t>(s));
    writer.WriteInt32(static_cast<int32_t>(Avatar));
    writer.WriteBool(FirstTimeGame);
    for (int stars : levelStars) writer.WriteInt32(stars);
    writer.WriteDouble(cameraSwingSpeed);
    writer.WriteInt32(endlessModeCompleteWave);
    writer.WriteInt32(endlessModeGotWave);
    writer.WriteInt32(endlessModeScore);
    writer.WriteInt32(lotteryTimes);
    writer.WriteInt32(run.totalKillNum);
    writer.WriteInt32(run.totalHeadShotNum);
    writer.WriteBool(run.teachFinished);
}

// Reads the fields in the order of SaveData and stops at the first bad one, with its description
// in error. It writes only to s, so a failure leaves the progress as it was. Apply relies on the
// ranges checked here when it casts numbers to enums and uses them as indices.
bool GameState::Parse(engine::BinaryReader& reader, Saved& s, std::string& error) const {
    // Each read names its field, so a short or damaged file says where it went wrong.
    auto fail = [&](const std::string& what) {
        // Returns false in each case, so that a check can store its message and leave in one
        // statement.
        error = what;
        return false;
    };
    auto readInt = [&](int& out, const std::string& what) {
        int32_t v = 0;
        if (!reader.ReadInt32(v)) return fail(Str(what, ": ", reader.error()));
        out = v;
        return true;
    };
    auto readBool = [&](bool& out, const std::string& what) {
        if (!reader.ReadBool(out)) return fail(Str(what, ": ", reader.error()));
        return true;
    };
    auto readDouble = [&](double& out, const std::string& what) {
        if (!reader.ReadDouble(out)) return fail(Str(what, ": ", reader.error()));
        return true;
    };
    // A value read at byte `at` must lie in lo..hi.
    auto readRanged = [&](int& out, const std::string& what, int lo, int hi) {
        // Taken before the read, so the message points at the start of the field and not at the
        // byte after it.
        const size_t at = reader.position();
        if (!readInt(out, what)) return false;
        if (out < lo || out > hi)
            return fail(Str(what, " at byte ", at, ": ", out, " is outside ", lo, "..", hi));
        return true;
    };
    constexpr int kIntMax = std::numeric_limits<int>::max();

    // The balance methods below keep cash and diamonds at zero or above, so a negative number here
    // is treated as damage.
    if (!readRanged(s.cash, "cash", 0, kIntMax)) return false;
    if (!readRanged(s.diamond, "diamonds", 0, kIntMax)) return false;
    if (!readInt(s.score, "score")) return false;
    if (!readInt(s.levelNum, "level number")) return false;

    int count = 0;
    const size_t countAt = reader.position();
    if (!readInt(count, "weapon count")) return false;
    // Checked before the list is sized, so a damaged count cannot ask for a huge allocation. A
    // record takes at least 58 bytes: a count of 100 therefore needs 5800 bytes to follow, and
    // with fewer the load fails here.
    if (count < 0 || count > kMaxSavedWeapons ||
        static_cast<size_t>(count) * kMinWeaponRecordBytes > reader.remaining())
        return fail(Str("weapon count at byte ", countAt, ": ", count, " weapons cannot fit in the ",
                        reader.remaining(), " bytes that follow"));
    s.guns.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Saved::Gun& g = s.guns[static_cast<size_t>(i)];
        const std::string at = Str("weapon ", i);
        // A kind within this range may still have no weapon made for it; Apply then skips that gun
        // instead of failing the load.
        if (!readRanged(g.kind, at + " kind", 0, static_cast<int>(WeaponType::HandGun))) return false;
        const size_t nameAt = reader.position();
        if (!reader.ReadString(g.name)) return fail(Str(at, " name: ", reader.error()));
        if (g.name.size() > kMaxNameBytes)
            return fail(
                Str(at, " name at byte ", nameAt, ": ", g.name.size(), " bytes is longer than any gun name"));
        const std::string named = Str(at, " (\"", g.name, "\")");
        if (!readDouble(g.damage, named + " damage")) return false;
        if (!readInt(g.charger, named + " magazine")) return false;
        if (!readDouble(g.accuracy, named + " accuracy")) return false;
        if (!readDouble(g.reload, named + " reload")) return false;
        // The names follow the order of Gun::levels and of the writes in SaveData; they serve only
        // the error messages.
        static const char* const kTracks[] = {"damage", "frequency", "accuracy", "reload", "magazine"};
        for (int t = 0; t < 5; ++t)
            if (!readRanged(g.levels[static_cast<size_t>(t)], Str(named, " ", kTracks[t], " level"), 0,
                            kMaxTrackLevel))
                return false;
        if (!readBool(g.selected, named + " battle selection")) return false;
        if (!readRanged(g.state, named + " state", 0, static_cast<int>(WeaponExistState::Owned)))
            return false;
    }
    // Only two slots are in the file. The upper bound is the last saved gun, so with no guns at
    // all -1 is the only value accepted.
    for (int slot = 0; slot < 2; ++slot)
        if (!readRanged(s.slots[static_cast<size_t>(slot)], Str("battle slot ", slot), -1, count - 1))
            return false;
    for (int id = 1; id <= kStoryLevels; ++id)
        if (!readRanged(s.levelStates[static_cast<size_t>(id - 1)], Str("level ", id, " state"), 0,
                        static_cast<int>(LevelState::Complete)))
            return false;
    for (int a = 0; a < kAvatars; ++a)
        if (!readRanged(s.avatars[static_cast<size_t>(a)], Str("character ", a, " state"), 0,
                        static_cast<int>(AvatarState::ToBuy)))
            return false;
    if (!readRanged(s.avatar, "selected character", 0, kAvatars - 1)) return false;
    if (!readBool(s.firstTime, "first time game")) return false;
    for (int i = 0; i < kLevelStars; ++i)
        if (!readInt(s.stars[static_cast<size_t>(i)], Str("level ", i + 1, " stars"))) return false;
    if (!readDouble(s.cameraSwingSpeed, "camera swing speed")) return false;
    if (!readInt(s.endlessModeCompleteWave, "best endless wave")) return false;
    if (!readInt(s.endlessModeGotWave, "last endless wave rewarded")) return false;
    if (!readInt(s.endlessModeScore, "best endless score")) return false;
    if (!readInt(s.lotteryTimes, "lottery count")) return false;
    if (!readInt(s.run.totalKillNum, "lifetime kills")) return false;
    if (!readInt(s.run.totalHeadShotNum, "lifetime headshots")) return false;
    if (!readBool(s.run.teachFinished, "tutorial finished")) return false;
    // Extra bytes do not fail the load; LoadData reports them as a change.
    s.trailingBytes = reader.remaining();
    return true;
}

// Moves a fully checked save into the model. It has no failure path: what cannot be kept is left
// out or replaced by the configured value, and each such case adds a line to changes. levelData
// must be filled beforehand.
void GameState::Apply(Saved& s, RunTotals& run, std::vector<std::string>& changes) {
    cash = s.cash;
    diamond = s.diamond;
    score = s.score;
    LevelNum = s.levelNum;

    const GameMode mode = CurrentMode();
    std::vector<WeaponPtr> list;
    // Maps a gun's saved index to its place in the new list, -1 when skipped. If the second of
    // three guns is skipped this holds 0, -1, 1: a slot that held 2 becomes 1, and a slot that
    // held 1 becomes empty.
    std::vector<int> newIndex(s.guns.size(), -1);
    for (size_t i = 0; i < s.guns.size(); ++i) {
        Saved::Gun& g = s.guns[i];
        WeaponPtr w = WeaponFactory::GetInstance().CreateWeapon(static_cast<WeaponType>(g.kind));
        if (!w) {
            changes.push_back(Str("saved gun \"", g.name, "\" is of kind ", g.kind,
                                  ", which no weapon is made for, skipped"));
            continue;
        }
        const WeaponConfig* conf = gConfig->GetWeaponConfig(g.name);
        if (!conf) {
            changes.push_back(Str("saved gun \"", g.name, "\" is not in the configuration, skipped"));
            continue;
        }
        w->Name = g.name;
        w->WConf = conf;
        // Comes before the saved values are set, since the configured values it loads are what
        // restore falls back on.
        w->LoadConfig(*gConfig, mode);
        // A value that is no longer a number keeps the configured one, the rest of the gun loads.
        auto restore = [&](double saved, float configured, const char* what) {
            const float v = static_cast<float>(saved);
            // Tested after the narrowing, so a double too large for a float, which turns infinite,
            // is caught along with NaN.
            if (std::isfinite(v)) return v;
            changes.push_back(Str("saved gun \"", g.name, "\" has ", what, " ", saved, ", the configured ",
                                  configured, " is used"));
            return configured;
        };
        w->SetDamage(restore(g.damage, w->Damage(), "damage"));
        w->SetCharger(g.charger);
        w->SetAccuracy(restore(g.accuracy, w->Accuracy(), "accuracy"));
        w->SetReload(restore(g.reload, w->Reload(), "reload"));
        w->DamageLevel = g.levels[0];
        w->FrequencyLevel = g.levels[1];
        w->AccuracyLevel = g.levels[2];
        w->ReloadLevel = g.levels[3];
        w->ChargerLevel = g.levels[4];
        w->IsSelectedForBattle = g.selected;
        w->Exist = static_cast<WeaponExistState>(g.state);
        // The file holds the frequency level but no frequency value, so the value is worked out
        // again, and only once FrequencyLevel has been set above.
        w->RestoreFrequencyFromLevel();
        newIndex[i] = static_cast<int>(list.size());
        list.push_back(std::move(w));
    }
    weaponList = std::move(list);
    // Keeps a later InitWeapons from replacing the loaded guns with the starting set.
    weaponsInited = true;
    for (size_t slot = 0; slot < 2; ++slot) {
        const int old = s.slots[slot];
        // The index old is within newIndex because Parse limited slots to the saved count.
        rectToWeaponMap[slot] = old < 0 ? -1 : newIndex[static_cast<size_t>(old)];
        if (old >= 0 && rectToWeaponMap[slot] < 0)
            changes.push_back(Str("battle slot ", slot, " held the skipped gun \"",
                                  s.guns[static_cast<size_t>(old)].name, "\" and is empty now"));
    }
    // The third slot is not part of the save, so it is cleared; its old index belonged to the
    // previous list.
    rectToWeaponMap[2] = -1;

    for (int id = 1; id <= kStoryLevels; ++id) {
        const int saved = s.levelStates[static_cast<size_t>(id - 1)];
        // Uses find because operator[] would insert a null record for a level the configuration
        // lacks.
        const auto it = levelData.find(id);
        if (it != levelData.end())
            it->second->state = static_cast<LevelState>(saved);
        else if (saved != static_cast<int>(LevelState::Lock))
            changes.push_back(
                Str("level ", id, " has state ", saved, ", which is not kept: the configuration lacks it"));
    }
    for (int a = 0; a < kAvatars; ++a)
        avatarData[static_cast<size_t>(a)] = static_cast<AvatarState>(s.avatars[static_cast<size_t>(a)]);
    Avatar = static_cast<AvatarType>(s.avatar);
    FirstTimeGame = s.firstTime;
    levelStars = s.stars;
    if (const float swing = static_cast<float>(s.cameraSwingSpeed); std::isfinite(swing))
        cameraSwingSpeed = swing;
    else
        changes.push_back(Str("camera swing speed ", s.cameraSwingSpeed, ", ", cameraSwingSpeed, " is used"));
    endlessModeCompleteWave = s.endlessModeCompleteWave;
    endlessModeGotWave = s.endlessModeGotWave;
    endlessModeScore = s.endlessModeScore;
    lotteryTimes = s.lotteryTimes;
    run = s.run;
}

// Loads a save all or nothing: on false the saved fields have not been applied, run is untouched
// and error, when given, holds the reason. Guns or values that had to be dropped still count as
// success.
bool GameState::LoadData(engine::BinaryReader& reader, RunTotals& run, std::string* error,
                         std::string_view source, std::vector<std::string>* changes) {
    Debug::Log("Load");
    // Has to come before Apply: run later, Init would put the starting balances over the loaded
    // ones.
    if (!inited) Init();
    if (!gConfig) gConfig = &appConfig_;
    Saved saved;
    std::string why;
    if (!Parse(reader, saved, why)) {
        if (error) *error = why;
        return false;
    }
    const size_t end = reader.position();
    std::vector<std::string> made;
    Apply(saved, run, made);
    if (saved.trailingBytes > 0)
        made.push_back(Str(saved.trailingBytes, saved.trailingBytes == 1 ? " byte" : " bytes",
                           " after the last field (from byte ", end, ") are not read"));
    // A caller that passes a list gets the notes and does the reporting itself; otherwise they go
    // into one warning.
    if (changes)
        *changes = std::move(made);
    else if (!made.empty())
        Debug::LogWarning(Str(source, ": loaded, but ", JoinChanges(made)));
    return true;
}

std::string GameState::JoinChanges(const std::vector<std::string>& changes) {
    std::string out;
    for (const std::string& c : changes) out += Str(out.empty() ? "" : "; ", c);
    return out;
}

// --- balances ---

bool GameState::Alert_cash(int delta) {
    // Added in 64 bits, so the sum cannot overflow. With 500 in hand, a delta of -600 gives -100
    // and is refused with nothing changed, while -500 leaves 0 and succeeds.
    const int64_t next = static_cast<int64_t>(cash) + delta;
    if (next < 0) return false;
    cash = ClampToInt(next);
    // Called after the balance is stored, so a listener that reads it sees the new amount.
    CashNum();
    // delta > INT_MIN here: any balance plus INT_MIN is below zero.
    if (delta < 0 && links.cashSpent) links.cashSpent(-delta);
    return true;
}

bool GameState::Alert_diamond(int delta) {
    const int64_t next = static_cast<int64_t>(diamond) + delta;
    if (next < 0) return false;
    diamond = ClampToInt(next);
    DiamondNum();
    if (delta < 0 && links.diamondsSpent) links.diamondsSpent(-delta);
    return true;
}

// Unlike Alert_cash this does not refuse: a loss of 500 from a balance of 300 leaves 0.
void GameState::LoseCash(int cashSpend) {
    cash = ClampToInt(std::max<int64_t>(0, static_cast<int64_t>(cash) - cashSpend));
    CashNum();
}

// The returned token is the only handle for removing the listener, so the caller must keep it for
// RemoveCashNum.
int GameState::RegisterCashNum(NoneParamDelegate listener) {
    return CashNum.Add(std::move(listener));
}
void GameState::RemoveCashNum(int token) {
    CashNum.Remove(token);
}
int GameState::RegisterDiaNum(NoneParamDelegate listener) {
    return DiamondNum.Add(std::move(listener));
}
void GameState::RemoveDiaNum(int token) {
    DiamondNum.Remove(token);
}

// Stops at the int limits instead of wrapping, and calls no listener.
void GameState::AddScore(int scoreAdd) {
    score = ClampToInt(static_cast<int64_t>(score) + scoreAdd);
}

// A price of 0 passes with any balance of zero or more. A negative one must be refused here,
// because TakeCash subtracts the price and would pay money out.
bool GameState::Covers(int balance, int price) const {
    if (price < 0) {
        Debug::LogError(Str("GameState: refused a price of ", price, " (a purchase never pays out)"));
        return false;
    }
    return balance >= price;
}

// Callers must have had a true from Covers for this price; that is what keeps the subtraction from
// going below zero.
void GameState::TakeCash(int price) {
    cash -= price;
    CashNum();
}

// --- weapons ---

GameState::WeaponPtr GameState::GetWeaponByName(std::string_view name) const {
    for (const WeaponPtr& w : weaponList)
        if (w->Name == name) return w;
    return nullptr;
}

// Compares the objects themselves and not their names, so a gun that is not in the current list,
// such as one held from before a load, gives -1.
int GameState::GetWeaponIndex(const Weapon* w) const {
    for (size_t i = 0; i < weaponList.size(); ++i)
        if (weaponList[i].get() == w) return static_cast<int>(i);
    return -1;
}

// Returns the slots with empty, invalid and repeated entries removed and the rest moved to the
// front, without changing the model. With six guns, slots -1, 4, 4 become 4, -1, -1. The output
// fallback is set to a gun's index only if no slot was usable, otherwise to -1.
std::array<int, 3> GameState::AlignedBattleSlots(int* fallback) const {
    std::array<int, 3> slots{-1, -1, -1};
    size_t filled = 0;
    for (int index : rectToWeaponMap) {
        if (index < 0 || index >= static_cast<int>(weaponList.size())) continue;
        if (std::find(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(filled), index) !=
            slots.begin() + static_cast<std::ptrdiff_t>(filled))
            continue;
        slots[filled++] = index;
    }
    *fallback = -1;
    // When no gun is owned either, the lookup gives -1 and the slots stay empty.
    if (filled == 0) {
        *fallback = GetWeaponByOwnedIndex(0);
        slots[0] = *fallback;
    }
    return slots;
}

// Gives the guns to fight with but leaves the slots and selection flags as they are, fallback
// included.
std::vector<GameState::WeaponPtr> GameState::GetBattleWeapons() const {
    int fallback = -1;
    std::vector<WeaponPtr> out;
    for (int index : AlignedBattleSlots(&fallback))
        if (index >= 0) out.push_back(weaponList[static_cast<size_t>(index)]);
    return out;
}

// Also stores the tidied slots, so slot numbers match the positions in the returned list, and
// marks a fallback gun as selected.
std::vector<GameState::WeaponPtr> GameState::GetBattleWeapons() {
    int fallback = -1;
    const std::array<int, 3> aligned = AlignedBattleSlots(&fallback);
    if (fallback >= 0) {
        Weapon& w = *weaponList[static_cast<size_t>(fallback)];
        w.IsSelectedForBattle = true;
        Debug::LogWarning(
            Str("GameState: no battle gun is set; the first owned gun \"", w.Name, "\" takes battle slot 0"));
    }
    rectToWeaponMap = aligned;
    // The cast selects the const overload; without it this method would call itself without end.
    return std::as_const(*this).GetBattleWeapons();
}

// The index counts owned guns only, while the result is a place in weaponList. With owned, locked,
// owned, index 1 returns 2; an index past the last owned gun returns -1.
int GameState::GetWeaponByOwnedIndex(int index) const {
    int owned = 0;
    for (size_t i = 0; i < weaponList.size(); ++i) {
        if (weaponList[i]->Exist != WeaponExistState::Owned) continue;
        if (owned == index) return static_cast<int>(i);
        ++owned;
    }
    return -1;
}

bool GameState::IsWeaponOwned(WeaponType type) const {
    return std::any_of(weaponList.begin(), weaponList.end(), [&](const WeaponPtr& w) {
        return w->GetWeaponType() == type && w->Exist == WeaponExistState::Owned;
    });
}

// An empty list also gives true, so the answer means something only after the guns have been set
// up.
bool GameState::GotAllWeapons() const {
    return std::all_of(weaponList.begin(), weaponList.end(),
                       [](const WeaponPtr& w) { return w->Exist == WeaponExistState::Owned; });
}

int GameState::GetOwnedWeaponNum() const {
    return static_cast<int>(std::count_if(weaponList.begin(), weaponList.end(), [](const WeaponPtr& w) {
        return w->Exist == WeaponExistState::Owned;
    }));
}

WeaponType GameState::RandomWeaponAlreadyHave() const {
    if (weaponList.empty()) return WeaponType::AssaultRifle;
    // The upper bound is not drawn: with 12 guns the pick lies in 0 to 11, a valid index.
    const int pick = engine::Random::Range(0, static_cast<int>(weaponList.size()));
    return weaponList[static_cast<size_t>(pick)]->GetWeaponType();
}

// Being const, it uses the overload that leaves the slots alone. Saws are left out of the draw; if
// nothing else is carried the answer is AssaultRifle.
WeaponType GameState::RandomBattleWeapons() const {
    std::vector<WeaponPtr> candidates;
    for (const WeaponPtr& w : GetBattleWeapons())
        if (w->GetWeaponType() != WeaponType::Saw) candidates.push_back(w);
    if (candidates.empty()) return WeaponType::AssaultRifle;
    const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
    return candidates[static_cast<size_t>(pick)]->GetWeaponType();
}

WeaponBuyStatus GameState::BuyWeapon(Weapon* w, int price) {
    if (!w) return WeaponBuyStatus::Locked;
    if (!Covers(cash, price)) {
        Debug::Log("Not Enough Cash!");
        return WeaponBuyStatus::NotEnoughCash;
    }
    // Ownership changes before the payment, because TakeCash calls the cash listeners and they
    // should already find the gun owned. The other purchases keep the same order.
    w->Exist = WeaponExistState::Owned;
    TakeCash(price);
    return WeaponBuyStatus::Succeed;
}

bool GameState::BuyBullets(Weapon* w, int bulletsNum, int price) {
    if (!w || !Covers(cash, price)) return false;
    w->AddBullets(bulletsNum, Avatar);
    TakeCash(price);
    return true;
}

// The new values and the price come from the caller; only the pointer and the balance are checked
// here.
bool GameState::UpgradeWeapon(Weapon* w, float power, float frequency, float accuracy, float reload,
                              int charger, int price) {
    if (!w || !Covers(cash, price)) return false;
    w->Upgrade(power, frequency, accuracy, reload, charger);
    TakeCash(price);
    return true;
}

bool GameState::UpgradeArmor(int price) const {
    (void)price;
    return false;
}

// --- levels ---

LevelCfg* GameState::GetLevelData(int levelID) const {
    const auto it = levelData.find(levelID);
    if (it != levelData.end()) return it->second;
    Debug::LogError(Str("GameState: no level with id ", levelID));
    return nullptr;
}

// Only a locked level changes, so unlocking a completed one again does not set it back to Open.
void GameState::UnlockLevel(int levelID) {
    LevelCfg* level = GetLevelData(levelID);
    if (level && level->state == LevelState::Lock) level->state = LevelState::Open;
}

void GameState::CompleteLevel(int levelID) {
    LevelCfg* level = GetLevelData(levelID);
    if (!level) return;
    // The mode flags are written only on the step from Open to Complete, so replaying a finished
    // level does not raise the notice again. A level that is still locked becomes Complete without
    // setting a flag.
    if (level->state == LevelState::Open) {
        for (const ModeFlag& flag : kModeFlags) {
            if (flag.levelID != levelID) continue;
            engine::Prefs::SetInt(flag.key, 1);
            engine::Prefs::Save();
        }
    }
    level->state = LevelState::Complete;
}

// Gives the end of the unbroken run of unlocked levels from level 1. If 1 to 5 are unlocked, 6 is
// locked and 7 is open, the result is 5; with level 1 locked it is 0.
int GameState::GetMaxLevelID() const {
    for (int id = 1; id <= kStoryLevels; ++id) {
        const auto it = levelData.find(id);
        if (it == levelData.end() || it->second->state == LevelState::Lock) return id - 1;
    }
    return kStoryLevels;
}

int GameState::GetCompleteLevelNum() const {
    auto state = [&](int id) {
        const auto it = levelData.find(id);
        return it == levelData.end() ? LevelState::Lock : it->second->state;
    };
    // Finds the border between finished and open levels: with 1 to 4 complete and 5 open the loop
    // returns 4. An open first level means nothing is finished yet. With all levels complete there
    // is no such border, and the last line returns the full number.
    if (state(1) == LevelState::Open) return 0;
    for (int n = 1; n < kStoryLevels; ++n)
        if (state(n + 1) == LevelState::Open && state(n) == LevelState::Complete) return n;
    return kStoryLevels;
}

// Level indices start at 1, so level 1 is element 0.
int GameState::GetLevelStar(int levelIndex) const {
    if (levelIndex < 1 || levelIndex > kLevelStars) {
        Debug::LogError(Str("GameState: no stars for level index ", levelIndex, " (1..", kLevelStars, ")"));
        return 0;
    }
    return levelStars[static_cast<size_t>(levelIndex - 1)];
}

// Stores the number as given, even if it is lower than the one before; a caller that wants to keep
// the best result has to compare first.
void GameState::SetLevelStar(int levelIndex, int starNum) {
    if (levelIndex < 1 || levelIndex > kLevelStars) {
        Debug::LogError(Str("GameState: no stars for level index ", levelIndex, " (1..", kLevelStars, ")"));
        return;
    }
    levelStars[static_cast<size_t>(levelIndex - 1)] = starNum;
    // Stars are saved at once when a save function is linked; otherwise they wait in memory for
    // the next save.
    if (links.save) links.save();
}

// --- characters ---

AvatarState GameState::GetAvatarData(AvatarType type) const {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= kAvatars) {
        Debug::LogError(Str("GameState: no character of kind ", i));
        // This answer is not ToBuy, so BuyAvatar refuses a kind outside the table.
        return AvatarState::NotAvaliable;
    }
    return avatarData[static_cast<size_t>(i)];
}

// Frees the character without payment, whatever its state was before.
void GameState::EnableAvatar(AvatarType type) {
    const int i = static_cast<int>(type);
    if (i < 0 || i >= kAvatars) {
        Debug::LogError(Str("GameState: no character of kind ", i));
        return;
    }
    avatarData[static_cast<size_t>(i)] = AvatarState::Avaliable;
}

bool GameState::BuyAvatar(AvatarType type, int price) {
    // The state check also covers the range, so the array access below needs no test of its own. A
    // character already available is not sold twice.
    if (GetAvatarData(type) != AvatarState::ToBuy || !Covers(cash, price)) return false;
    avatarData[static_cast<size_t>(type)] = AvatarState::Avaliable;
    TakeCash(price);
    return true;
}

}  // namespace Rotmarch
