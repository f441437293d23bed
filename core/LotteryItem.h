#pragma once
// One reel of the lottery screen. DoStart picks the stop cell (the lifetime 40th and 80th spins
// stop on fixed cells, other spins by the cumulative odds), scrolls the cells, and after at least
// 3 s of game time stops with the chosen cell at list position 2, then grants its reward.
//
// The reel's data is checked when it wakes: every cell a spin can stop on must exist and the odds
// must cover every draw. A reel that fails is rejected (one error line) and never spins, so its
// slot's buttons are never locked waiting for a cell that does not come.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EffectHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class RectTransform;
}  // namespace engine

namespace Rotmarch {

class LotteryItemInfo;

class LotteryItem : public engine::Component {
    ENGINE_COMPONENT(LotteryItem)
public:
    static void Describe(engine::Describer& d);

    // Stop cells of the fixed spins: row 0 for the 40th spin, row 1 for the 80th; column = slot.
    static constexpr std::array<std::array<int, 3>, 2> gunPos{{{10, 2, 10}, {2, 10, 9}}};
    // A cell scrolled above this height moves below the last one.
    static constexpr float kWrapHeight = 254.f;
    static constexpr float kMinSpinSeconds = 3.f;
    static constexpr float kSettleSeconds = 0.4f;
    static constexpr float kResultDelay = 0.5f;

    // --- set in the editor ---
    std::vector<engine::Ref<engine::RectTransform>> allRewards;  // the cells, top to bottom
    std::vector<int> probability;  // cumulative percentage per cell number, ascending
    int index = 0;                 // the reel's slot, 0..2
    std::shared_ptr<engine::AudioClip> spin, Stop, reward;
    // The owning lottery screen's SetBtnEnable(slot, enabled): locks the slot's buttons while the
    // reel spins. The screen installs it when it wakes; empty, the reel locks nothing.
    std::function<void(int slot, bool enabled)> ui;

    // --- state ---
    bool isStart = false;
    EffectHandle spinAudio;
    float targetSpeed = 3000.f;
    float moveSpeed = 0.f;
    int stopIndex = 0;

    // times: the lifetime spin count including this spin; slot: the reel's slot.
    void DoStart(int times, int slot);
    // Grants a cell's reward and saves.
    void ShowResult(const LotteryItemInfo& info);

    // The cell number a draw r (0..99) selects: the first i with probability[i] >= r, or -1.
    int CellForDraw(int r) const;
    // False when the data check at wake-up rejected the reel.
    bool isUsable() const { return usable_; }
    // Checks the data; false with the reason in *why.
    bool Validate(std::string* why) const;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine StopRoutine();
    engine::Routine ResultRoutine(engine::Ref<LotteryItemInfo> info);
    bool CarriesCell(int cell) const;
    bool CellAtStopPosition() const;
    float CellHeight() const;
    void DropSpinSound();

    std::string stopName_;
    bool usable_ = true;
    bool checked_ = false;
};

}  // namespace Rotmarch
