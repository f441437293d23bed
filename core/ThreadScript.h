#pragma once
// Worker-thread test: a worker that, every 3 s, writes random values into the shared vector p under
// the lock o while the component overwrites p every frame under the same lock. The worker stops
// through a flag and is joined (StopThread, and when the component is disabled or destroyed);
// it is never aborted.
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Rotmarch {

class ThreadScript : public engine::Component {
    ENGINE_COMPONENT(ThreadScript)
public:
    static void Describe(engine::Describer& d);

    static constexpr int kPauseMs = 3000;
    static constexpr int kInnerPauseMs = 100;

    static inline engine::vec3 p{0, 0, 0};
    static inline float lastTime = 0;  // not used
    static inline std::mutex o;

    // The shared vector, read under the lock.
    static engine::vec3 Shared();

    ThreadScript() = default;
    // Never leaves a worker running on a freed component (a teardown that skips OnDestroy).
    ~ThreadScript() override;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Asks the worker to stop, wakes it from its pause and waits for it to end.
    void StopThread();
    bool running() const { return t.joinable(); }

private:
    void Work(uint64_t seed);
    // Sleeps up to ms; false when asked to stop meanwhile.
    bool Pause(int ms);

    std::thread t;
    std::atomic<bool> stop_{false};
    std::mutex wakeLock_;
    std::condition_variable wake_;
};

}  // namespace Rotmarch
