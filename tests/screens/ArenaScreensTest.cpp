// The endless mode's arena and leaderboard, driven as a player drives them from the level select:
// collecting the waves since the last collection (doubled for a rewarded video), the tiles of what
// waits, the ladder around the best wave, the badge, waves past the end of the reward table, the
// leaderboard's seven rows around the best score and boards shorter than that, and the consent
// dialog that nothing opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DailyTaskMgr.h"
#include "core/ResourceConfigScript.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "screens/ArenaReward.h"
#include "screens/UIArena.h"
#include "screens/UIGetReward.h"
#include "screens/UIRank.h"
#include "screens/UIRankConfirm.h"
#include "screens/UIRankInfo.h"
#include "tests/screens/LevelSelectFixture.h"
#include "tests/support/AdSupport.h"

namespace {

using namespace Rotmarch;
using levelselect::LevelSelectTest;

// Reaches the arena by clicks from the level select and compares what its widgets show with the
// game state behind them. Most tests loop over a table of cases: OpenArena starts the menu, lets
// the case write its progress, tables or pictures, enters the level select again and clicks
// through to the arena. The case then reads tiles, ladder rows or the board by path, and ends with
// RestartProcess so the next one can start the menu anew. Saved data outlives that restart, so a
// case sets the progress it depends on itself. The order here, gun, cash, diamonds, is the order
// of the expected positions in the tile test.
constexpr const char* kTiles[] = {"Tiles/RewardGun", "Tiles/RewardCash", "Tiles/RewardDia"};

// Adds no fields of its own: what a test needs after a click it reads back from the game's
// singletons or keeps in locals. Pointers to screens and weapons are looked up again after a
// restart.
class ArenaTest : public LevelSelectTest {
protected:
    // The menu with the endless mode open, the progress set by `prepare` before the level select
    // opens; then the endless view's entry button, as a player reaches the arena.
    template <class Prepare>
    UIArena* OpenArena(Prepare prepare) {
        // The order matters: the menu has to run before there is a state to change, and `prepare`
        // has to finish before Reenter, so that the level select and the arena open on the
        // prepared values and not on the old ones.
        StartMenu();
        // Eight levels, since seven leave the endless mode locked; the EndlessLocked case in
        // DailyScreensTest.cpp relies on that limit.
        OpenStoryLevels(8);
        prepare();
        // Without the level select the clicks below have no target, so the caller gets null.
        // Callers assert on the result before they read from it.
        if (!Reenter()) return nullptr;
        Click("Modes/Mode3/BtnImage");
        Click("Main/ArenaButton");
        // The cast gives null both when no arena is open and when the page holds another type. The
        // check is an EXPECT because gtest's ASSERT macros do not compile in a function that
        // returns a value.
        auto* arena = dynamic_cast<UIArena*>(Mgr()->GetUI(UIPage::UIArena));
        EXPECT_NE(arena, nullptr);
        return arena;
    }

    // What waits to be collected is the range got + 1 to best: best 23 with got 20 leaves waves
    // 21, 22 and 23, and equal numbers leave nothing.
    static void SetWaves(int best, int got) {
        State().endlessModeCompleteWave = best;
        State().endlessModeGotWave = got;
    }

    // A reward table of waves 1..rows: cash 100 per wave number, no diamonds, no guns.
    static std::vector<ArenaRewardInfo> CashTable(int rows) {
        // Wave 9 pays 900 and wave 10 pays 1000, which the case that collects across the table's
        // end adds up to 1900. The name "null" stands for a wave without a gun, as in the other
        // tables here.
        std::vector<ArenaRewardInfo> t;
        for (int w = 1; w <= rows; ++w) t.push_back({w, 100 * w, 0, "null"});
        return t;
    }

    // Null when the path is not found. The tests here dereference the result at once, so pass a
    // path that exists in the screen.
    static engine::RectTransform* Rect(BaseUI* ui, const std::string& path) {
        engine::Transform* t = Find(ui, path);
        return t ? t->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
    }

