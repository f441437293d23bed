#pragma once
// In-place shuffle on the game's seedable random numbers (spawn point order).
#include <span>
#include <utility>

#include "engine/core/Random.h"

namespace ZombieMath {

template <class T>
class Algorithem {
public:
    Algorithem() = delete;

    // Every position i swaps with one drawn uniformly from i to the last.
    static void RandomSort(std::span<T> array) {
        const int n = static_cast<int>(array.size());
        for (int i = 0; i < n; ++i) {
            const int j = engine::Random::Range(i, n);
            std::swap(array[static_cast<size_t>(i)], array[static_cast<size_t>(j)]);
        }
    }
};

}  // namespace ZombieMath
