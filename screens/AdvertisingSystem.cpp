/*
 * Turns each static function into one host call by method name and keeps no state, so the
 * functions can be called in any order.
 */
#include "screens/AdvertisingSystem.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Host.h"

namespace Rotmarch {
namespace {

void LogAndCall(std::string_view logText, std::string_view method) {
    engine::Debug::Log(logText);
    engine::Host::Call(method);
}

}  // namespace

void AdvertisingSystem::ADShowKaiPing() {
    LogAndCall("ADShowKaiPing", "ADShowKaiPing");
}
void AdvertisingSystem::ADShowBanner() {
    LogAndCall("ADShowBanner", "ADShowBanner");
}

// The award text travels as the call's argument. AdEmpty sends "Reward" here and pays only when
// exactly that text comes back to it.
void AdvertisingSystem::ADShowReward(std::string_view award) {
    // The view is copied into a string because a literal and a string_view cannot be joined with
    // +.
    engine::Debug::Log("ADShowReward:" + std::string(award));
    engine::Host::Call("ADShowReward", award);
}

void AdvertisingSystem::ADShowNative() {
    LogAndCall("ADShowNative", "ADShowNative");
}
void AdvertisingSystem::ADShowNative_IntervalTime() {
    LogAndCall("ADShowNative_IntervalTime", "ADShowNative_IntervalTime");
}
void AdvertisingSystem::ADShowNative_IntervalNumber() {
    LogAndCall("ADShowNative_IntervalNumber", "ADShowNative_IntervalNumber");
}
void AdvertisingSystem::ADShowChaPing() {
    LogAndCall("ADShowChaPing", "ADShowChaPing");
}
void AdvertisingSystem::ADShowQuit() {
    engine::Host::Call("ADShowQuit");
}
void AdvertisingSystem::ADShowMoreExciting() {
    // The log line and the host method differ here; the second string is the one the host is asked
    // for.
    LogAndCall("ADShowMoreExciting", "MoreExciting");
}
void AdvertisingSystem::ADShowMobileType() {
    LogAndCall("ADShowMobileType", "ADShowMobileType");
}
void AdvertisingSystem::YinSiZhengCe() {
    LogAndCall("YinSiZhengCe", "YinSiZhengCe");
}

}  // namespace Rotmarch
