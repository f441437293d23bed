/*
 * Converts a number to a Roman numeral by repeatedly taking off the largest value that still fits
 * and appending its letters.
 */
#include "core/ArabitToRoman.h"

#include <array>
#include <utility>

namespace ZombieMath {

std::string ArabitToRoman::Exchange(int aNumber) {
    // Zero and negative numbers have no numeral, and 4000 would need four Ms in a row.
    if (aNumber < 1 || aNumber > 3999) return "-1";
    // Must stay in falling order with the subtractive pairs included; without 4, the number 4
    // would become "IIII".
    static constexpr std::array<std::pair<int, const char*>, 13> kPairs{{{1000, "M"},
                                                                         {900, "CM"},
                                                                         {500, "D"},
                                                                         {400, "CD"},
                                                                         {100, "C"},
                                                                         {90, "XC"},
                                                                         {50, "L"},
                                                                         {40, "XL"},
                                                                         {10, "X"},
                                                                         {9, "IX"},
                                                                         {5, "V"},
                                                                         {4, "IV"},
                                                                         {1, "I"}}};
    std::string roman;
    for (const auto& [value, letters] : kPairs) {
        // For 1994: M leaves 994, CM leaves 94, XC leaves 4 and IV leaves 0, giving "MCMXCIV".
        while (aNumber >= value) {
            roman += letters;
            aNumber -= value;
        }
    }
    return roman;
}

}  // namespace ZombieMath
