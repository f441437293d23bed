/*
 * Draws integers, floats and GUIDs from 64-bit Mersenne Twisters. Both Range overloads and value
 * take their bits through Next from one shared generator, so the same Seed followed by the same
 * calls repeats the same results. NewGuid has a second generator that Seed and Randomize do not
 * touch.
 */
#include "engine/core/Random.h"

#include <mutex>
#include <random>

namespace engine {
namespace {

std::mt19937_64& Generator() {
    static std::mt19937_64 g{std::random_device{}()};
    return g;
}

// Two 32-bit draws fill the high and low halves of the seed.
uint64_t SystemSeed() {
    std::random_device rd;
    return (static_cast<uint64_t>(rd()) << 32) ^ rd();
}

}  // namespace

void Random::Seed(uint64_t seed) {
    Generator().seed(seed);
}

void Random::Randomize() {
    Generator().seed(SystemSeed());
}

uint64_t Random::Next() {
    return Generator()();
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first: INT_MIN to INT_MAX spans 4294967295, which overflows an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely (a plain modulo favours the low ones).
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // limit is a multiple of span: with span 10 the top six 64-bit values are redrawn.
    uint64_t r;
    do r = Next();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r % span));
}

float Random::value() {
    // 24 random bits over 2^24 - 1 steps: exactly representable, 0 and 1 both reachable.
    constexpr uint32_t kSteps = (1u << 24) - 1;
    // All 24 bits set gives 16777215 / 16777215 = 1.
    const uint32_t bits = static_cast<uint32_t>(Next() >> 40);
    return static_cast<float>(bits) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

std::string Random::NewGuid() {
    static std::mutex mutex;
    static std::mt19937_64 own{SystemSeed()};
    uint64_t hi, lo;
    {
        // Threads share this generator, so both draws happen under the lock; the text is built
        // from locals.
        std::lock_guard lock(mutex);
        hi = own();
        lo = own();
    }
    hi = (hi & ~0xF000ull) | 0x4000ull;                         // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    // Writes the low nibbles of v, highest first; bits above them are masked off.
    auto put = [&](uint64_t v, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i) out += kHex[(v >> (i * 4)) & 0xF];
    };
    put(hi >> 32, 8);
    out += '-';
    put(hi >> 16, 4);
    out += '-';
    put(hi, 4);
    out += '-';
    put(lo >> 48, 4);
    out += '-';
    put(lo, 12);
    return out;
}

}  // namespace engine
