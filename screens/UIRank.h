#pragma once
// The endless leaderboard: seven rows of the fixed board around the player's best endless score,
// one of them the player's own.
#include <vector>

#include "core/RecordTables.h"
#include "engine/core/Object.h"
#include "screens/BaseUI.h"

namespace Rotmarch {

class UIRankInfo;

class UIRank : public BaseUI {
    ENGINE_COMPONENT(UIRank)
public:
    static void Describe(engine::Describer& d);

    static constexpr int kRows = 7;
    static constexpr const char* kMyName = "MY RANKING";

    // --- set on the template ---
    std::vector<engine::Ref<UIRankInfo>> allRankUI;  // top row first

    // --- state ---
    std::vector<RankInfo> allRankInfo;  // ascending by score
    int score = 0;
    // -1 below every entry, the entry count at or above the highest, else the index of the entry
    // at or just below the score.
    int myRank = -1;
    std::vector<RankInfo> selectedRank;  // ascending by score
    int preMax = 0;
    // Which of selectedRank is the player's own row (-1: none).
    int myRow = -1;

    // Parameters are ignored.
    void RefreshPage(const std::vector<int>& param) override;
    // Click sound, close.
    void OnKeyBackPressed() override;

    void SeekMyRank();
    void BinarySearch(int min, int max);
    void GetNearestRankInfos();
    void ShowRankInUI();
    // The place of the top row shown.
    int TopRank() const;
};

}  // namespace Rotmarch
