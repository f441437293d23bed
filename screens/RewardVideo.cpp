/*
 * Hands the reward to GameApp::DoVideo under UINone, with a null last argument.
 */
#include "screens/RewardVideo.h"

#include "core/GameApp.h"
#include "screens/UIPage.h"

namespace Rotmarch {

void ShowRewardPanel(const std::string& dialog, NoneParamDelegate reward) {
    (void)dialog;
    GameApp::GetInstance().DoVideo(static_cast<int>(UIPage::UINone), reward, nullptr);
}

}  // namespace Rotmarch
