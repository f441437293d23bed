#pragma once
// The low-level bridge to the host activity's advert methods: one operation per host method. Each
// writes its line to the engine log first (all but ADShowQuit), then calls the host; a call that
// fails (no host, no such method) is logged by the bridge and otherwise ignored.
#include <string_view>

namespace Rotmarch {

class AdvertisingSystem {
public:
    AdvertisingSystem() = delete;

    static void ADShowKaiPing();  // splash advert
    static void ADShowBanner();
    static void ADShowReward(std::string_view award);  // rewarded video
    static void ADShowNative();
    static void ADShowNative_IntervalTime();
    static void ADShowNative_IntervalNumber();
    static void ADShowChaPing();  // interstitial
    static void ADShowQuit();
    static void ADShowMoreExciting();
    static void ADShowMobileType();
    static void YinSiZhengCe();  // privacy policy
};

}  // namespace Rotmarch
