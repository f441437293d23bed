/*
 * Runs coroutines across frames. Start steps a routine to its first wait and puts it in the shared
 * table only if it is still waiting; ResumeDue then asks Due about the entries and lets Step
 * resume the innermost coroutine. Awaiters and scheduler talk through the promise: an
 * await_suspend records the wait there and Due reads it. Stopping only sets a flag, and the sweep
 * at the end of ResumeDue drops flagged entries.
 */
#include "engine/core/Routine.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

namespace engine {

namespace detail {
// One started routine with the frames of its nested children. The table holds it by shared pointer
// and handles hold it weakly, so a handle does not keep a finished routine alive.
struct RoutineEntry {
    Component* owner = nullptr;
    // Outlives the owner, so it has to be read before `owner` is dereferenced.
    std::shared_ptr<bool> ownerLife;
    std::vector<Routine::Handle> stack;  // outermost first; the last one is waiting
    long suspendFrame = 0;
    bool stopped = false;
    bool running = false;
    std::string label;

    // Frames are freed once: Release emptied the Routine object in the awaiting coroutine, so
    // destroying a parent does not destroy its child again.
    ~RoutineEntry() {
        for (auto h : stack)
            if (h) h.destroy();
    }
};
}  // namespace detail

namespace {
using detail::RoutineEntry;
using detail::WaitKind;

std::vector<std::shared_ptr<RoutineEntry>>& table() {
    static std::vector<std::shared_ptr<RoutineEntry>> t;
    return t;
}

void SetWait(Routine::Handle h, WaitKind kind, double until) {
    auto& p = h.promise();
    p.wait = kind;
    p.until = until;
}

std::string OwnerLabel(const RoutineEntry& e) {
    if (!e.owner || !*e.ownerLife) return "routine";
    return Str("routine of ", e.owner->TypeName(), " on '", e.owner->name(), "'");
}

// Resumes the innermost routine and unwinds finished children into their parents.
// Returns false when the whole routine has ended.
bool Step(RoutineEntry& e) {
    e.running = true;
    while (!e.stack.empty() && !e.stopped) {
        Routine::Handle h = e.stack.back();
        h.promise().wait = WaitKind::None;
        h.resume();
        // Checked before done(), because a failed child leaves its error in a parent that is
        // suspended but not finished.
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& ex) {
                Debug::LogError(Str("Exception in ", OwnerLabel(e), ": ", ex.what()));
            } catch (...) {
                Debug::LogError(Str("Exception in ", OwnerLabel(e), ": unknown"));
            }
            e.stopped = true;
            break;
        }
        if (!h.done()) {
            if (h.promise().wait == WaitKind::Child) {
                // The child already ran to its first wait inside await_suspend, and may itself
                // be waiting on a child of its own: stack the whole chain.
                Routine::Handle top = h;
                // If A awaits B and B at once awaits C, the stack grows from [A] to [A, B, C], and
                // C is the one resumed next.
                while (top.promise().wait == WaitKind::Child && top.promise().child) {
                    Routine::Handle child = top.promise().child;
                    top.promise().child = {};
                    e.stack.push_back(child);
                    top = child;
                }
            }
            break;  // the innermost routine waits on something
        }
        // Finished: pop and let the parent go on in the same frame.
        h.destroy();
        e.stack.pop_back();
    }
    e.running = false;
    e.suspendFrame = Time::frameCount();
    return !e.stack.empty() && !e.stopped;
}

bool Due(const RoutineEntry& e) {
    if (e.stack.empty()) return false;
    const auto& p = e.stack.back().promise();
    if (Time::frameCount() <= e.suspendFrame) return false;  // never in the frame it waited
    switch (p.wait) {
        // None is left when the coroutine suspended on an awaiter that records no wait; it goes on
        // in the next frame.
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameTime:
            return Time::timeAsDouble() >= p.until;
        case WaitKind::RealTime:
            return Time::realtimeSinceStartupAsDouble() >= p.until;
        case WaitKind::Until:
            return !p.predicate || p.predicate();  // may throw: the caller guards
        case WaitKind::Child:
            return true;
    }
    return true;
}
}  // namespace

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}
Routine::~Routine() {
    if (h_) h_.destroy();
}

