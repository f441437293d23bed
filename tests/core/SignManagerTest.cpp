// The seven-day sign-in: a new sign-in day when the game starts on a later local calendar day, one
// claim a day paying the next cell through the progress model, all of it in the stored settings.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/Weapon.h"
#include "core/GameApp.h"
#include "core/SignManager.h"
#include "tests/core/DaysFixture.h"

namespace {

using namespace daystest;
using Rotmarch::SignManager;

// The tests look settings up by these literal names, so a key renamed in the game code fails here
// instead of silently losing saved progress. This kDays is a key name; the number of cells is
// SignManager::kDays.
const std::string kNext = "seven_day_login_num";
const std::string kDays = "login_num";
const std::string kGot = "seven_day_login_reward_state";
const std::string kFirst = "seven_day_login_first_enter_today";
const std::string kGun = "seven_day_login_isGetGun";
const std::string kDate = "seven_day_login_record_date";

// Runs the sign-in as a table of steps over one continuing game. After each action it checks the
// open cell, the balances and the stored settings together, so a claim that pays but isn't saved
// still fails.
class SignManagerTest : public DaysTest {
public:
    SignManager& sign() { return SignManager::Instance(); }
    Rotmarch::GameState& state() { return Rotmarch::GameApp::GetInstance().GetGameState(); }
    // A name the lookup doesn't find gives a null weapon and counts as not owned.
    bool Owned(const char* gun) {
        auto w = state().GetWeaponByName(gun);
        return w && w->Exist == Rotmarch::WeaponExistState::Owned;
    }
    struct Balances {
        int cash, diamond;
    };
    // Stays zero until the first step copies in the balances of the started game, which keeps the
    // checks independent of the starting money.
    Balances start{0, 0};

    // The gained balances are running totals since start, not the gain of one step: after the 500
    // claim, later steps keep expecting 500. The stored list names just the settings that matter
    // to the step.
    struct Step {
        const char* what;
        std::function<void(SignManagerTest&)> act;
        int claimable;  // the open cell index, -1 for none
        Balances gained;
        std::vector<Stored> stored;
    };
    // Steps aren't isolated. Each begins with the clock, balances and settings the previous one
    // left, so inserting or reordering a step changes what the later ones must expect.
    void Play(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.act(*this);
            EXPECT_EQ(sign().ClaimableIndex(), step.claimable);
            EXPECT_EQ(state().Cash() - start.cash, step.gained.cash);
            EXPECT_EQ(state().Diamond() - start.diamond, step.gained.diamond);
            ExpectStored(step.stored, step.what);
        }
    }
};

// Shifts the UTC start by the local offset and formats the result as if it were UTC, which yields
// local wall-clock text. The cast comes after the multiplication by 1000, so fractions of a second
// survive down to the millisecond.
std::string LocalText(double secondsAfterStart) {
    engine::DateTime utc = engine::DateTime::FromUnixMilliseconds(
        kStartUtc.ToUnixMilliseconds() +
        static_cast<int64_t>((secondsAfterStart + kLocalOffsetMinutes * 60.0) * 1000));
    return utc.ToString();
}

