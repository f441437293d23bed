#pragma once
// What the save writer (tests/crash/SaveWriter.cpp) puts in the files in its round r, so a test
// can tell a whole file of one round from anything else.
#include <string>

namespace writerrounds {

inline constexpr const char* kRoundKey = "round";
inline constexpr const char* kPadKey = "pad";

// Differs in length and letters from round to round: a file cut short or mixed from two rounds
// cannot pass for a whole one.
inline std::string Pad(int round) {
    return std::string(static_cast<size_t>(round * 131 % 6000), static_cast<char>('a' + round % 26));
}

// The save's kill count carries the round beside the cash.
inline int HeadShots(int round) {
    return round * 7 % 100003;
}

}  // namespace writerrounds
