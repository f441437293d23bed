// The endless mode's record tables read from a text, as each of the three kinds, then sorted and
// looked up as the arena screens do: every wave's reward and the rank of scores around each row.
#include <climits>
#include <vector>

#include "core/RecordTables.h"
#include "fuzz/support/FuzzSupport.h"

namespace {
using fuzzsupport::Fail;
using namespace Rotmarch;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::Start(fuzzsupport::Assets::Scratch);
    return 0;
}

// The same text is tried as each kind in turn, and a kind that does not read is skipped without
// stopping the others.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::NextInput();
    const auto text = fuzzsupport::Text(data, size);
    RecordTables tables;
    std::vector<ArenaRewardInfo> rewards;
    std::vector<ArenaRewardInGame> inGame;
    std::vector<RankInfo> ranks;
    if (RecordTables::ReadRecords(text, "config/ArenaRewardInfo.xml", rewards)) {
        // Taken before the move, which leaves the vector's contents unspecified.
        const size_t n = rewards.size();
        tables.SetArenaRewards(std::move(rewards));
        for (int lv = 0; lv <= static_cast<int>(n) + 1; ++lv) (void)tables.GetArenaRewardInfo(lv);
    }
    if (RecordTables::ReadRecords(text, "config/ArenaRewardInGame.xml", inGame)) {
        const size_t n = inGame.size();
        tables.SetArenaRewardInGame(std::move(inGame));
        // Asks one wave below 0 and one past the last index, so 3 rows ask for -1 to 3. No row is
        // an accepted answer, but a row that comes back must carry the wave asked for.
        for (int lv = -1; lv <= static_cast<int>(n); ++lv)
            if (const ArenaRewardInGame* r = tables.GetArenaRewardInGame(lv); r && r->lv != lv)
                Fail("a wave's reward is another wave's");
    }
    if (RecordTables::ReadRecords(text, "config/RankData.xml", ranks)) {
        tables.SetRankInfo(std::move(ranks));
        const auto& rows = tables.allRankInfo();
        const int n = static_cast<int>(rows.size());
        // The extremes are asked even when there are no rows. Each row adds its score and both
        // neighbours, so 100 adds 99, 100 and 101; the sum is a long long so that INT_MAX + 1 is
        // dropped instead of overflowing.
        std::vector<int> scores{INT_MIN, INT_MAX, 0};
        for (const RankInfo& r : rows)
            for (long long d = -1; d <= 1; ++d)
                if (long long s = r.score + d; s >= INT_MIN && s <= INT_MAX)
                    scores.push_back(static_cast<int>(s));
        for (int s : scores) {
            // Ranks start at 1, and n + 1 means below every row; with no rows only 1 passes.
            const int rank = tables.SeekMyRank(s);
            if (rank < 1 || rank > n + 1) Fail("a rank outside the leaderboard");
        }
    }
    return 0;
}
