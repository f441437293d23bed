#pragma once
// Timed routines on C++20 coroutines.
//
//   engine::Routine Spawner::Run() {
//       co_await engine::WaitForSeconds(1.5f);   // game time: frozen while the time scale is 0
//       co_await engine::NextFrame{};
//       co_await engine::WaitUntil([this] { return ready; });
//       co_await OtherStep();                    // a nested routine runs to its end first
//   }
//   StartRoutine(Run());
//
// StartRoutine runs the routine at once up to its first wait. A wait of 0 s still resumes on the
// next frame. Routines resume after Update and stop when their owner is destroyed or its object
// deactivated. A member routine may use `this` freely: it never resumes after its owner is gone.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;

namespace detail {
enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, Child };
struct RoutineEntry;
}  // namespace detail

class Routine {
public:
    struct promise_type {
        detail::WaitKind wait = detail::WaitKind::None;
        double until = 0;
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(h_); }

    // co_await on a routine runs it as a child of the awaiting routine.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// A started routine; empty once it has finished or been stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineEntry> e) : entry_(std::move(e)) {}
    bool running() const;
    explicit operator bool() const { return running(); }
    std::shared_ptr<detail::RoutineEntry> lock() const { return entry_.lock(); }

private:
    std::weak_ptr<detail::RoutineEntry> entry_;
};

// The engine's routine table (driven by the frame loop).
class Routines {
public:
    static RoutineHandle Start(Component* owner, Routine routine, std::string label = {});
    static void Stop(const RoutineHandle& h);
    static void StopAll(Component* owner);
    // Invoke's routines carry a label "invoke:<method>"; an empty label stops every invoke.
    static void StopLabelled(const Component* owner, const std::string& label);
    static bool HasLabelled(const Component* owner, const std::string& label);
    static void ResumeDue();  // frame step 5
    static int Count();
    static void Clear();  // engine shutdown
};

}  // namespace engine