TEST_F(SignManagerTest, OneClaimPerCalendarDayPaysTheNextCell) {
    // The inner lambda captures by value because it runs inside Play, after this call has
    // returned.
    auto claim = [](int index, const char* content, bool ok) {
        return [=](SignManagerTest& t) { EXPECT_EQ(t.sign().ClaimReward(index, content), ok); };
    };
    // Restart moves the clock relative to where it stands, so the offsets add up: 3600, then kDay
    // + 3600, back to -kDay + 3600, and finally 4 * kDay + 3600. The expected record dates follow
    // from these sums.
    Play({
        {"first start",
         [](SignManagerTest& t) {
             t.StartGame();
             t.start = {t.state().Cash(), t.state().Diamond()};
             // The getter still answers true for this session although the stored flag checked
             // below is 0.
             EXPECT_TRUE(t.sign().isFirstEnterGameToday());
             EXPECT_FALSE(t.sign().isGetGun());
         },
         0,
         {0, 0},
         {Text(kDate, LocalText(0)), Int(kNext, 1), Int(kDays, 1), Int(kGot, 0), Int(kFirst, 0),
          Absent(kGun)}},
        {"claim day 1", claim(0, "500", true), -1, {500, 0}, {Int(kNext, 2), Int(kGot, 1), Int(kDays, 1)}},
        {"a second claim the same day pays nothing", claim(0, "500", false), -1, {500, 0}, {Int(kNext, 2)}},
        {"started again the same day: nothing changes, the claim was saved",
         [](SignManagerTest& t) { t.Restart(3600); },
         -1,
         {500, 0},
         {Text(kDate, LocalText(0)), Int(kNext, 2), Int(kDays, 1), Int(kGot, 1)}},
        {"the next day opens the next cell",
         [](SignManagerTest& t) { t.Restart(kDay); },
         1,
         {500, 0},
         {Text(kDate, LocalText(kDay + 3600)), Int(kNext, 2), Int(kDays, 2), Int(kGot, 0), Int(kFirst, 0)}},
        {"a gun that is not configured: refused, with an error line",
         [](SignManagerTest& t) {
             EXPECT_FALSE(t.sign().ClaimReward(1, "NoSuchGun"));
             EXPECT_EQ(t.ErrorCount(), 1);
             EXPECT_TRUE(t.LogContains("NoSuchGun"));
         },
         1,
         {500, 0},
         {Int(kNext, 2), Int(kGot, 0)}},
        {"another cell than the open one: refused", claim(2, "30", false), 1, {500, 0}, {Int(kNext, 2)}},
        {"claim day 2: the gun, no cash or diamonds",
         [](SignManagerTest& t) {
             // Proves the gun comes from the claim. A failed ASSERT here leaves only the lambda,
             // and Play goes on to its checks.
             ASSERT_FALSE(t.Owned("AK47"));
             EXPECT_TRUE(t.sign().ClaimReward(1, "AK47"));
             EXPECT_TRUE(t.Owned("AK47"));
         },
         -1,
         {500, 0},
         {Int(kNext, 3), Int(kGot, 1)}},
        {"a clock set back before the last new day changes nothing",
         [](SignManagerTest& t) {
             // The clock now reads a different calendar day from the recorded one, but an earlier
             // one. Merely comparing the dates for inequality would wrongly open cell 2.
             t.Restart(-2 * kDay);
             EXPECT_TRUE(t.Owned("AK47"));  // saved with the claim
         },
         -1,
         {500, 0},
         {Text(kDate, LocalText(kDay + 3600)), Int(kDays, 2), Int(kGot, 1), Int(kNext, 3)}},
        {"two days skipped: one more day counted, no cell used up",
         [](SignManagerTest& t) { t.Restart(5 * kDay); },
         2,
         {500, 0},
         {Text(kDate, LocalText(4 * kDay + 3600)), Int(kDays, 3), Int(kGot, 0), Int(kNext, 3)}},
        {"claim day 3: diamonds", claim(2, "30", true), -1, {500, 30}, {Int(kNext, 4), Int(kGot, 1)}},
    });
}

TEST_F(SignManagerTest, TheCalendarEndsAfterTheSeventhClaim) {
    StartGame();
    // Indexed by day in the loop below, so it needs an entry for each of the SignManager::kDays
    // cells.
    const char* contents[] = {"500", "AK47", "30", "20000", "50", "60000", "100000"};
    const int cash0 = state().Cash(), dia0 = state().Diamond();
    for (int day = 0; day < SignManager::kDays; ++day) {
        SCOPED_TRACE(day);
        if (day > 0) Restart(kDay);
        // Fatal, because a day that fails to open or pay would throw off every later one.
        ASSERT_EQ(sign().ClaimableIndex(), day);
        ASSERT_TRUE(sign().ClaimReward(day, contents[day]));
    }
    Restart(kDay);
    EXPECT_EQ(sign().ClaimableIndex(), -1);
    EXPECT_FALSE(sign().ClaimReward(7, "1"));
    // The next cell starts at 1 and seven claims take it to 8, past the end. The eighth start
    // still counts a day and clears the claimed state, yet no cell opens.
    ExpectStored({Int(kNext, 8), Int(kDays, 8), Int(kGot, 0)}, "after seven claims");
    EXPECT_EQ(state().Cash() - cash0, 500 + 20000 + 60000 + 100000);
    EXPECT_EQ(state().Diamond() - dia0, 30 + 50);
}

TEST_F(SignManagerTest, UnreadableRecordDateStartsANewDay) {
    // Written before the game starts, so that the start reads them as an existing save.
    engine::Prefs::SetString(kDate, "last tuesday");
    engine::Prefs::SetInt(kDays, 4);
    engine::Prefs::SetInt(kNext, 3);
    engine::Prefs::SetInt(kGot, 1);
    Restart(0);
    EXPECT_TRUE(LogContains("last tuesday"));
    // The bad date counts as a new day: days go from 4 to 5 and the claimed state is cleared,
    // while the next cell stays 3 because nothing was claimed.
    ExpectStored({Text(kDate, LocalText(0)), Int(kDays, 5), Int(kNext, 3), Int(kGot, 0)}, "after the start");
}

}  // namespace
