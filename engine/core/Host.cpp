/*
 * Carries text calls from the game to one installed activity, and named messages from the activity
 * back to game objects. Outgoing calls run at once on the caller's thread and turn a thrown error
 * or a refusal into a warning and a plain failure result. Incoming messages wait in a locked queue
 * until DeliverMessages takes the whole batch and looks up each target. Both directions share one
 * State.
 */
#include "engine/core/Host.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Value.h"

namespace engine {
namespace {

struct Message {
    std::string object;
    std::string method;
    std::optional<std::string> arg;
};

// queueMutex guards queue alone; activity is read and replaced without a lock.
struct State {
    std::unique_ptr<HostActivity> activity = std::make_unique<DesktopHost>();
    std::mutex queueMutex;
    std::vector<Message> queue;
};

State& S() {
    static State s;
    return s;
}

std::string Describe(std::string_view method, const std::optional<std::string>& arg) {
    return arg ? Str(method, "(\"", *arg, "\")") : Str(method, "()");
}

}  // namespace

bool DesktopHost::Invoke(std::string_view method, const std::optional<std::string>& arg) {
    Debug::Log(Str("Host (desktop): ", Describe(method, arg)));
    // The answer is only queued here, so the game gets it from a later DeliverMessages and not
    // inside its own call.
    if (method == "ADShowReward" && !rewardAnswerTo_.empty())
        Host::SendMessage(rewardAnswerTo_, "ReceiveRewardFromAndroid", std::string("fail"));
    return true;
}

std::optional<std::string> DesktopHost::ReadStaticText(std::string_view field) {
    if (field == "platformName") return channel_;
    return std::nullopt;
}

void Host::Install(std::unique_ptr<HostActivity> activity) {
    // Null puts the desktop host back, so activity() can dereference without a check. The old
    // activity is destroyed here, which ends references taken from activity().
    S().activity = activity ? std::move(activity) : std::make_unique<DesktopHost>();
}

HostActivity& Host::activity() {
    return *S().activity;
}

bool Host::CallImpl(std::string_view method, const std::optional<std::string>& arg) {
    HostActivity& a = activity();
    try {
        if (a.Invoke(method, arg)) return true;
        Debug::LogWarning(
            Str("Host call ", Describe(method, arg), ": the ", a.name(), " host has no such method"));
    } catch (const std::exception& e) {
        Debug::LogWarning(Str("Host call ", Describe(method, arg), " failed: ", e.what()));
    } catch (...) {
        Debug::LogWarning(Str("Host call ", Describe(method, arg), " failed"));
    }
    return false;
}

bool Host::Call(std::string_view method) {
    return CallImpl(method, std::nullopt);
}
bool Host::Call(std::string_view method, std::string_view arg) {
    return CallImpl(method, std::string(arg));
}

std::optional<std::string> Host::GetStaticText(std::string_view field) {
    HostActivity& a = activity();
    try {
        if (auto v = a.ReadStaticText(field)) return v;
        Debug::LogWarning(Str("Host field '", field, "': the ", a.name(), " host has no such field"));
    } catch (const std::exception& e) {
        Debug::LogWarning(Str("Host field '", field, "' could not be read: ", e.what()));
    } catch (...) {
        Debug::LogWarning(Str("Host field '", field, "' could not be read"));
    }
    return std::nullopt;
}

void Host::SendMessage(std::string_view objectName, std::string_view method, std::optional<std::string> arg) {
    auto& s = S();
    std::lock_guard lock(s.queueMutex);
    s.queue.push_back({std::string(objectName), std::string(method), std::move(arg)});
}

void Host::DeliverMessages() {
    auto& s = S();
    std::vector<Message> batch;
    {
        std::lock_guard lock(s.queueMutex);
        if (s.queue.empty()) return;
        // Swapping under the lock and delivering after it lets a handler, or another thread, call
        // SendMessage without deadlock or disturbing the loop.
        batch.swap(s.queue);
    }
    for (const Message& m : batch) {
        // Looked up per message, since an earlier handler in the batch may have changed which
        // objects exist.
        GameObject* target = GameObject::Find(m.object);
        if (!target) {
            Debug::LogWarning(
                Str("Host message ", Describe(m.method, m.arg), ": no active object '", m.object, "'"));
            continue;
        }
        const Value arg = m.arg ? Value(*m.arg) : Value();
        if (!target->SendMessage(m.method, arg))
            Debug::LogWarning(Str("Host message ", Describe(m.method, m.arg), ": object '", m.object,
                                  "' has no method of that name"));
    }
}

size_t Host::pendingMessages() {
    auto& s = S();
    std::lock_guard lock(s.queueMutex);
    return s.queue.size();
}

void Host::Reset() {
    auto& s = S();
    s.activity = std::make_unique<DesktopHost>();
    // Taken only after the old activity is gone: its destructor may still send a message, which
    // would deadlock under the lock, and the clear then drops it.
    std::lock_guard lock(s.queueMutex);
    s.queue.clear();
}

}  // namespace engine
