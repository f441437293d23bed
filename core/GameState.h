#pragma once
// The player's durable progress: cash and diamonds, the score, every gun with its ownership and
// upgrades, the two battle slots, the 30 story levels, the characters and the endless records.
// One object, owned by the application object, written whole to the save file after every change
// worth keeping (SaveFile) and read back at start. Nothing here saves by itself except
// SetLevelStar: the caller of a change saves.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Delegates.h"
#include "core/GameConfig.h"
#include "core/GameMode.h"
#include "core/ProgressEnums.h"
#include "core/RecordTables.h"
#include "core/WeaponType.h"
#include "engine/core/Event.h"

namespace engine {
class BinaryReader;
class BinaryWriter;
}  // namespace engine

namespace Rotmarch {

class Weapon;

// The three values of the run data that live in the save file. The run data component hands them
// to SaveData and takes them back from LoadData, so the progress model does not depend on it.
struct RunTotals {
    int totalKillNum = 0;
    int totalHeadShotNum = 0;
    bool teachFinished = false;
};

// What the progress model reaches outside itself. The application object installs these; an
// empty link does nothing (tests, tools).
struct GameStateLinks {
    // Spending, counted by the daily tasks (CONSUME_CASH and CONSUME_DIA, written at once).
    std::function<void(int amount)> cashSpent;
    std::function<void(int amount)> diamondsSpent;
    // Init clears the run data's "tutorial finished".
    std::function<void()> resetTeachFinished;
    // The run data's selected mode, which the guns read when they take their configuration.
    std::function<GameMode()> gameMode;
    // Writes the save file (SetLevelStar saves by itself).
    std::function<void()> save;
};

class GameState {
public:
    using WeaponPtr = std::shared_ptr<Weapon>;

    static constexpr int kStoryLevels = 30;
    static constexpr int kLevelStars = 20;
    static constexpr int kAvatars = static_cast<int>(AvatarType::AvatarCount);

    // The configuration is the application object's; it must outlive this object.
    explicit GameState(GameConfig& config);
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    GameStateLinks links;

    // --- set-up ---
    void Init();
    void InitLevelData();
    void InitWeapons();
    void ClearState();

    // --- save file ---
    // Writes every saved field in the file's order.
    void SaveData(engine::BinaryWriter& writer, const RunTotals& run) const;
    // Reads a whole save into a scratch copy first and applies it only when every field reads and
    // every value is in range; otherwise nothing changes, false, and *error says what and where.
    // Bytes after the last field (a later build's) are not read. What the model cannot take as
    // saved is dropped or replaced: a gun the configuration no longer has (or whose kind cannot be
    // made) is skipped and the battle slots follow the guns that remain, a value that is not a
    // number takes the configured one, a state of a level the configuration lacks is not kept.
    // Each such change is one entry of *changes; without `changes` they are logged on one line.
    // `source` names the data in log lines.
    bool LoadData(engine::BinaryReader& reader, RunTotals& run, std::string* error = nullptr,
                  std::string_view source = "save data", std::vector<std::string>* changes = nullptr);
    // The changes of LoadData as one text, "; " between them.
    static std::string JoinChanges(const std::vector<std::string>& changes);

    // --- balances ---
    int Cash() const { return cash; }
    int GetCash() const { return cash; }
    int Diamond() const { return diamond; }
    // Adds delta; false (nothing changes, no event) when the balance would go below zero. A delta
    // of 0 succeeds and raises the event, so listeners can refresh. A gain stops at the int range.
    bool Alert_cash(int delta);
    bool Alert_diamond(int delta);
    // Takes the amount from cash (never below zero) and raises CashNum.
    void LoseCash(int cashSpend);
    int RegisterCashNum(NoneParamDelegate listener);
    void RemoveCashNum(int token);
    int RegisterDiaNum(NoneParamDelegate listener);
    void RemoveDiaNum(int token);
    void AddScore(int scoreAdd);
    int GetScore() const { return score; }

    engine::Event<> CashNum;
    engine::Event<> DiamondNum;