    // Past the back key's interval, then the back key.
    void PassTimeAndPressBack() {
        RunSeconds(0.6f);
        engine::Input::TapKey(engine::Key::Escape);
        RunFrames(2);
    }

    // True when both dots are on, so false means that at least one of them is off. It reads
    // activeSelf, the dot's own switch, so the answer does not depend on whether the view around
    // the dot is active at that moment.
    static bool LevelDotsOn() {
        return Find(Level(), "Main/ArenaButton/RedPoint")->gameObject()->activeSelf() &&
               Find(Level(), "Modes/Mode3/RedPoint")->gameObject()->activeSelf();
    }

    // The leaderboard's shown rows, top to bottom: "place name score", "*" after the player's own.
    static std::vector<std::string> BoardRows(UIRank* rank) {
        // Visits the fixed row slots from the top and turns the visible ones into text, so a whole
        // board compares as one vector. The player's row at place 3 reads "3 MY RANKING 19850 *".
        std::vector<std::string> out;
        for (int i = 0; i < UIRank::kRows; ++i) {
            const std::string row = "Board/Row" + std::to_string(i);
            // Hidden slots are left out, so three entries plus the player's own row give four
            // strings and not seven.
            if (!Shown(rank, row)) continue;
            std::string line = TextAt(rank, row + "/Rank") + " " + TextAt(rank, row + "/Username") + " " +
                               TextAt(rank, row + "/Score");
            // Select1 decides whether the row is the player's. Select2 and Dian have to agree with
            // it, so a half-marked row fails here even when its text is right.
            const bool mine = Shown(rank, row + "/Select1");
            EXPECT_EQ(Shown(rank, row + "/Select2"), mine) << row;
            EXPECT_EQ(Shown(rank, row + "/Dian"), mine) << row;
            out.push_back(mine ? line + " *" : line);
        }
        return out;
    }
};

// --- collecting ---

TEST_F(ArenaTest, CollectingPaysTheWavesSinceTheLastCollectionOnceOrDoubledAndIsSaved) {
    // `cash` and `dia` are what the collection adds to the balances, `cashTile` and `diaTile` what
    // the tiles show before it. The tiles keep the single amount even when the doubled button is
    // pressed: 7200 on the tile, 14400 paid. These numbers come from the game's own reward table,
    // which this test does not replace, so a change to that table's waves 15, 16 or 21 to 23
    // changes them.
    struct Case {
        const char* what;
        int best, got;
        bool doubled;  // Double instead of Collect
        int cash, dia;
        const char* gun;
        const char* cashTile;
        const char* diaTile;
    } cases[] = {
        // Waves 21, 22 and 23: 2300 + 2400 + 2500 cash and 0 + 1 + 0 diamonds.
        {"best 23, collected to 20", 23, 20, false, 7200, 1, "", "7200", "1"},
        {"the same doubled", 23, 20, true, 14400, 2, "", "7200", "1"},
        // Wave 15 gives the CAKRA, wave 16 1800 cash and a diamond; the gun is not doubled.
        {"a gun wave", 16, 14, false, 1800, 1, "CAKRA", "1800", "1"},
        {"a gun wave doubled", 16, 14, true, 3600, 2, "CAKRA", "1800", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty name means that no gun waits. As a std::string it also compares by content with
        // the popup's gunName.
        const std::string gun = c.gun;
        UIArena* arena = OpenArena([&] {
            SetWaves(c.best, c.got);
            // The cases share a data root: an earlier case's gun is not owned any more.
            if (!gun.empty()) State().GetWeaponByName(gun)->Exist = WeaponExistState::Unlocked;
        });
        ASSERT_NE(arena, nullptr);
        // Balances are read after the arena has opened and checked as differences below, because
        // money from earlier cases stays in the shared save.
        const int cash = State().Cash(), dia = State().Diamond();
        // The raw pointer is good for this process run; after RestartProcess the weapon is looked
        // up by name again.
        Weapon* weapon = gun.empty() ? nullptr : State().GetWeaponByName(gun).get();
        if (!gun.empty()) {
            ASSERT_NE(weapon, nullptr);
            // If the gun were owned already, the check for Owned after the click would pass
            // without the collection having given anything.
            ASSERT_NE(weapon->Exist, WeaponExistState::Owned);
            EXPECT_EQ(arena->rewardGunSprite->sprite, weapon->GunSprite());
        }
        EXPECT_EQ(TextAt(arena, "Tiles/RewardCash/CashText"), c.cashTile);
        EXPECT_EQ(TextAt(arena, "Tiles/RewardDia/DiaText"), c.diaTile);
        EXPECT_EQ(Shown(arena, "Tiles/RewardGun"), !gun.empty());
        EXPECT_TRUE(Shown(arena, "Collect/GetButton"));
        EXPECT_TRUE(Shown(arena, "Collect/DoubleButton"));
        EXPECT_FALSE(Shown(arena, "Collect/Nothing"));
        EXPECT_TRUE(LevelDotsOn());

        // Both buttons pay within the click. The doubled one brings up no reward dialog either, so
        // there is no answer to give before the balances are read.
        Click(arena, c.doubled ? "Collect/DoubleButton" : "Collect/GetButton");
        EXPECT_FALSE(testsupport::RewardDialogShowing()) << "no advert before a doubled collect";
        EXPECT_EQ(State().Cash() - cash, c.cash);
        EXPECT_EQ(State().Diamond() - dia, c.dia);
        // The popup has to carry the amounts really paid, so for a doubled collection it shows
        // 14400 where the tile showed 7200.
        auto* popup = dynamic_cast<UIGetReward*>(Mgr()->GetUI(UIPage::UIGetReward));
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->cashNum, c.cash);
        EXPECT_EQ(popup->diaNum, c.dia);
        EXPECT_EQ(popup->gunName, gun);
        if (weapon) {
            EXPECT_EQ(weapon->Exist, WeaponExistState::Owned);
            EXPECT_FALSE(weapon->IsSelectedForBattle) << "owned, not put into a battle slot";
        }
        // Collecting moves the mark up to the best wave. With both numbers equal the waiting range
        // is empty, which is why the tiles, the two buttons and the red dots have to be gone while
        // the arena is still open.
        EXPECT_EQ(State().endlessModeGotWave, c.best);
        for (const char* tile : kTiles) EXPECT_FALSE(Shown(arena, tile)) << tile;
        EXPECT_FALSE(Shown(arena, "Collect/GetButton"));
        EXPECT_FALSE(Shown(arena, "Collect/DoubleButton"));
        EXPECT_TRUE(Shown(arena, "Collect/Nothing"));
        EXPECT_FALSE(LevelDotsOn());
        EXPECT_EQ(Errors(), "");

        // The next start reads it all back from the save file.
        const int paidCash = State().Cash(), paidDia = State().Diamond();
        RestartProcess();
        StartMenu();
        EXPECT_EQ(State().Cash(), paidCash);
        EXPECT_EQ(State().Diamond(), paidDia);
        EXPECT_EQ(State().endlessModeGotWave, c.best);
        if (!gun.empty()) {
            EXPECT_EQ(State().GetWeaponByName(gun)->Exist, WeaponExistState::Owned);
        }
        // The process was started once more for the reading back, so it has to end again before
        // the next case's OpenArena starts the menu.
        RestartProcess();
    }
}

TEST_F(ArenaTest, TilesSitSideBySideByHowManyKindsWaitAndNothingWaitingHidesTheButtons) {
    // A marker that collides with none of the real positions used below (-150, -100, 0, 100 and
    // 150), so it can share a float with them and be compared exactly.
    constexpr float kHidden = -1;  // not shown, parked at (0, 0)
    // The three numbers are the expected x of each tile. One kind sits at 0, two kinds at -100 and
    // 100, three at -150, 0 and 150. What counts is the number of kinds with something in them,
    // not the number of waves: two waves with cash and diamonds make two tiles.
    struct Case {
        const char* what;
        std::vector<ArenaRewardInfo> waiting;  // waves 1.. since the last collection
        float gunX, cashX, diaX;
    } cases[] = {
        {"cash and diamonds", {{1, 300, 0, "null"}, {2, 0, 5, "null"}}, kHidden, -100, 100},
        {"all three kinds", {{1, 300, 2, "null"}, {2, 0, 0, "DBF"}}, -150, 0, 150},
        {"only diamonds", {{1, 0, 5, "null"}}, kHidden, kHidden, 0},
        {"only a gun", {{1, 0, 0, "M60"}}, 0, kHidden, kHidden},
        {"nothing since the last collection", {}, kHidden, kHidden, kHidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing is collected yet in these cases, so the number of listed waves is also the best
        // wave. The empty list gives best 0 and got 0.
        const int best = static_cast<int>(c.waiting.size());
        UIArena* arena = OpenArena([&] {
            // Collected nothing yet; the table's later waves are plain cash.
            std::vector<ArenaRewardInfo> table = c.waiting;
            // The filler pays cash on purpose: if the arena counted one wave too many, the cases
            // without cash would show a cash tile. With two listed waves it fills 3 to 10.
            for (int w = best + 1; w <= 10; ++w) table.push_back({w, 50, 0, "null"});
            State().recordTables.SetArenaRewards(table);
            SetWaves(best, 0);
        });
        ASSERT_NE(arena, nullptr);
        const float xs[] = {c.gunX, c.cashX, c.diaX};
        bool any = false;
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(kTiles[i]);
            const bool shown = xs[i] != kHidden;
            any = any || shown;
            EXPECT_EQ(Shown(arena, kTiles[i]), shown);
            // A hidden tile is checked for its place too: it has to be back at (0, 0), in y as
            // well as in x.
            const engine::vec2 at = Rect(arena, kTiles[i])->anchoredPosition();
            EXPECT_EQ(at.x, shown ? xs[i] : 0.f);
            EXPECT_EQ(at.y, shown ? UIArena::kTileY : 0.f);
        }
        // The two buttons and the "nothing" label exclude each other, and the level select's dots
        // go with the buttons.
        EXPECT_EQ(Shown(arena, "Collect/GetButton"), any);
        EXPECT_EQ(Shown(arena, "Collect/DoubleButton"), any);
        EXPECT_EQ(Shown(arena, "Collect/Nothing"), !any);
        EXPECT_EQ(LevelDotsOn(), any);
        EXPECT_EQ(Errors(), "");
        RestartProcess();
    }
}

// --- the ladder ---

TEST_F(ArenaTest, TheLadderShowsFiveWavesAroundTheBestWithCollectedAndBestMarks) {
    // The rows run from best + 2 down to best - 2, but the lowest row does not go below wave 1.
    // Best 23 gives 25 to 21, while best 0, 1 and 2 all give 5 to 1.
    struct Case {
        int best, got;
        std::vector<int> rows;  // top to bottom
    } cases[] = {
        {0, 0, {5, 4, 3, 2, 1}},     {1, 0, {5, 4, 3, 2, 1}},        {2, 1, {5, 4, 3, 2, 1}},
        {10, 8, {12, 11, 10, 9, 8}}, {23, 20, {25, 24, 23, 22, 21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        UIArena* arena = OpenArena([&] { SetWaves(c.best, c.got); });
        ASSERT_NE(arena, nullptr);
        for (int i = 0; i < 5; ++i) {
            const int w = c.rows[static_cast<size_t>(i)];
            SCOPED_TRACE(w);
            const std::string row = "Ladder/Row" + std::to_string(i);
            // The waves used here must all exist in the game's table, up to 25. That is also why
            // the "None" label has to stay hidden below.
            const ArenaRewardInfo* info = State().GetArenaRewardInfo(w);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(TextAt(arena, row + "/Lv"), ArenaReward::WaveText(w));
            // The background has two states, collected or not. With best 10 and got 8, row 8 has
            // bgGot and rows 9 to 12 have bgComplete, including 11 and 12, which were not reached
            // yet.
            EXPECT_EQ(arena->levelRewards[static_cast<size_t>(i)]->bg->sprite,
                      w <= c.got ? arena->bgGot : arena->bgComplete);
            // The cover marks the best wave itself. With best 0 no row carries it.
            EXPECT_EQ(Shown(arena, row + "/Cover"), w == c.best);
            // A wave that pays neither cash nor diamonds is a gun wave. Its row shows name and
            // picture in place of both numbers; other rows show both numbers, even if one of them
            // is 0.
            const bool gun = info->cash == 0 && info->dia == 0;
            EXPECT_EQ(Shown(arena, row + "/GunName"), gun);
            EXPECT_EQ(Shown(arena, row + "/GunSprite"), gun);
            EXPECT_EQ(Shown(arena, row + "/Cash"), !gun);
            EXPECT_EQ(Shown(arena, row + "/Dia"), !gun);
            EXPECT_FALSE(Shown(arena, row + "/None"));
            if (gun) {
                EXPECT_EQ(TextAt(arena, row + "/GunName"), info->gunName);
                EXPECT_EQ(arena->levelRewards[static_cast<size_t>(i)]->gunSprite->sprite,
                          State().GetWeaponByName(info->gunName)->GunSprite());
            } else {
                EXPECT_EQ(TextAt(arena, row + "/Cash/Num"), std::to_string(info->cash));
                EXPECT_EQ(TextAt(arena, row + "/Dia/Num"), std::to_string(info->dia));
            }
        }
        EXPECT_EQ(Errors(), "");
        RestartProcess();
    }
}

// Endless waves have no last wave, the reward table has: a wave past its end gives nothing, on the
// ladder and when collected, and once nothing else waits the red dots go off.
TEST_F(ArenaTest, WavesPastTheEndOfTheRewardTableGiveNothingAndLeaveNoRedDot) {
    struct Case {
        const char* what;
        int best, got;
        int cash;  // waiting
    } cases[] = {
        {"best at the last wave: two rows past it", 10, 10, 0},
        {"collecting across the end: waves 9 and 10 pay", 12, 8, 900 + 1000},
        {"every waiting wave past the end", 15, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIArena* arena = OpenArena([&] {
            State().recordTables.SetArenaRewards(CashTable(10));
            SetWaves(c.best, c.got);
        });
        ASSERT_NE(arena, nullptr);
        for (int i = 0; i < 5; ++i) {
            // The plain formula is enough because the best waves here are 10 or more, far from the
            // ladder's lower end. Best 10 gives waves 12 to 8, so two rows are past the table;
            // best 15 gives 17 to 13, so all five are.
            const int w = c.best + 2 - i;
            const std::string row = "Ladder/Row" + std::to_string(i);
            SCOPED_TRACE(w);
            EXPECT_EQ(TextAt(arena, row + "/Lv"), ArenaReward::WaveText(w));
            EXPECT_EQ(Shown(arena, row + "/None"), w > 10);
            EXPECT_EQ(Shown(arena, row + "/Cash"), w <= 10);
            EXPECT_FALSE(Shown(arena, row + "/GunName"));
        }
        // For best 12 and got 8 this is 900 + 1000: waves 11 and 12 are waiting as well but add
        // nothing.
        EXPECT_EQ(arena->totalCash, c.cash);
        EXPECT_EQ(Shown(arena, "Collect/GetButton"), c.cash > 0);
        EXPECT_EQ(LevelDotsOn(), c.cash > 0) << "a dot only while something can be collected";
        if (c.cash > 0) {
            const int before = State().Cash();
            Click(arena, "Collect/GetButton");
            EXPECT_EQ(State().Cash() - before, c.cash);
        }
        // This holds without a click in the case 15, 11: waves that give nothing count as
        // collected once the arena has been opened. Otherwise they would go on waiting although
        // there is no button to collect them with.
        EXPECT_EQ(State().endlessModeGotWave, c.best);
        EXPECT_FALSE(LevelDotsOn());
        EXPECT_EQ(Errors(), "");
        RestartProcess();
        // With best 10 and got 10 the mark had no reason to move, so there is nothing to read
        // back. The other two cases start again to see that the moved mark was saved, one after a
        // click and one without.
        if (c.best == c.got) continue;
        StartMenu();
        EXPECT_EQ(State().endlessModeGotWave, c.best) << "saved";
        RestartProcess();
    }
}

// --- badge and place ---

TEST_F(ArenaTest, TheBadgeFollowsTheBestWaveOnePerTwentyAndNoBadgePicturesShowNoBadge) {
    // The expected index fits (best - 1) / 20 held at the last picture: wave 20 still has badge 0,
    // 21 has 1, 41 has 2, and 1000 would give 49 but stops at 4. With an empty picture list no
    // badge is shown.
    struct Case {
        int best;
        int badges;
        int badge;  // -1: none
    } cases[] = {{0, 5, 0}, {20, 5, 0}, {21, 5, 1}, {41, 5, 2}, {1000, 5, 4}, {30, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        std::vector<std::shared_ptr<engine::Sprite>> icons;
        UIArena* arena = OpenArena([&] {
            // Equal numbers, so no reward waits and the badge depends on the best wave alone.
            SetWaves(c.best, c.best);
            // The pictures are replaced before the arena opens. Each has a size of its own, 140 +
            // i by 100 + i, so the size check below also tells the badges apart: badge 2 is 142 by
            // 102.
            auto& registry = ResourceConfigScript::Instance()->arenaRankIcon;
            registry.clear();
            for (int i = 0; i < c.badges; ++i)
                registry.push_back(
                    engine::Sprite::FromColor({0.2f * i, 0.5f, 0.5f, 1}, {140.f + i, 100.f + i}));
            // A copy of the list shares ownership of the sprites, so the pointer comparison below
            // has something to compare with whatever becomes of the registry.
            icons = registry;
        });
        ASSERT_NE(arena, nullptr);
        EXPECT_EQ(Shown(arena, "Side/Badge"), c.badge >= 0);
        EXPECT_EQ(Shown(arena, "Side/BadgeDesc"), c.badge >= 0);
        if (c.badge >= 0) {
            const auto& icon = icons[static_cast<size_t>(c.badge)];
            EXPECT_EQ(arena->badge->sprite, icon);
            EXPECT_EQ(Rect(arena, "Side/Badge")->sizeDelta(), icon->size) << "at its own size";
            // The description picture takes the same index as the badge.
            EXPECT_EQ(arena->badgeDesc->sprite, arena->allBadgeDesc[static_cast<size_t>(c.badge)]);
        }
        EXPECT_EQ(Errors(), "");
        RestartProcess();
    }
}

// --- the leaderboard ---

TEST_F(ArenaTest, TheLeaderboardShowsSevenRowsAroundTheBestScoreWithTheirPlaces) {
    // Entry i of 200 scores 100 * (i + 1) and is called "p<i>"; place = 200 - i.
    std::vector<RankInfo> board200;
    // Entry 199 scores 20000 and leads; entry 99 scores 10000 and has place 101, because the
    // hundred entries 100 to 199 are above it. A player's row pushes the entries below it down by
    // one place.
    for (int i = 0; i < 200; ++i) board200.emplace_back(100 * (i + 1), "p" + std::to_string(i));
    // Out of order on purpose: the expected rows come sorted by score, so the order of the table
    // must not show through.
    const std::vector<RankInfo> board3 = {{300, "c"}, {100, "a"}, {200, "b"}};
    const std::vector<std::string> top7 = {"1 p199 20000", "2 p198 19900", "3 p197 19800", "4 p196 19700",
                                           "5 p195 19600", "6 p194 19500", "7 p193 19400"};
    auto me = [](int place, int score) {
        return std::to_string(place) + " MY RANKING " + std::to_string(score) + " *";
    };
    // Seven rows are shown with the player's in the middle where there is room, otherwise moved to
    // stay on the board: place 101 shows 98 to 104, place 3 shows 1 to 7, place 200 of 201 shows
    // 195 to 201. An equal score puts the player above the entry, so 10000 gets place 101 like
    // 10050. Below the lowest entry the player has no row, and the arena's text is ">200" even for
    // a board of three.
    struct Case {
        const char* what;
        const std::vector<RankInfo>* board;
        int score;
        const char* arenaText;
        std::vector<std::string> rows;
    } cases[] = {
        {"below the lowest entry", &board200, 50, "等级: >200", top7},
        {"at the highest entry",
         &board200,
         20000,
         "等级: 1",
         {me(1, 20000), "2 p199 20000", "3 p198 19900", "4 p197 19800", "5 p196 19700", "6 p195 19600",
          "7 p194 19500"}},
        {"above the highest entry",
         &board200,
         99999,
         "等级: 1",
         {me(1, 99999), "2 p199 20000", "3 p198 19900", "4 p197 19800", "5 p196 19700", "6 p195 19600",
          "7 p194 19500"}},
        {"between entries 99 and 100",
         &board200,
         10050,
         "等级: 101",
         {"98 p102 10300", "99 p101 10200", "100 p100 10100", me(101, 10050), "102 p99 10000", "103 p98 9900",
          "104 p97 9800"}},
        {"equal to entry 99",
         &board200,
         10000,
         "等级: 101",
         {"98 p102 10300", "99 p101 10200", "100 p100 10100", me(101, 10000), "102 p99 10000", "103 p98 9900",
          "104 p97 9800"}},
        {"just above the lowest entry",
         &board200,
         150,
         "等级: 200",
         {"195 p5 600", "196 p4 500", "197 p3 400", "198 p2 300", "199 p1 200", me(200, 150), "201 p0 100"}},
        {"two below the highest entry",
         &board200,
         19850,
         "等级: 3",
         {"1 p199 20000", "2 p198 19900", me(3, 19850), "4 p197 19800", "5 p196 19700", "6 p195 19600",
          "7 p194 19500"}},
        // A board shorter than seven shows the rows it has.
        {"three entries, below them", &board3, 50, "等级: >200", {"1 c 300", "2 b 200", "3 a 100"}},
        {"three entries, between", &board3, 250, "等级: 2", {"1 c 300", me(2, 250), "3 b 200", "4 a 100"}},
        {"three entries, above them",
         &board3,
         1000,
         "等级: 1",
         {me(1, 1000), "2 c 300", "3 b 200", "4 a 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIArena* arena = OpenArena([&] {
            // Board and score are both in place before the arena opens, since its own place text
            // is checked first, before the leaderboard is opened.
            State().recordTables.SetRankInfo(*c.board);
            State().endlessModeScore = c.score;
        });
        ASSERT_NE(arena, nullptr);
        EXPECT_EQ(TextAt(arena, "Side/Rank"), c.arenaText);
        Click(arena, "Side/RankButton");
        auto* rank = dynamic_cast<UIRank*>(Mgr()->GetUI(UIPage::UIRank));
        ASSERT_NE(rank, nullptr);
        EXPECT_EQ(BoardRows(rank), c.rows);
        // Back to the arena, which stays open below.
        Click(rank, "BackButton");
        EXPECT_EQ(Mgr()->GetUI(UIPage::UIRank), nullptr);
        // The same pointer as before: the arena was not closed and opened anew behind the
        // leaderboard.
        EXPECT_EQ(Mgr()->GetUI(UIPage::UIArena), arena);
        EXPECT_EQ(Errors(), "");
        RestartProcess();
    }
}

// --- leaving ---

TEST_F(ArenaTest, StartLeavesForAnEndlessLevelBackAndTheBackKeyReturnToTheLevelSelect) {
    // Two endless scenes join the build list before the arena opens, so that a start has a level
    // to go to. The checks at the end accept either of the two ids.
    UIArena* arena = OpenArena([] {
        std::vector<std::string> scenes = engine::SceneManager::buildList();
        for (int id : {2000, 2001}) scenes.push_back(UILevel::LevelSceneName(id));
        engine::SceneManager::SetBuildList(scenes);
    });
    ASSERT_NE(arena, nullptr);
    Click(arena, "BackButton");
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIArena), nullptr);
    ASSERT_NE(Level(), nullptr);
    Click("Main/ArenaButton");
    ASSERT_NE(Mgr()->GetUI(UIPage::UIArena), nullptr);
    PassTimeAndPressBack();
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIArena), nullptr);
    EXPECT_NE(Level(), nullptr) << "the back key reaches only the arena";

    Click("Main/ArenaButton");
    // The arena was closed twice above, so the old pointer must not be used; the new screen is
    // looked up.
    arena = dynamic_cast<UIArena*>(Mgr()->GetUI(UIPage::UIArena));
    ASSERT_NE(arena, nullptr);
    // Set to something else first, so that ENDLESS at the end can come from the start button
    // alone.
    Run().SetGameMode(GameMode::NORMAL);
    const int daily = DailyTaskMgr::Instance()->GetDailyTaskNum(DailyTask::NORMAL_LEVEL);
    Click(arena, "Side/StartButton");
    // Input is off from the first press on, which is what makes the second press harmless.
    EXPECT_FALSE(InputOn());
    Click(arena, "Side/StartButton");  // a second press starts nothing more
    ASSERT_TRUE(RunUntil([] { return Active() == "loading"; }, 3.f));
    EXPECT_EQ(Run().gameMode(), GameMode::ENDLESS);
    EXPECT_GE(Run().SelectLevel, 2000);
    EXPECT_LE(Run().SelectLevel, 2001);
    EXPECT_EQ(Run().targetScene, UILevel::LevelSceneName(Run().SelectLevel));
    // The start of an endless level counts for NORMAL_LEVEL and not for ENDLESS_LEVEL. A
    // difference of exactly 1 also shows that the second press was not counted.
    EXPECT_EQ(DailyTaskMgr::Instance()->GetDailyTaskNum(DailyTask::NORMAL_LEVEL) - daily, 1);
    EXPECT_EQ(DailyTaskMgr::Instance()->GetDailyTaskNum(DailyTask::ENDLESS_LEVEL), 0);
}

TEST_F(ArenaTest, TheConsentDialogStoresTheAgreementAndOpensTheLeaderboard) {
    StartMenu();
    // Shown directly through the manager, because no button leads here.
    BaseUI* dialog = Mgr()->ShowUI(UIPage::UIRankConfirm, {});
    ASSERT_NE(dynamic_cast<UIRankConfirm*>(dialog), nullptr);
    EXPECT_EQ(LogLines(engine::LogLevel::Error, "UIRankConfirm").size(), 1u) << "it has nothing to fill";
    Click(dialog, "Panel/CancelButton");
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIRankConfirm), nullptr);
    // HasKey and not GetInt: a cancelled dialog has to leave no entry at all, which a stored 0
    // would hide.
    EXPECT_FALSE(engine::Prefs::HasKey(UIRankConfirm::kAgreeKey));

    dialog = Mgr()->ShowUI(UIPage::UIRankConfirm, {});
    Click(dialog, "Panel/ConfirmButton");
    EXPECT_EQ(Mgr()->GetUI(UIPage::UIRankConfirm), nullptr);
    EXPECT_NE(Mgr()->GetUI(UIPage::UIRank), nullptr);
    // The restart comes before the read, so the value has to come from disk. The default 0 differs
    // from the expected 1, so a missing entry fails.
    RestartProcess();
    EXPECT_EQ(engine::Prefs::GetInt(UIRankConfirm::kAgreeKey, 0), 1) << "written to disk";
}

}  // namespace
