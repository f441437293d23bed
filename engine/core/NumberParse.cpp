#include "engine/core/NumberParse.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Strips white space and a leading '+' ("+5" is a number; from_chars alone refuses it).
bool Prepare(std::string_view& s) {
    s = TrimWhiteSpace(s);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    return !s.empty();
}

template <class F>
bool ParseReal(std::string_view s, F& out) {
    if (!Prepare(s)) return false;
    // Only a digit or a point may start the number itself: rules out "inf", "nan" and hex.
    const size_t first = s.front() == '-' ? 1 : 0;
    if (first >= s.size() || !(IsDigit(s[first]) || s[first] == '.')) return false;
    F value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace

std::string_view TrimWhiteSpace(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

bool ParseInt(std::string_view s, int& out) {
    if (!Prepare(s)) return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, 10);
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    out = value;
    return true;
}

bool ParseFloat(std::string_view s, float& out) {
    return ParseReal(s, out);
}
bool ParseDouble(std::string_view s, double& out) {
    return ParseReal(s, out);
}

}  // namespace engine
