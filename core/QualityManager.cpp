/*
 * Turns the device's memory or screen width into a quality level once at start-up and publishes
 * the low-quality flag as a static that other code can read without an instance. Awake settles
 * which instance survives, and Start then applies the settings.
 */
#include "core/QualityManager.h"

#include "engine/core/Device.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(QualityManager)

void QualityManager::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("crystalMat", &QualityManager::crystalMat);
    d.Field("redCrystalMat", &QualityManager::redCrystalMat);
    d.Field("riverMat", &QualityManager::riverMat);
    d.Field("OpenReleaseLog", &QualityManager::OpenReleaseLog);
    d.Field("mustCloseLog", &QualityManager::mustCloseLog);
    d.Method("TestLow", &QualityManager::TestLow);
}

int QualityManager::ChooseLevel(int memoryMB, int screenWidth, bool& low) {
    if (memoryMB >= 1200) {
        low = false;
        return 3;
    }
    // The limits are tested from the top down: 1200 gives level 3, 1199 gives 2 and low, 599 gives
    // 0 and low.
    if (memoryMB >= 600) {
        low = true;
        return 2;
    }
    if (memoryMB >= 0) {
        low = true;
        return 0;
    }
    // Reached only with negative memory. A width of 499 gives level 0 and low, 1000 gives 2 and
    // 1001 gives 3; here level 2 does not count as low.
    if (screenWidth < 500) {
        low = true;
        return 0;
    }
    low = false;
    return screenWidth <= 1000 ? 2 : 3;
}

void QualityManager::Awake() {
    // The menu scene brings one each time it loads; the first one stays for the process.
    for (QualityManager* other : engine::FindObjectsOfType<QualityManager>())
        if (other != this) {
            engine::Destroy(gameObject());
            return;
        }
    engine::DontDestroyOnLoad(gameObject());
}

void QualityManager::Start() {
    engine::DontDestroyOnLoad(gameObject());
    engine::Device::SetNeverSleep(true);
    bool low = false;
    const int level = ChooseLevel(engine::Device::systemMemorySize(), engine::Device::screenWidth(), low);
    isLow = low;
    engine::Device::SetQualityLevel(level);
}

}  // namespace Rotmarch
