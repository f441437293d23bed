/*
 * Puts values handed in by its callers onto labels, sprites and a slider, and runs the tweens
 * around them. A wave goes through DoTipInAnimation, repeated DoCount calls and a final START
 * step, which calls DoStartSpawnEnemy on the controller given to SetSceneCtrl. HideCountTime later
 * reverses the panels that step brought in. Widget references are tested before use, so a template
 * lacking a label or tween loses only that part of the display.
 */
#include "screens/UIEndlessMode.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "enemies/EndlessModeCtrl.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIEndlessMode)

namespace {

// Looks up the list entry for a buff type. A value outside the list gives null instead of a bad
// read, so the lists may be shorter than the enum. The pointer aims into the list and must not
// outlive a change to it.
template <class T>
const T* At(const std::vector<T>& list, BuffType type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(list.size()) ? &list[i] : nullptr;
}

void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayEffect(clip);
}

// Applies one by-id tween operation to the list, skipping empty references. The id is passed on so
// that the operation can pick out the tweens meant.
void ForEach(const std::vector<engine::Ref<engine::TweenAnimation>>& list,
             void (engine::TweenAnimation::*op)(const std::string&), const std::string& id) {
    for (const auto& t : list)
        if (t) (t.get()->*op)(id);
}

}  // namespace

void UIEndlessMode::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("timeLabel", &UIEndlessMode::timeLabel);
    d.Field("countLabel", &UIEndlessMode::countLabel);
    d.Field("scoreLabel", &UIEndlessMode::scoreLabel);
    d.Field("desc", &UIEndlessMode::desc);
    d.Field("enemyNum", &UIEndlessMode::enemyNum);
    d.Field("timeAni", &UIEndlessMode::timeAni);
    d.Field("scoreAni", &UIEndlessMode::scoreAni);
    d.Field("enemyNumAnimation", &UIEndlessMode::enemyNumAnimation);
    d.Field("buffRoot", &UIEndlessMode::buffRoot);
    d.Field("buffIcon", &UIEndlessMode::buffIcon);
    d.Field("buffName", &UIEndlessMode::buffName);
    d.Field("buffSlider", &UIEndlessMode::buffSlider);
    d.Field("icons", &UIEndlessMode::icons);
    d.Field("names", &UIEndlessMode::names);
    d.Field("buffAudio", &UIEndlessMode::buffAudio);
    d.Field("countAudio", &UIEndlessMode::countAudio);
    d.Field("tipIn", &UIEndlessMode::tipIn);
    d.Field("tipOut", &UIEndlessMode::tipOut);
    d.Field("tipCount", &UIEndlessMode::tipCount);
    d.Field("tipBox", &UIEndlessMode::tipBox);
    d.Field("buffCome", &UIEndlessMode::buffCome);
    d.Field("countStartNum", &UIEndlessMode::countStartNum);
    d.Method("DoTipOutAnimation", &UIEndlessMode::DoTipOutAnimation);
    d.Method("DoCount", &UIEndlessMode::DoCount);
}

void UIEndlessMode::RefreshPage(const std::vector<int>& param) {
    (void)param;
}

void UIEndlessMode::OnKeyBackPressed() {}

void UIEndlessMode::SetSceneCtrl(EndlessModeCtrl* ctrl) {
    sceneCtrl_ = ctrl;
}

void UIEndlessMode::DoTipInAnimation(int waveIndex) {
    if (desc) desc->text = "尸潮 " + std::to_string(waveIndex) + " 开始";
    for (const auto& t : tipIn) {
        if (!t) continue;
        t->Rewind();
        t->RestartById("tipIn");
    }
}

void UIEndlessMode::DoTipOutAnimation() {
    ForEach(tipOut, &engine::TweenAnimation::RestartById, "tipOut");
}