// Returning false resumes the parent at once, so a child that ends without waiting costs no frame.
// True leaves the parent suspended, with either the waiting child or the child's error in its
// promise.
bool Routine::await_suspend(Handle parent) {
    Handle child = Release();
    if (!child) return false;
    child.resume();  // a child starts at once, like a routine started by StartRoutine
    // A failure anywhere down the chain surfaces as the parent's failure.
    if (std::exception_ptr err = child.promise().error) {
        if (Handle grandchild = child.promise().child) grandchild.destroy();
        child.destroy();
        parent.promise().error = err;
        return true;
    }
    if (child.done()) {
        child.destroy();
        return false;
    }
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = child;
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // Stored as an absolute time: 1.5 s asked for at game time 12 is over at the first check at
    // 13.5 or later.
    SetWait(h, WaitKind::GameTime, Time::timeAsDouble() + seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::RealTime, Time::realtimeSinceStartupAsDouble() + seconds);
}
void NextFrame::await_suspend(Routine::Handle h) const { SetWait(h, WaitKind::NextFrame, 0); }
void WaitUntil::await_suspend(Routine::Handle h) const {
    SetWait(h, WaitKind::Until, 0);
    // Due has only the promise to look at, so the condition is kept there.
    h.promise().predicate = predicate;
}

bool RoutineHandle::running() const {
    auto e = entry_.lock();
    return e && !e->stopped && !e->stack.empty();
}

// The entry joins the table after its first step, so a routine that ends or fails before any wait
// yields an empty handle. Without an owner it gets a life flag of its own that stays true.
RoutineHandle Routines::Start(Component* owner, Routine routine, std::string label) {
    if (!routine.valid()) return {};
    auto e = std::make_shared<RoutineEntry>();
    e->owner = owner;
    e->ownerLife = owner ? owner->lifeToken() : std::make_shared<bool>(true);
    e->label = std::move(label);
    e->stack.push_back(routine.Release());
    if (!Step(*e)) return {};
    table().push_back(e);
    return RoutineHandle(e);
}

void Routines::Stop(const RoutineHandle& h) {
    // Only flagged, since a routine may be stopping itself and a running frame must not be
    // destroyed.
    if (auto e = h.lock()) e->stopped = true;
}

void Routines::StopAll(Component* owner) {
    for (auto& e : table())
        if (e->owner == owner) e->stopped = true;
}

void Routines::ResumeDue() {
    auto& t = table();
    const size_t n = t.size();  // routines started during this step wait for the next frame
    // The second bound covers a resumed routine that clears the table.
    for (size_t i = 0; i < n && i < t.size(); ++i) {
        // Copied, because a resumed routine may start another and reallocate the table while this
        // entry runs.
        std::shared_ptr<RoutineEntry> e = t[i];
        if (e->stopped || !*e->ownerLife) {
            e->stopped = true;
            continue;
        }
        bool due = false;
        try {
            due = Due(*e);
        } catch (const std::exception& ex) {
            Debug::LogError(Str("Exception in the wait condition of ", OwnerLabel(*e), ": ", ex.what()));
            // Ends the routine; otherwise the failing condition would be tried and logged again
            // every frame.
            e->stopped = true;
        } catch (...) {
            Debug::LogError(Str("Exception in the wait condition of ", OwnerLabel(*e)));
            e->stopped = true;
        }
        if (due) Step(*e);
    }
    // Removal waits until the loop is over so that the indices stay valid; dropping the last
    // reference destroys the frames.
    t.erase(std::remove_if(t.begin(), t.end(),
                           [](const auto& e) { return e->stopped || e->stack.empty() || !*e->ownerLife; }),
            t.end());
}

void Routines::StopLabelled(const Component* owner, const std::string& label) {
    for (auto& e : table())
        if (e->owner == owner && (label.empty() ? StartsWith(e->label, "invoke:") : e->label == label))
            e->stopped = true;
}

bool Routines::HasLabelled(const Component* owner, const std::string& label) {
    for (auto& e : table())
        if (e->owner == owner && e->label == label && !e->stopped && !e->stack.empty() && *e->ownerLife)
            return true;
    return false;
}

int Routines::Count() {
    int n = 0;
    for (auto& e : table()) n += !e->stopped && !e->stack.empty() && *e->ownerLife;
    return n;
}

void Routines::Clear() { table().clear(); }

}  // namespace engine
