/*
 * Runs a reel from data check to reward. Awake validates the data once; DoStart chooses a stop
 * cell and starts StopRoutine. While Update scrolls the cells and reorders allRewards, StopRoutine
 * watches list position 2 for the chosen name, halts the reel and hands the cell's info to
 * ResultRoutine, which unlocks the buttons and grants the reward. The steps share isStart,
 * moveSpeed, stopName_ and the order of allRewards.
 */
#include "core/LotteryItem.h"

#include <algorithm>

#include "battle/Weapon.h"
#include "core/DailyTaskMgr.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/LotteryItemInfo.h"
#include "core/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Str.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(LotteryItem)

void LotteryItem::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("allRewards", &LotteryItem::allRewards);
    d.Field("probability", &LotteryItem::probability);
    d.Field("index", &LotteryItem::index);
    d.Field("spin", &LotteryItem::spin);
    d.Field("Stop", &LotteryItem::Stop);
    d.Field("reward", &LotteryItem::reward);
    d.Field("targetSpeed", &LotteryItem::targetSpeed);
}

namespace {
// Cells are identified by object name, not by list position, because Update keeps changing the
// order; cell 10 is "Item10".
std::string CellName(int cell) {
    return "Item" + std::to_string(cell);
}
}  // namespace

int LotteryItem::CellForDraw(int r) const {
    // With odds {10, 10, 40, 99}, draws 0 to 10 select cell 0, 11 to 40 cell 2 and 41 to 99 cell
    // 3. Cell 1 is never selected, since an entry equal to the one before it adds no draws.
    for (size_t i = 0; i < probability.size(); ++i)
        if (probability[i] >= r) return static_cast<int>(i);
    return -1;
}

bool LotteryItem::CarriesCell(int cell) const {
    const std::string name = CellName(cell);
    return std::any_of(allRewards.begin(), allRewards.end(),
                       [&](const auto& c) { return c && c->gameObject()->name() == name; });
}

bool LotteryItem::Validate(std::string* why) const {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    // Checked before the gunPos loop below, which uses index as a column.
    if (index < 0 || index > 2) return fail(engine::Str("slot index ", index, " is not 0, 1 or 2"));
    // The reel stops on list position 2, so a shorter list could never show a result.
    if (allRewards.size() < 3) return fail(engine::Str("needs at least 3 cells, has ", allRewards.size()));
    for (size_t k = 0; k < allRewards.size(); ++k) {
        const auto& cell = allRewards[k];
        if (!cell) return fail(engine::Str("cell ", k, " of allRewards is missing"));
        if (!cell->gameObject()->GetComponent<LotteryItemInfo>())
            return fail("cell \"" + cell->gameObject()->name() + "\" has no LotteryItemInfo");
    }
    // The empty test comes first because back() needs an element. With a last entry of 99 or more,
    // CellForDraw cannot return -1 for the draws tested next.
    if (probability.empty() || probability.back() < 99)
        return fail(engine::Str(
            "the odds table must end at 99 or more so every draw 0..99 selects a cell (last entry ",
            probability.empty() ? std::string("missing") : std::to_string(probability.back()), ")"));
    // Tries each draw instead of each table entry, so a cell number that no draw can select needs
    // no matching object.
    for (int r = 0; r < 100; ++r) {
        const int cell = CellForDraw(r);
        if (!CarriesCell(cell))
            return fail(engine::Str("a draw of ", r, " stops on cell ", cell, " but no cell is named \"",
                                    CellName(cell), "\""));
    }
    // Both rows are checked for this reel's column: slot 1 needs cells 2 and 10, slot 2 needs 10
    // and 9.
    for (const auto& row : gunPos)
        if (!CarriesCell(row[index]))
            return fail(engine::Str("the fixed spin of slot ", index, " stops on cell ", row[index],
                                    " but no cell is named \"", CellName(row[index]), "\""));
    return true;
}

void LotteryItem::Awake() {
    // The check runs once per component; a repeated call keeps the first verdict and does not log
    // again.
    if (checked_) return;
    checked_ = true;
    std::string why;
    usable_ = Validate(&why);
    if (!usable_)
        engine::Debug::LogError("[LotteryItem] reel \"" + gameObject()->name() + "\" rejected: " + why);
}

void LotteryItem::DoStart(int times, int slot) {
    if (!usable_) {
        engine::Debug::LogError("[LotteryItem] reel \"" + gameObject()->name() +
                                "\" was rejected at load; it does not spin");
        return;
    }
    if (isStart) return;  // the slot's buttons are locked while it spins
    // The clamp protects only the table lookup. The button callback below still gets slot as
    // passed, while ResultRoutine unlocks with index, so callers must pass the reel's own slot.
    const int column = std::clamp(slot, 0, 2);
    if (times == 80) {
        stopIndex = gunPos[1][column];
    } else if (times == 40) {
        stopIndex = gunPos[0][column];
    } else {
        const int r = engine::Random::Range(0, 100);
        const int cell = CellForDraw(r);
        // If no cell matches the draw, stopIndex keeps its earlier value, which the name check
        // below then tests.
        if (cell >= 0) {
            stopIndex = cell;
            engine::Debug::Log(engine::Str("stopIndex = ", stopIndex));
        }
    }
    // Must precede every side effect below: without a matching cell StopRoutine would wait
    // forever, with the sound playing and the buttons locked.
    if (!CarriesCell(stopIndex)) {
        // Only a slot argument other than the reel's own can get here (the check at wake-up covers the rest).
        engine::Debug::LogError(engine::Str("[LotteryItem] reel \"", gameObject()->name(),
                                            "\" has no cell \"", CellName(stopIndex),
                                            "\" to stop on; it does not spin"));
        return;
    }
    isStart = true;
    stopName_ = CellName(stopIndex);  // compared every frame until the stop
    // The handle is kept so that DropSpinSound can end the sound when the reel stops, is disabled
    // or is destroyed.
    if (SoundManager* sound = SoundManager::Instance()) spinAudio = sound->PlayEffect(spin, true);
    if (DailyTaskMgr* tasks = DailyTaskMgr::Instance()) tasks->AddDailyTaskNum(DailyTask::LOTTERY, 1, true);
    InvokeCallback(ui, slot, false);
    StartRoutine(StopRoutine());
}

