#pragma once
// Roman numerals for the achievement tiers.
#include <string>

namespace ZombieMath {

class ArabitToRoman {
public:
    ArabitToRoman() = delete;

    // The numeral for 1..3999; "-1" for anything else.
    static std::string Exchange(int aNumber);
};

}  // namespace ZombieMath