void UIEndlessMode::DoCount() {
    // Zero means no count is running, so the first call loads countStartNum. With 3 the calls give
    // 3, 2, 1, 0, and the 0 is both START and the idle state from which the next wave counts
    // again.
    countNum = countNum != 0 ? countNum - 1 : countStartNum;
    engine::Text* label = countLabel.get();
    if (label) {
        // The previous START hid the label when its fade ended, so each step shows it again.
        label->gameObject()->SetActive(true);
        label->text = countNum != 0 ? std::to_string(countNum) : "START";
    }
    if (countNum != 0) {
        if (!countAudio.empty()) PlaySound(countAudio[0]);
        for (const auto& t : tipCount)
            if (t) t->Restart();
        return;
    }
    // START does not restart the tipCount tweens, so the label's scale is set to full size by
    // hand.
    if (label) label->transform()->SetLocalScale({1.f, 1.f, 1.f});
    for (engine::TweenAnimation* t : {timeAni.get(), scoreAni.get(), enemyNumAnimation.get()})
        if (t) t->Restart();
    if (EndlessModeCtrl* ctrl = sceneCtrl_.get()) ctrl->DoStartSpawnEnemy();
    if (label) {
        // The callback runs about a second and a half later, when the label may be gone. It
        // therefore holds a reference and tests it again instead of keeping the raw pointer.
        engine::Ref<engine::Text> keep(label);
        engine::tween::Fade(label, 0.f, 1.f)
            .SetDelay(0.5f)
            .SetEase(engine::Ease::OutQuint)
            .OnComplete([keep] {
                if (engine::Text* t = keep.get()) {
                    t->gameObject()->SetActive(false);
                    // The fade leaves the label transparent. Without restoring the colour, the
                    // next count's numbers would be invisible.
                    t->color = engine::Color::White();
                }
            });
    }
    if (countAudio.size() > 1) PlaySound(countAudio[1]);
}

void UIEndlessMode::SetCountTime(int seconds) {
    if (timeLabel) timeLabel->text = std::to_string(seconds);
}

void UIEndlessMode::SetEnemyNum(int num) {
    if (enemyNum) enemyNum->text = std::to_string(num);
}

// Writes the label only. waveAddScore keeps its own sum, which the next AddWaveScore shows again
// with its points added.
void UIEndlessMode::SetWaveScore(int score) {
    if (scoreLabel) scoreLabel->text = std::to_string(score);
}

void UIEndlessMode::SetBuffEnable(bool enabled, BuffType type) {
    if (buffRoot) buffRoot->SetActive(enabled);
    if (!enabled) {
        ForEach(buffCome, &engine::TweenAnimation::PlayBackwardsById, "buffcome");
        return;
    }
    // A type with no entry in a list leaves the former picture in place, or plays no sound, while
    // the rest still goes ahead.
    if (const auto* icon = At(icons, type); icon && buffIcon) buffIcon->sprite = *icon;
    if (const auto* name = At(names, type); name && buffName) buffName->sprite = *name;
    if (const auto* clip = At(buffAudio, type)) PlaySound(*clip);
    ForEach(buffCome, &engine::TweenAnimation::RestartById, "buffcome");
}

void UIEndlessMode::SetBuffLastTime(float seconds) {
    // The slider takes a fraction of kBuffSeconds: 15 seconds left gives 0.5, and values beyond
    // either end are held to 0 or 1.
    if (buffSlider) buffSlider->SetValue(std::clamp(seconds / kBuffSeconds, 0.f, 1.f));
}

void UIEndlessMode::DoTipLuckyBox() {
    ForEach(tipBox, &engine::TweenAnimation::RestartById, "luckyBox");
    // The serial is raised before the routine starts, so the routine carries the newest number and
    // earlier ones go stale.
    StartRoutine(LuckyBoxTipRoutine(++luckyTipSerial_));
}

engine::Routine UIEndlessMode::LuckyBoxTipRoutine(int serial) {
    co_await engine::WaitForSeconds(kLuckyBoxTipSeconds);
    // With notices at 0 s and 1 s, the first routine wakes at 2 s holding 1 while the serial is 2,
    // and ends. The second folds the box at 3 s, giving the newer notice its full time.
    if (serial != luckyTipSerial_) co_return;
    ForEach(tipBox, &engine::TweenAnimation::PlayBackwardsById, "luckyBox");
}

void UIEndlessMode::HideCountTime() {
    for (engine::TweenAnimation* t : {timeAni.get(), scoreAni.get(), enemyNumAnimation.get()})
        if (t) t->PlayBackwards();
}

void UIEndlessMode::DoTipInRewind() {
    for (const auto& t : tipIn)
        if (t) t->RewindById("tipIn");
}

void UIEndlessMode::ResetWaveAddScore() {
    waveAddScore = 0;
    if (scoreLabel) scoreLabel->text = "0";
}

void UIEndlessMode::AddWaveScore(int score) {
    waveAddScore += score;
    if (scoreLabel) scoreLabel->text = std::to_string(waveAddScore);
}

}  // namespace Rotmarch
