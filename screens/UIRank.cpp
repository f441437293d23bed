#include "screens/UIRank.h"

#include <algorithm>
#include <deque>

#include "core/GameApp.h"
#include "core/GameState.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "screens/UILevel.h"
#include "screens/UIRankInfo.h"
#include "screens/widgets/PlaySound.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIRank)

void UIRank::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("allRankUI", &UIRank::allRankUI);
    d.Method("OnKeyBackPressed", &UIRank::OnKeyBackPressed);
}

void UIRank::RefreshPage(const std::vector<int>& param) {
    (void)param;
    GameApp& app = GameApp::GetInstance();
    if (!app.gameState) {
        engine::Debug::LogError("UIRank: opened without the progress model");
        return;
    }
    const GameState& state = app.GetGameState();
    allRankInfo = state.GetAllRankInfo();
    score = state.endlessModeScore;
    SeekMyRank();
    GetNearestRankInfos();
    ShowRankInUI();
}

void UIRank::SeekMyRank() {
    const int n = static_cast<int>(allRankInfo.size());
    // An empty board (its table could not be read) leaves the player alone at the top.
    if (n == 0 || score >= allRankInfo[static_cast<size_t>(n - 1)].score) {
        myRank = n;
    } else if (score < allRankInfo.front().score) {
        myRank = -1;
    } else {
        preMax = n - 1;
        BinarySearch(0, n - 1);
    }
}

void UIRank::BinarySearch(int min, int max) {
    const auto at = [this](int i) { return allRankInfo[static_cast<size_t>(i)].score; };
    // Here entry[min] <= score < entry[max]; preMax is the upper end before the last halving. A
    // halving can land max on an entry at or below the score, so adjacency alone does not end
    // the search: the pair must still bracket the score.
    while (max - min > 1 || !(at(min) <= score && score <= at(max))) {
        if (score >= at(max)) {
            min = max;
            max = preMax;
        } else {
            preMax = max;
            max = min + (max - min) / 2;
        }
    }
    myRank = (at(min) != score && at(max) == score) ? max : min;
}

void UIRank::GetNearestRankInfos() {
    selectedRank.clear();
    myRow = -1;
    const int n = static_cast<int>(allRankInfo.size());
    // Board indices of the rows, ascending; -1 is the player's own row.
    std::deque<int> rows;
    if (myRank == -1) {
        for (int i = std::max(0, n - kRows); i < n; ++i) rows.push_back(i);
    } else {
        rows.push_back(-1);
        const auto has = [&rows](int i) { return std::find(rows.begin(), rows.end(), i) != rows.end(); };
        if (n > 0) {
            for (int k = 0; k < 3; ++k) {
                const int below = std::clamp(myRank - k, 0, n - 1);
                if (!has(below)) rows.push_front(below);
                const int above = std::clamp(myRank + k + 1, 0, n - 1);
                if (!has(above)) rows.push_back(above);
            }
            // Short near either end of the board: fill from the side that has more entries,
            // stopping where the board ends (a board of fewer than seven shows what it has).
            if (rows.front() > 0) {
                for (int i = myRank - 3; static_cast<int>(rows.size()) < kRows && i >= 0; --i)
                    if (!has(i)) rows.push_front(i);
            } else {
                for (int i = myRank + 4; static_cast<int>(rows.size()) < kRows && i < n; ++i)
                    if (!has(i)) rows.push_back(i);
            }
        }
    }
    for (int i : rows) {
        if (i < 0) {
            myRow = static_cast<int>(selectedRank.size());
            selectedRank.emplace_back(score, kMyName);
        } else {
            selectedRank.push_back(allRankInfo[static_cast<size_t>(i)]);
        }
    }
}

int UIRank::TopRank() const {
    const int n = static_cast<int>(allRankInfo.size());
    if (myRank == -1 || myRank == n || selectedRank.empty()) return 1;
    const int top = selectedRank.back().score;
    const auto first = std::find_if(allRankInfo.begin(), allRankInfo.end(),
                                    [top](const RankInfo& r) { return r.score == top; });
    return n - static_cast<int>(first - allRankInfo.begin());
}

void UIRank::ShowRankInUI() {
    const int top = TopRank();
    const int shown = static_cast<int>(selectedRank.size());
    for (int row = 0; row < static_cast<int>(allRankUI.size()); ++row) {
        UIRankInfo* ui = allRankUI[static_cast<size_t>(row)].get();
        if (!ui) continue;
        const int entry = shown - 1 - row;
        ui->gameObject()->SetActive(entry >= 0);
        if (entry < 0) continue;
        const RankInfo& r = selectedRank[static_cast<size_t>(entry)];
        ui->Init(top + row, r.name, r.score, entry == myRow);
    }
}

void UIRank::OnKeyBackPressed() {
    PlayClickSound();
    CloseScreen(this);
}

}  // namespace Rotmarch