    // --- weapons ---
    const std::vector<WeaponPtr>& GetWeapons() const { return weaponList; }
    // The slots themselves: callers write into them.
    std::array<int, 3>& GetRectToWeaponMap() { return rectToWeaponMap; }
    WeaponPtr GetWeaponByName(std::string_view name) const;
    int GetWeaponIndex(const Weapon* w) const;
    // The battle weapons, entry i being battle slot i: filled slots move to the front, so an empty
    // slot never leaves the list and the slots out of step; a slot past the list or repeating an
    // earlier slot's gun is cleared; with no battle gun left the first owned gun takes slot 0 (one
    // log line). The non-const form writes that back into the slots and marks the fallback gun
    // IsSelectedForBattle; the const form only computes it.
    std::vector<WeaponPtr> GetBattleWeapons() const;
    std::vector<WeaponPtr> GetBattleWeapons();
    int GetWeaponByOwnedIndex(int index) const;
    bool IsWeaponOwned(WeaponType type) const;
    bool GotAllWeapons() const;
    int GetOwnedWeaponNum() const;
    WeaponType RandomWeaponAlreadyHave() const;
    WeaponType RandomBattleWeapons() const;
    // Prices below zero are refused: a purchase never pays out.
    WeaponBuyStatus BuyWeapon(Weapon* w, int price);
    bool BuyBullets(Weapon* w, int bulletsNum, int price);
    bool UpgradeWeapon(Weapon* w, float power, float frequency, float accuracy, float reload, int charger,
                       int price);
    bool UpgradeArmor(int price) const;
    int GetArmorPrice() const { return 0; }

    // --- levels ---
    // Null (and an error line) for an id that is not in the table.
    LevelCfg* GetLevelData(int levelID) const;
    // Raises a locked level to open; an open or completed level stays as it is.
    void UnlockLevel(int levelID);
    // Marks the level completed; the first completion of levels 3, 5 and 7 writes their mode's
    // one-shot notice flag ("REWARD", "DEFEND", "ENDLESS" = 1) into the stored settings.
    void CompleteLevel(int levelID);
    int GetMaxLevelID() const;
    int GetCompleteLevelNum() const;
    // levelIndex 1..20; outside that an error line and 0 (Get) or nothing (Set).
    int GetLevelStar(int levelIndex) const;
    void SetLevelStar(int levelIndex, int starNum);

    // --- characters ---
    // A kind outside the eight gives an error line and NotAvaliable.
    AvatarState GetAvatarData(AvatarType type) const;
    int GetAvatarNum() const { return kAvatars; }
    void EnableAvatar(AvatarType type);
    bool BuyAvatar(AvatarType type, int price);

    // --- record tables (read by Init) ---
    const ArenaRewardInfo* GetArenaRewardInfo(int lv) const { return recordTables.GetArenaRewardInfo(lv); }
    const ArenaRewardInGame* GetArenaRewardInGame(int lv) const {
        return recordTables.GetArenaRewardInGame(lv);
    }
    const std::vector<RankInfo>& GetAllRankInfo() const { return recordTables.GetAllRankInfo(); }
    int SeekMyRank(int score) const { return recordTables.SeekMyRank(score); }

    // --- plain properties ---
    bool FromShopMenu() const { return fromShopMenu; }
    void SetFromShopMenu(bool v) { fromShopMenu = v; }

    int LevelNum = 0;
    float MenuMusicTime = 0.f;
    bool FirstTimeGame = false;
    AvatarType Avatar = AvatarType::Human;
    int TryWeaponIndex = 0;
    bool MusicOn = false;
    bool EffectOn = false;
    bool AlreadyCountered = false;
    bool AlreadyPopReview = false;
    int endlessModeCompleteWave = 0;
    int endlessModeGotWave = 0;
    int endlessModeScore = 0;
    int lotteryTimes = 0;

    // --- fields ---
    std::array<int, 4> infectionRate{};
    std::vector<WeaponPtr> weaponList;
    // Story levels by id: the configuration's own records, whose state is the level's progress.
    std::map<int, LevelCfg*> levelData;
    bool isLevelInit = false;
    std::array<AvatarState, kAvatars> avatarData{};
    GameConfig* gConfig = nullptr;
    bool inited = false;
    bool weaponsInited = false;
    float cameraSwingSpeed = 25.f;
    std::array<int, kLevelStars> levelStars{};
    std::array<int, 3> rectToWeaponMap{-1, -1, -1};
    bool fromShopMenu = false;
    std::map<AvatarType, std::vector<int>> roleLevelData;
    // allArenaRewardInGame, allArenaRewards and allRankInfo, sorted.
    RecordTables recordTables;

private:
    struct Saved;
    bool Parse(engine::BinaryReader& reader, Saved& out, std::string& error) const;
    // The slot map GetBattleWeapons describes, and the gun that fills an empty one (-1: none).
    std::array<int, 3> AlignedBattleSlots(int* fallback) const;
    void Apply(Saved& saved, RunTotals& run, std::vector<std::string>& changes);
    GameMode CurrentMode() const;
    bool Covers(int balance, int price) const;
    void TakeCash(int price);

    GameConfig& appConfig_;
    int cash = 0;
    int score = 0;
    int diamond = 0;
};

}  // namespace Rotmarch
