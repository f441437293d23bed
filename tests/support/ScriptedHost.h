#pragma once
// A host activity for tests: records every call, serves static text fields, answers calls with
// messages (a rewarded video answered "Reward" or "fail") and sends messages when told, as the
// phone's activity would. Messages reach the game at the start of the next frame. Without a
// reply set, a call is never answered (a host that forgets to).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Host.h"

namespace testsupport {

// The object the host addresses its advert messages to (the game's advert manager).
inline constexpr const char* kAdManagerObject = "AdManager";

class ScriptedHost final : public engine::HostActivity {
public:
    struct Call {
        std::string method;
        std::optional<std::string> arg;
    };

    // Makes a new scripted host the engine's host. The engine owns it until the next Install or
    // engine shutdown.
    static ScriptedHost& Install();

    const char* name() const override { return "scripted"; }
    bool Invoke(std::string_view method, const std::optional<std::string>& arg) override;
    std::optional<std::string> ReadStaticText(std::string_view field) override;
    bool phoneBuild() const override { return phoneBuild_; }

    void SetPhoneBuild(bool on) { phoneBuild_ = on; }
    void SetStaticText(std::string field, std::string value) { fields_[std::move(field)] = std::move(value); }
    // Calls of this method throw, like a host whose method fails.
    void FailCallsTo(std::string method) { failing_.push_back(std::move(method)); }
    // Every later call of method is answered with objectName.replyMethod(replyArg).
    void ReplyTo(std::string method, std::string objectName, std::string replyMethod,
                 std::optional<std::string> replyArg = std::nullopt);
    // Rewarded videos ("ADShowReward") answered to objectName with ReceiveRewardFromAndroid(answer):
    // "Reward" for a watched video, anything else (such as "fail") for one that was not.
    void AnswerRewardedVideos(std::string objectName, std::string answer);
    void AnswerRewardedVideos(std::string answer) {
        AnswerRewardedVideos(kAdManagerObject, std::move(answer));
    }
    // Later calls of method get no answer again.
    void StopAnswering(std::string_view method);
    // The host starts serving adverts: SetAdTagToTrue() sent to objectName.
    void SendAdTagToTrue(std::string_view objectName = kAdManagerObject);
    void Send(std::string_view objectName, std::string_view method,
              std::optional<std::string> arg = std::nullopt);

    const std::vector<Call>& calls() const { return calls_; }
    int CallCount(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }

private:
    struct Reply {
        std::string object, method;
        std::optional<std::string> arg;
    };
    std::vector<Call> calls_;
    std::map<std::string, std::string, std::less<>> fields_;
    std::map<std::string, Reply, std::less<>> replies_;
    std::vector<std::string> failing_;
    bool phoneBuild_ = false;
};

}  // namespace testsupport
