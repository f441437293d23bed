/*
 * Runs a worker thread that fills the shared vector in two steps while the component's Update
 * overwrites it. Start launches Work, Pause serves as both its delay and its stop check, and
 * StopThread ends it from OnDisable, OnDestroy or the destructor.
 */
#include "core/ThreadScript.h"

#include <chrono>
#include <random>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Random.h"
#include "engine/core/Str.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(ThreadScript)

void ThreadScript::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
}

engine::vec3 ThreadScript::Shared() {
    std::lock_guard<std::mutex> guard(o);
    return p;
}

void ThreadScript::Start() {
    // Assigning over a joinable std::thread would end the program.
    if (t.joinable()) return;
    stop_ = false;
    // The game's generator is not shared with another thread: the worker draws from its own.
    const uint64_t seed = static_cast<uint64_t>(engine::Random::Range(0, 1 << 30));
    t = std::thread([this, seed] { Work(seed); });
}

bool ThreadScript::Pause(int ms) {
    std::unique_lock<std::mutex> lock(wakeLock_);
    return !wake_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stop_.load(); });
}

void ThreadScript::Work(uint64_t seed) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<float> value(0.f, 10.f);
    while (Pause(kPauseMs)) {
        engine::vec3 copy;
        {
            std::lock_guard<std::mutex> guard(o);
            p.x = value(rng);
            p.y = value(rng);
            // The lock stays held through this pause, so Update cannot write between the first two
            // components and the third.
            if (!Pause(kInnerPauseMs)) return;
            p.z = value(rng);
            copy = p;
        }
        engine::Debug::Log(engine::Str("(", copy.x, ", ", copy.y, ", ", copy.z, ")"));
    }
}

void ThreadScript::Update() {
    std::lock_guard<std::mutex> guard(o);
    p = engine::vec3(800, 800, 800);
}

void ThreadScript::StopThread() {
    {
        // Set under wakeLock_ so the flag cannot change between Pause's check and its wait, which
        // would lose the wake-up.
        std::lock_guard<std::mutex> lock(wakeLock_);
        stop_ = true;
    }
    wake_.notify_all();
    if (t.joinable()) t.join();
}

void ThreadScript::OnDisable() {
    StopThread();
}

void ThreadScript::OnDestroy() {
    StopThread();
}

ThreadScript::~ThreadScript() {
    StopThread();
}

}  // namespace Rotmarch
