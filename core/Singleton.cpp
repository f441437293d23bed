/*
 * Keeps reset callbacks and runs them in registration order.
 */
#include "core/Singleton.h"

#include <vector>

namespace Rotmarch {
namespace {
std::vector<std::function<void()>>& Resets() {
    // Built on first use, so static initializers can already register.
    static std::vector<std::function<void()>> resets;
    return resets;
}
}  // namespace

void SingletonRegistry::Register(std::function<void()> reset) {
    Resets().push_back(std::move(reset));
}

void SingletonRegistry::ResetAll() {
    // Callbacks stay listed, since each Singleton state registers only once.
    for (auto& reset : Resets()) reset();
}

}  // namespace Rotmarch
