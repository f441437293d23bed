/*
 * Loads three XML tables into vectors of records, keeps them sorted by wave or score, and answers
 * lookups by position in that order. Text passes from the asset through the row parser to the
 * record reader, which matches attributes against each type's field list. Failures at any stage go
 * through one helper that logs them. The lookups rely on the sorting done by the setters, so new
 * rows must enter through those.
 */
#include "core/RecordTables.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"

namespace Rotmarch {

using engine::Str;

// The names are the attribute names expected in the XML, and each member's type, int or string,
// decides how the value is converted. The list is built on the first call and shared afterwards.
const std::vector<RecordField<ArenaRewardInfo>>& ArenaRewardInfo::Fields() {
    static const std::vector<RecordField<ArenaRewardInfo>> f{{"lv", &ArenaRewardInfo::lv},
                                                             {"cash", &ArenaRewardInfo::cash},
                                                             {"dia", &ArenaRewardInfo::dia},
                                                             {"gunName", &ArenaRewardInfo::gunName}};
    return f;
}

const std::vector<RecordField<ArenaRewardInGame>>& ArenaRewardInGame::Fields() {
    static const std::vector<RecordField<ArenaRewardInGame>> f{
        {"lv", &ArenaRewardInGame::lv},
        {"cash", &ArenaRewardInGame::cash},
        {"dia", &ArenaRewardInGame::dia},
        {"probability", &ArenaRewardInGame::probability}};
    return f;
}

const std::vector<RecordField<RankInfo>>& RankInfo::Fields() {
    static const std::vector<RecordField<RankInfo>> f{{"score", &RankInfo::score}, {"name", &RankInfo::name}};
    return f;
}

namespace detail {

bool RecordRows(std::string_view text, std::string_view sourceName, engine::XmlDocument& doc,
                std::vector<engine::XmlElement>& rows, std::string& error) {
    if (!doc.Parse(text, sourceName)) {
        error = doc.error();
        return false;
    }
    rows = doc.root().Children();
    // A root without children counts as a failure, so a table that loads has at least one row.
    if (rows.empty()) {
        error = Str(sourceName, ": the root element <", doc.root().name(), "> holds no records");
        return false;
    }
    return true;
}

bool RecordText(std::string_view xmlName, std::string& text, std::string& sourceName, std::string& error) {
    static const std::vector<std::string> textExtensions{".xml", ".txt", ".json", ".csv", ".cfg"};
    const std::filesystem::path file = engine::Resources::FindFile(xmlName, textExtensions);
    const auto asset = engine::Resources::Load<engine::TextAsset>(xmlName);
    // Both lookups must succeed: the asset supplies the text, the file path only the name shown in
    // messages.
    if (!asset || file.empty()) {
        error = Str("The record table \"", xmlName, "\" (assets/config/", xmlName, ".xml) is missing");
        return false;
    }
    std::error_code ec;
    std::filesystem::path shown = std::filesystem::relative(file, engine::Resources::root(), ec);
    // Falls back to the full path when no relative one can be formed.
    sourceName = (ec || shown.empty() ? file : shown).generic_string();
    text = asset->text;
    return true;
}

// The result is false in every case, so a caller can log and fail in one return statement.
bool RecordFailure(const std::string& error, std::string* out) {
    engine::Debug::LogError(error);
    if (out) *out = error;
    return false;
}

}  // namespace detail

bool RecordTables::Init() {
    std::vector<ArenaRewardInGame> inGame;
    std::vector<ArenaRewardInfo> rewards;
    std::vector<RankInfo> ranks;
    // Each result is stored before they are combined; calls chained with && would skip the later
    // tables after the first failure.
    const bool inGameOk = InitArenaReward("ArenaRewardInGame", inGame);
    const bool rewardsOk = InitArenaReward("ArenaRewardInfo", rewards);
    const bool ranksOk = InitArenaReward("RankData", ranks);
    // The setters run after a failure too. The local vector is then still empty, so rows from an
    // earlier Init are cleared instead of lingering.
    SetArenaRewardInGame(std::move(inGame));
    SetArenaRewards(std::move(rewards));
    SetRankInfo(std::move(ranks));
    inGameLoaded_ = inGameOk;
    return inGameOk && rewardsOk && ranksOk;
}

void RecordTables::SetArenaRewards(std::vector<ArenaRewardInfo> rows) {
    // Rows with equal keys keep their document order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.lv < b.lv; });
    allArenaRewards_ = std::move(rows);
}

void RecordTables::SetArenaRewardInGame(std::vector<ArenaRewardInGame> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.lv < b.lv; });
    allArenaRewardInGame_ = std::move(rows);
}

void RecordTables::SetRankInfo(std::vector<RankInfo> rows) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.score < b.score; });
    allRankInfo_ = std::move(rows);
}

const ArenaRewardInfo* RecordTables::GetArenaRewardInfo(int lv) const {
    // Wave 1 is index 0. The row's own lv is not compared, so the table must hold the waves
    // without gaps. Testing lv < 1 first keeps a negative number out of the unsigned cast.
    if (lv < 1 || static_cast<size_t>(lv) > allArenaRewards_.size()) return nullptr;
    return &allArenaRewards_[lv - 1];
}

const ArenaRewardInGame* RecordTables::GetArenaRewardInGame(int lv) const {
    if (lv < 0 || static_cast<size_t>(lv) >= allArenaRewardInGame_.size()) return nullptr;
    const ArenaRewardInGame& r = allArenaRewardInGame_[lv];
    // Guards against gaps: with rows for waves 0, 1 and 3, asking for 2 finds the row of wave 3
    // and gives null.
    return r.lv == lv ? &r : nullptr;
}

int RecordTables::SeekMyRank(int score) const {
    const auto& r = allRankInfo_;
    const int n = static_cast<int>(r.size());
    if (n == 0) return 1;
    if (score < r[0].score) return n + 1;
    if (score >= r[n - 1].score) return 1;
    // Here r[min].score <= score < r[max].score; preMax is the upper end before the last halving.
    int min = 0, max = n - 1, preMax = max, found = 0;
    // With scores 10, 20, 30, 40 and a score of 25, the pair min, max goes 0,3 then 0,1 then 1,3
    // then 1,2. It stops there with found = 1, which is place 3, behind 40 and 30.
    while (true) {
        if (max - min <= 1 && r[min].score <= score && score <= r[max].score) {
            found = (score == r[max].score && score != r[min].score) ? max : min;
            break;
        }
        // The halving went too far down, so the search moves to the upper part it had cut off.
        if (r[max].score <= score) {
            min = max;
            max = preMax;
        } else {
            preMax = max;
            max = min + (max - min) / 2;
        }
    }
    // The table ascends while places count from the top: index n - 1 is place 1, index 0 is place
    // n.
    return n - found;
}

}  // namespace Rotmarch
