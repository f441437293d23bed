// The small number helpers: Roman numerals, the truncation of shown gun values, the percentage
// roll and the shuffle, the last two on the seeded game random numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "core/Algorithem.h"
#include "core/ArabitToRoman.h"
#include "core/ZombieMath.h"
#include "engine/core/Random.h"

namespace mathtest {

using ZombieMath::Algorithem;
using ZombieMath::ArabitToRoman;
using ZombieMath::Math;

// Reads a numeral by the usual rule (a smaller letter before a larger one is subtracted),
// independently of how the converter builds it.
int ReadRoman(const std::string& s) {
    auto value = [](char c) {
        switch (c) {
            case 'I':
                return 1;
            case 'V':
                return 5;
            case 'X':
                return 10;
            case 'L':
                return 50;
            case 'C':
                return 100;
            case 'D':
                return 500;
            case 'M':
                return 1000;
            default:
                return -100000;
        }
    };
    int total = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const int v = value(s[i]);
        total += (i + 1 < s.size() && v < value(s[i + 1])) ? -v : v;
    }
    return total;
}

TEST(ZombieMathTest, RomanNumeralsFromOneTo3999AndMinusOneOutside) {
    const std::vector<std::pair<int, std::string>> cases = {
        {1, "I"},
        {3, "III"},
        {4, "IV"},
        {9, "IX"},
        {14, "XIV"},
        {40, "XL"},
        {49, "XLIX"},
        {90, "XC"},
        {400, "CD"},
        {900, "CM"},
        {1994, "MCMXCIV"},
        {2024, "MMXXIV"},
        {3888, "MMMDCCCLXXXVIII"},
        {3999, "MMMCMXCIX"},
        {0, "-1"},
        {-7, "-1"},
        {4000, "-1"},
        {1000000, "-1"},
    };
    for (const auto& [n, roman] : cases) EXPECT_EQ(ArabitToRoman::Exchange(n), roman) << n;

    std::set<std::string> seen;
    for (int n = 1; n <= 3999; ++n) {
        const std::string roman = ArabitToRoman::Exchange(n);
        ASSERT_EQ(ReadRoman(roman), n) << roman;
        ASSERT_EQ(roman.find("IIII"), std::string::npos) << n;
        seen.insert(roman);
    }
    EXPECT_EQ(seen.size(), 3999u);
}

TEST(ZombieMathTest, SignificantFiguresTruncateWithoutCuttingTheIntegerPart) {
    struct Case {
        int f;
        float value;
        float expected;
    };
    const std::vector<Case> cases = {
        {4, 12.3456f, 12.3f},
        {4, 0.56789f, 0.56f},
        {4, 1234.5f, 1234.f},
        {4, 123456.7f, 123456.f},  // the integer part is never cut
        {0, 5.5f, 5.f},
        {5, 1234.5f, 1234.f},  // "1234." reads as 1234
        {6, 1234.5f, 1234.5f},
        {3, 9.99f, 9.9f},  // truncated, not rounded
        {4, 2.f, 2.f},
        {4, -1.25f, -1.2f},  // the sign takes a character
        // Values whose exact binary value lies just below the decimal the player sees.
        {4, 0.29f, 0.29f},
        {4, 0.7f, 0.7f},
        {5, 1.13f, 1.13f},
        {12, 0.29f, 0.29f},
        {20, 0.123456789f, 0.12345679f},
        {20, 1e-11f, 0.f},  // ten decimals at most
        {4, 0.f, 0.f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Math::SignificantFigures(c.f, c.value), c.expected) << "f=" << c.f << " value=" << c.value;
}

TEST(ZombieMathTest, RandomRateIsAPercentageOfWholeNumberDraws) {
    struct Case {
        float rate;
        int minHits, maxHits;  // of 10000 draws
    };
    const std::vector<Case> cases = {
        {0, 0, 0},       {-5, 0, 0},       {100, 10000, 10000}, {150, 10000, 10000},
        {10, 850, 1150}, {50, 4800, 5200}, {50.5f, 4900, 5300},  // 0..50 are below 50.5: 51 of the 100 values
        {0.5f, 50, 160},                                         // only 0 is below 0.5
    };
    engine::Random::Seed(20261226);
    for (const Case& c : cases) {
        int hits = 0;
        for (int i = 0; i < 10000; ++i) hits += Math::RandomRate(c.rate) ? 1 : 0;
        EXPECT_GE(hits, c.minHits) << c.rate;
        EXPECT_LE(hits, c.maxHits) << c.rate;
    }
}

TEST(ZombieMathTest, ShuffleKeepsTheElementsAndDrawsEveryOrderEvenly) {
    for (size_t n : {0u, 1u, 2u, 7u, 50u}) {
        std::vector<int> values(n);
        std::iota(values.begin(), values.end(), 100);
        std::vector<int> a = values, b = values;
        engine::Random::Seed(42);
        Algorithem<int>::RandomSort(a);
        engine::Random::Seed(42);
        Algorithem<int>::RandomSort(b);
        EXPECT_EQ(a, b) << n;  // the seed decides the order
        std::sort(a.begin(), a.end());
        EXPECT_EQ(a, values) << n;
    }

    // Each of the 6 orders of 3 elements about a sixth of the time: a draw over the whole array
    // instead of from i to the last would favour some orders.
    engine::Random::Seed(7);
    std::map<std::string, int> orders;
    for (int i = 0; i < 60000; ++i) {
        std::string s = "abc";
        Algorithem<char>::RandomSort(s);
        ++orders[s];
    }
    ASSERT_EQ(orders.size(), 6u);
    for (const auto& [order, count] : orders) {
        EXPECT_GT(count, 9500) << order;
        EXPECT_LT(count, 10500) << order;
    }
}

}  // namespace mathtest
