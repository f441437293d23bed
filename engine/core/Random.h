#pragma once
// The game's random numbers: one seedable generator, seeded from the system at start-up; tests seed
// it to make draws repeatable.
#include <cstdint>
#include <string>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // A fresh seed from the system (done at every engine start).
    static void Randomize();

    // An integer in [minInclusive, maxExclusive); an empty range gives minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    // A float in [0, 1], both ends included.
    static float value();

    // A random version-4 GUID text ("8c5d1f0e-3b2a-4c7d-9e8f-0a1b2c3d4e5f"). Drawn from a generator
    // of its own, so seeding for a test never makes two runs produce the same GUID.
    static std::string NewGuid();

private:
    static uint64_t Next();
};

}  // namespace engine
