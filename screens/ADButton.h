#pragma once
// A button that unlocks itself for good after one rewarded video: it hides once the stored flag
// under its key is 1, and while the host serves no adverts.
//
// A Guid key is new with every button, so its unlock lasts only for this button: it is kept here
// and never written to the stored settings (a new key there on every unlock would never be read
// again).
#include <string>

#include "engine/core/Component.h"

namespace Rotmarch {

enum class AdKeyType { Guid = 0, ParentName = 1, Input = 2 };
ENGINE_ENUM(AdKeyType, {"Guid", AdKeyType::Guid}, {"ParentName", AdKeyType::ParentName},
            {"Input", AdKeyType::Input})

class ADButton : public engine::Component {
    ENGINE_COMPONENT(ADButton)
public:
    static void Describe(engine::Describer& d);

    static constexpr const char* kDialogText = "观看视频解锁";

    std::string key;
    AdKeyType adKeyType = AdKeyType::Guid;

    void UnlockRewardAD();
    bool unlocked() const;

    void Awake() override;
    void Update() override;

private:
    bool unlockedHere_ = false;  // a Guid key's unlock
};

}  // namespace Rotmarch
