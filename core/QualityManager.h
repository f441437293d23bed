#pragma once
// Picks the engine's quality level from the device's memory (or, when that is not reported,
// from the screen width) and keeps the screen awake. One per process, kept across scene loads.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

namespace Rotmarch {

class QualityManager : public engine::Component {
    ENGINE_COMPONENT(QualityManager)
public:
    static void Describe(engine::Describer& d);

    // Low quality: the player's muzzle light is skipped.
    static inline bool isLow = false;

    std::shared_ptr<engine::Material> crystalMat, redCrystalMat, riverMat;
    bool OpenReleaseLog = false;
    bool mustCloseLog = false;

    // The quality level for a memory size in MB (negative: not reported) and a screen width in
    // pixels; low tells whether it counts as low quality.
    static int ChooseLevel(int memoryMB, int screenWidth, bool& low);

    void TestLow() { isLow = !isLow; }

    void Awake() override;
    void Start() override;
};

}  // namespace Rotmarch
