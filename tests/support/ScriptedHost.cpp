/*
 * Plays the engine's host in tests: it records each call and answers from tables the test fills in
 * beforehand. Invoke logs the call, then throws if the method is listed as failing, and otherwise
 * sends the scripted reply, if there is one, before it returns. Send passes a message to an object
 * without any call coming first.
 */
#include "tests/support/ScriptedHost.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace testsupport {

ScriptedHost& ScriptedHost::Install() {
    auto host = std::make_unique<ScriptedHost>();
    // Taken before the move, since host is null afterwards; the object itself stays put, and the
    // engine now owns it.
    ScriptedHost& ref = *host;
    engine::Host::Install(std::move(host));
    return ref;
}

bool ScriptedHost::Invoke(std::string_view method, const std::optional<std::string>& arg) {
    // Recorded before the failure check, so CallCount includes calls that threw.
    calls_.push_back({std::string(method), arg});
    if (std::find(failing_.begin(), failing_.end(), method) != failing_.end())
        throw std::runtime_error("scripted failure of " + std::string(method));
    if (auto it = replies_.find(method); it != replies_.end())
        engine::Host::SendMessage(it->second.object, it->second.method, it->second.arg);
    return true;
}

std::optional<std::string> ScriptedHost::ReadStaticText(std::string_view field) {
    auto it = fields_.find(field);
    // An unset field gives nullopt, which differs from a field set to empty text.
    if (it == fields_.end()) return std::nullopt;
    return it->second;
}

void ScriptedHost::ReplyTo(std::string method, std::string objectName, std::string replyMethod,
                           std::optional<std::string> replyArg) {
    // One reply per method: a second ReplyTo for the same method replaces the first.
    replies_[std::move(method)] = Reply{std::move(objectName), std::move(replyMethod), std::move(replyArg)};
}

void ScriptedHost::AnswerRewardedVideos(std::string objectName, std::string answer) {
    ReplyTo("ADShowReward", std::move(objectName), "ReceiveRewardFromAndroid", std::move(answer));
}

void ScriptedHost::StopAnswering(std::string_view method) {
    if (auto it = replies_.find(method); it != replies_.end()) replies_.erase(it);
}

void ScriptedHost::SendAdTagToTrue(std::string_view objectName) {
    Send(objectName, "SetAdTagToTrue");
}

void ScriptedHost::Send(std::string_view objectName, std::string_view method,
                        std::optional<std::string> arg) {
    engine::Host::SendMessage(objectName, method, std::move(arg));
}

int ScriptedHost::CallCount(std::string_view method) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.method == method; }));
}

}  // namespace testsupport