float LotteryItem::CellHeight() const {
    return allRewards.empty() || !allRewards.front() ? 0.f : allRewards.front()->rect().height;
}

bool LotteryItem::CellAtStopPosition() const {
    return allRewards.size() > 2 && allRewards[2] && allRewards[2]->gameObject()->name() == stopName_;
}

void LotteryItem::Update() {
    if (!usable_ || allRewards.empty()) return;
    const float dt = engine::Time::deltaTime();
    // Eases towards targetSpeed by a share of the remaining gap: at 3000 and a 0.02 s frame the
    // share is 0.2, so the speed goes 0, 600, 1080.
    if (isStart) moveSpeed = engine::Mathf::Lerp(moveSpeed, targetSpeed, dt * 10.f);
    if (moveSpeed == 0.f || dt == 0.f) return;  // at rest (or game time stopped): nothing moves
    for (const auto& cell : allRewards) {
        const engine::vec2 p = cell->anchoredPosition();
        cell->SetAnchoredPosition({0.f, p.y + moveSpeed * dt});
    }
    engine::RectTransform* first = allRewards.front().get();
    if (first->anchoredPosition().y > kWrapHeight) {
        const float lastY = allRewards.back()->anchoredPosition().y;
        // lastY is read after this frame's move, so the spacing stays even: with cells 100 high
        // and the last at -300, the first goes to -400.
        first->SetAnchoredPosition({0.f, lastY - first->rect().height});
        // Keeps the list in top-to-bottom order, which the stop test at position 2 and the next
        // wrap both rely on.
        std::rotate(allRewards.begin(), allRewards.begin() + 1, allRewards.end());
    }
}

engine::Routine LotteryItem::StopRoutine() {
    co_await engine::WaitForSeconds(kMinSpinSeconds);
    engine::Debug::Log(engine::Str("stopIndex = ", stopIndex));
    while (!CellAtStopPosition()) co_await engine::NextFrame{};
    // Zero speed makes Update return early, so it does not move the cells against the settling
    // tweens below.
    moveSpeed = 0.f;
    isStart = false;
    DropSpinSound();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(Stop);
    // The loop above ended with the chosen cell at position 2, so this is the reward to grant.
    engine::Ref<LotteryItemInfo> info(allRewards[2]->gameObject()->GetComponent<LotteryItemInfo>());
    const float h = CellHeight();
    // Lines the cells up around the stop position: for a height of 100, positions 0 to 3 go to
    // 200, 100, 0 and -100, which puts the chosen cell at 0.
    for (size_t k = 0; k < allRewards.size(); ++k)
        engine::tween::MoveLocal(allRewards[k]->transform(), {0.f, (2.f - static_cast<float>(k)) * h, 0.f},
                                 kSettleSeconds)
            .SetEase(engine::Ease::OutBounce);
    StartRoutine(ResultRoutine(info));
}

engine::Routine LotteryItem::ResultRoutine(engine::Ref<LotteryItemInfo> info) {
    // This delay of 0.5 s is longer than the 0.4 s settling, so the result comes after the cells
    // have come to rest.
    co_await engine::WaitForSeconds(kResultDelay);
    InvokeCallback(ui, index, true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(reward);
    if (info) ShowResult(*info);
}

void LotteryItem::ShowResult(const LotteryItemInfo& info) {
    GameApp& app = GameApp::GetInstance();
    GameState& state = app.GetGameState();
    switch (info.type) {
        case LotteryType::CASH:
            state.Alert_cash(info.num);
            // The second value tells the tip page which currency was won: 0 for cash here, 1 for
            // diamonds below.
            if (UIMgr* screens = UIMgr::Instance()) screens->ShowUI(UIPage::UIShowTip, {info.num, 0});
            app.Save();
            break;
        case LotteryType::DIAMOND:
            state.Alert_diamond(info.num);
            if (UIMgr* screens = UIMgr::Instance()) screens->ShowUI(UIPage::UIShowTip, {info.num, 1});
            app.Save();
            break;
        case LotteryType::GUN:
            // An unknown gun name changes nothing and skips the save.
            if (auto weapon = state.GetWeaponByName(info.gunName)) {
                weapon->Exist = WeaponExistState::Owned;
                app.Save();
            }
            break;
    }
}

void LotteryItem::DropSpinSound() {
    spinAudio.Stop();
    // An empty handle replaces the old one, so later calls from OnDisable or OnDestroy no longer
    // refer to the finished spin's sound.
    spinAudio = EffectHandle();
}

void LotteryItem::OnDisable() {
    DropSpinSound();
}

void LotteryItem::OnDestroy() {
    DropSpinSound();
}

}  // namespace Rotmarch
