#pragma once
// The three small tables of the endless mode, read from XML text assets: the reward for reaching
// each endless wave, the reward paid after each wave in play, and a fixed leaderboard against
// which the player's best endless score is ranked.
//
// A table's text is a root element with one child element per record (element names do not
// matter); an attribute whose name is a field of the record sets that field, others are ignored,
// absent ones leave the field at 0 or "".
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/NumberParse.h"
#include "engine/core/Str.h"
#include "engine/core/Xml.h"

namespace Rotmarch {

// A record field by name, for reading records from element attributes.
template <class T>
struct RecordField {
    std::string_view name;
    std::variant<int T::*, std::string T::*> member;
};

// The reward for reaching an endless wave (collected on the arena screen).
struct ArenaRewardInfo {
    int lv = 0;  // the endless wave
    int cash = 0;
    int dia = 0;
    std::string gunName;  // "null": no gun

    static const std::vector<RecordField<ArenaRewardInfo>>& Fields();
};

// The reward paid after an endless wave in play.
struct ArenaRewardInGame {
    int lv = 0;  // the wave, from 0
    int cash = 0;
    // Lists separated by ";" of equal length: diamond amounts and cumulative percentages, rising.
    std::string dia;
    std::string probability;

    static const std::vector<RecordField<ArenaRewardInGame>>& Fields();
};

// One row of the fixed leaderboard.
struct RankInfo {
    int score = 0;
    std::string name;

    RankInfo() = default;
    RankInfo(int score_, std::string name_) : score(score_), name(std::move(name_)) {}
    static const std::vector<RecordField<RankInfo>>& Fields();
};

struct ScoreInfo {
    std::string id = "rotmarch.endless.best";  // the default leaderboard
    int score = 0;
};

namespace detail {
// Parses a record text into rows (the root's child elements); false with the reason otherwise.
bool RecordRows(std::string_view text, std::string_view sourceName, engine::XmlDocument& doc,
                std::vector<engine::XmlElement>& rows, std::string& error);
// The text of a record asset and the file name to show; false with the reason when it is missing.
bool RecordText(std::string_view xmlName, std::string& text, std::string& sourceName, std::string& error);
// Logs the error and hands it to the caller.
bool RecordFailure(const std::string& error, std::string* out);
}  // namespace detail

class RecordTables {
public:
    // Reads the tables "ArenaRewardInfo", "ArenaRewardInGame" and "RankData" and sorts each by its
    // key. A table that cannot be read logs one error line and stays empty, so that its lookups
    // answer null; false when any table failed.
    bool Init();
    // Whether the last Init read the table of the rewards paid after each wave in play (an
    // endless level cannot be played without it).
    bool arenaRewardInGameLoaded() const { return inGameLoaded_; }

    // Replaces out with the records of the text asset xmlName, in document order. False (one error
    // line) when the asset is missing, malformed, has no rows, or a value does not convert; out is
    // then left as it was.
    template <class T>
    static bool InitArenaReward(std::string_view xmlName, std::vector<T>& out, std::string* error = nullptr) {
        std::string text, source, why;
        if (!detail::RecordText(xmlName, text, source, why)) return detail::RecordFailure(why, error);
        return ReadRecords(text, source, out, error);
    }
    // The same from a text in hand; sourceName names it in messages.
    template <class T>
    static bool ReadRecords(std::string_view text, std::string_view sourceName, std::vector<T>& out,
                            std::string* error = nullptr);

    // Replace a table; the rows are sorted by their key (wave or score), ascending.
    void SetArenaRewards(std::vector<ArenaRewardInfo> rows);
    void SetArenaRewardInGame(std::vector<ArenaRewardInGame> rows);
    void SetRankInfo(std::vector<RankInfo> rows);

    // The record of wave lv (row lv - 1: the table holds waves 1, 2, 3, ...); null outside it.
    const ArenaRewardInfo* GetArenaRewardInfo(int lv) const;
    // The record at row lv when that row is wave lv (the table starts at wave 0); null otherwise.
    const ArenaRewardInGame* GetArenaRewardInGame(int lv) const;
    const std::vector<RankInfo>& GetAllRankInfo() const { return allRankInfo_; }
    // The place of a score on the leaderboard: between two entries it takes the place just above
    // the lower one, equal to an entry it takes that entry's place, below all of them n + 1. An
    // empty leaderboard gives 1.
    int SeekMyRank(int score) const;

    // The sorted tables.
    const std::vector<ArenaRewardInGame>& allArenaRewardInGame() const { return allArenaRewardInGame_; }
    const std::vector<ArenaRewardInfo>& allArenaRewards() const { return allArenaRewards_; }
    const std::vector<RankInfo>& allRankInfo() const { return allRankInfo_; }

private:
    bool inGameLoaded_ = false;
    std::vector<ArenaRewardInGame> allArenaRewardInGame_;
    std::vector<ArenaRewardInfo> allArenaRewards_;
    std::vector<RankInfo> allRankInfo_;
};

template <class T>
bool RecordTables::ReadRecords(std::string_view text, std::string_view sourceName, std::vector<T>& out,
                               std::string* error) {
    engine::XmlDocument doc;
    std::vector<engine::XmlElement> rows;
    std::string why;
    if (!detail::RecordRows(text, sourceName, doc, rows, why)) return detail::RecordFailure(why, error);
    std::vector<T> records;
    records.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        const engine::XmlElement& row = rows[i];
        T record;
        for (const RecordField<T>& f : T::Fields()) {
            if (!row.HasAttribute(f.name)) continue;
            const std::string_view value = row.Attribute(f.name);
            if (const auto* intField = std::get_if<int T::*>(&f.member)) {
                if (!engine::ParseInt(value, record.**intField))
                    return detail::RecordFailure(
                        engine::Str(sourceName, ": row ", i + 1, " <", row.name(), ">: attribute ", f.name,
                                    "=\"", value, "\" is not an integer"),
                        error);
            } else {
                record.*std::get<std::string T::*>(f.member) = std::string(value);
            }
        }
        records.push_back(std::move(record));
    }
    out = std::move(records);
    return true;
}

}  // namespace Rotmarch
