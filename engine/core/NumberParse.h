#pragma once
// Decimal numbers in data files, read the same whatever the machine's locale: white space around
// the number (spaces, tabs, CR, LF) is allowed, anything else around it is not. Each returns false,
// leaving out unchanged, for empty text, junk, or a value out of range.
#include <string_view>

namespace engine {

// Optional sign, then digits: " 42\r" reads 42; "4.0", "0x10", "1 2" and "" fail.
bool ParseInt(std::string_view text, int& out);
// Optional sign, digits with an optional "." fraction, an optional exponent: "-1.5", ".5", "2e3".
// No "," decimal point, no inf or nan.
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);

// The text without white space at either end.
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace engine
