#pragma once
// How the shop and the shortfall prompt ask for a rewarded video before a reward.
#include <functional>
#include <string>

#include "core/Delegates.h"

namespace Rotmarch {

// dialog: the confirmation text (empty: the video is asked for at once); reward runs once when the
// video was watched, and never when the player declined.
using RewardVideoRequest = std::function<void(const std::string& dialog, NoneParamDelegate reward)>;

// The game's request. This build has no advert manager yet: like a phone without an advert
// service, the reward is granted at once and no dialog shows.
void ShowRewardPanel(const std::string& dialog, NoneParamDelegate reward);

}  // namespace Rotmarch
