#pragma once
// The bridge to the activity that hosts the game on a phone (adverts, store channel, ...).
//
// Game to host: Host::Call runs a method of the activity by name with zero or one text argument;
// Host::GetStaticText reads one of its static text fields. Both swallow every failure (no host, no
// such method, an error inside it) after one log line, as the game expects.
//
// Host to game: the activity sends messages (object name, method, optional text argument) from
// any thread. They are queued and delivered on the main thread at the start of the next frame to
// the registered method of that name on the active object found by GameObject::Find.
//
// The installed activity is the desktop stand-in unless a program or test installs another; the
// engine puts the stand-in back, and drops undelivered messages, when it shuts down.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One host activity. Implementations may throw from these; Host catches and logs.
class HostActivity {
public:
    virtual ~HostActivity() = default;
    virtual const char* name() const = 0;
    // False when the activity has no such method.
    virtual bool Invoke(std::string_view method, const std::optional<std::string>& arg) = 0;
    // Empty when the activity has no such field.
    virtual std::optional<std::string> ReadStaticText(std::string_view field) = 0;
    // A shipped phone build: the game may silence its log there (never on a desktop or in tests).
    virtual bool phoneBuild() const { return false; }
};

// The desktop program's activity: logs every call, serves "platformName" from the channel given
// (--channel; empty when none was given), and acts as a phone without an advert service: it never
// says that it serves adverts, and a rewarded video asked for anyway ("ADShowReward") is answered
// "fail" to the object rewardAnswerTo (ReceiveRewardFromAndroid), so the game never waits for it.
// With no object named, it sends no messages at all.
class DesktopHost final : public HostActivity {
public:
    explicit DesktopHost(std::string channel = {}, std::string rewardAnswerTo = {})
        : channel_(std::move(channel)), rewardAnswerTo_(std::move(rewardAnswerTo)) {}
    const char* name() const override { return "desktop"; }
    bool Invoke(std::string_view method, const std::optional<std::string>& arg) override;
    std::optional<std::string> ReadStaticText(std::string_view field) override;

private:
    std::string channel_;
    std::string rewardAnswerTo_;
};

class Host {
public:
    static void Install(std::unique_ptr<HostActivity> activity);
    static HostActivity& activity();

    // False when the call did not reach a method (already logged).
    static bool Call(std::string_view method);
    static bool Call(std::string_view method, std::string_view arg);
    // Empty when the field cannot be read (already logged).
    static std::optional<std::string> GetStaticText(std::string_view field);

    // From the activity, any thread: queue a message for the object's method.
    static void SendMessage(std::string_view objectName, std::string_view method,
                            std::optional<std::string> arg = std::nullopt);
    // Frame loop: delivers the messages queued before this call (one sent while delivering waits
    // for the next frame). A missing object or method gets a warning line.
    static void DeliverMessages();
    static size_t pendingMessages();

    // Engine shutdown: back to the desktop stand-in, queue emptied.
    static void Reset();

private:
    static bool CallImpl(std::string_view method, const std::optional<std::string>& arg);
};

}  // namespace engine
