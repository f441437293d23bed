/*
 * Runs the level menu: it shows the chosen story level or game mode, checks whether the player may
 * start it, and leads on to the battle or to the weapon screen. RefreshPage binds the progress
 * model, registers a timer tick and sets up the mode buttons; later views go through SetPageShow,
 * which has one form per mode and one per story level. The choice travels in DynamicData:
 * SelectLevel and the game mode are written here and read when the level loads. leaving_ is set by
 * both ways out, so a second press during the fade has no effect.
 */
#include "screens/UILevel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "battle/Weapon.h"
#include "core/AchievementInfoManager.h"
#include "core/DailyTaskMgr.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/ModeUnlock.h"
#include "core/ResourceConfigScript.h"
#include "core/SoundManager.h"
#include "core/TimeMgr.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/FadeAnimationScript.h"
#include "screens/ModeSelect.h"
#include "screens/UIMgr.h"
#include "screens/UISelectGun.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UILevel)

namespace {

// By mode: the story level whose first completion opens it. A mode's button comes in once the
// level after that one is open.
constexpr int kModeEntryLevels[] = {ModeUnlock::NORMAL_UNLOCK, ModeUnlock::REWARD_UNLOCK,
                                    ModeUnlock::DEFEND_UNLOCK, ModeUnlock::ENDLESS_UNLOCK};
// Level ids picked at random per mode: [first, last].
constexpr int kRewardLevels[] = {1001, 1007};
constexpr int kDefendLevels[] = {3000, 3003};
constexpr int kEndlessLevels[] = {2000, 2001};

const engine::Color kFightOk = engine::Color::White();
const engine::Color kFightWeak{1.f, 0.25f, 0.2f, 1.f};

// Range's end is exclusive, so 1 is added to let the last id come up: {3000, 3003} asks for
// Range(3000, 3004). The array reference accepts exactly two elements, which a plain pointer would
// not enforce.
int RandomLevel(const int (&range)[2]) {
    return engine::Random::Range(range[0], range[1] + 1);
}

void Show(engine::GameObject* obj, bool on) {
    if (obj) obj->SetActive(on);
}
// For references to components, where the owning object is what gets switched. A reference to a
// GameObject matches the plain overload below instead, as C++ prefers a non-template on an equal
// match. Null references are skipped in each form.
template <class C>
void Show(const engine::Ref<C>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// The weapon screen shows the recommended gun's tab with that gun selected.
void ShowWeaponOnWeaponScreen(BaseUI* screen, const std::shared_ptr<Weapon>& weapon) {
    // The cast gives null for a screen that failed to open as well as for one of another type, and
    // both are then ignored.
    if (auto* guns = dynamic_cast<UISelectGun*>(screen)) guns->InitPageWithWeapon(weapon.get());
}

}  // namespace

// Lets a screen read optional parameters: with {3}, index 0 gives 3 and index 1 gives the
// fallback.
int ParamAt(const std::vector<int>& param, size_t index, int fallback) {
    return index < param.size() ? param[index] : fallback;
}

void PlayButtonClick() {
    SoundManager* sound = SoundManager::Instance();
    const ResourceConfigScript* registry = ResourceConfigScript::Instance();
    // The click is dropped quietly when either the sound manager or the registry is absent, so
    // buttons work without them.
    if (sound && registry) sound->PlayEffect(registry->btnAudio);
}

void CloseScreen(BaseUI* screen) {
    if (!screen) return;
    UIMgr* mgr = UIMgr::Existing();
    // The manager hides by page, not by object. Comparing its entry with this very screen prevents
    // closing a different screen registered under the same page; a screen the manager does not
    // hold is destroyed directly.
    if (mgr && mgr->GetUI(screen->page) == screen)
        mgr->HideUI(screen->page);
    else
        engine::DestroyImmediate(screen->gameObject());
}

void UILevel::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("modeSelect", &UILevel::modeSelect);
    d.Field("levelNum", &UILevel::levelNum);
    d.Field("levelName", &UILevel::levelName);
    d.Field("levelNeedFight", &UILevel::levelNeedFight);
    d.Field("levelDesciption", &UILevel::levelDesciption);
    d.Field("rewardSprite", &UILevel::rewardSprite);
    d.Field("rewardNum", &UILevel::rewardNum);
    d.Field("rankIcon", &UILevel::rankIcon);
    d.Field("btnArena", &UILevel::btnArena);
    d.Field("arenaLevel", &UILevel::arenaLevel);
    d.Field("gunSprite", &UILevel::gunSprite);
    d.Field("gunFight", &UILevel::gunFight);
    d.Field("warning", &UILevel::warning);
    d.Field("btnRecommend", &UILevel::btnRecommend);
    d.Field("recommendName", &UILevel::recommendName);
    d.Field("tip", &UILevel::tip);
    d.Field("rewardTime", &UILevel::rewardTime);
    d.Field("redPoint_1", &UILevel::redPoint_1);
    d.Field("redPoint_2", &UILevel::redPoint_2);
    d.Field("achievementRedPoint", &UILevel::achievementRedPoint);
    d.Method("OnModeSelect", &UILevel::OnModeSelect);
    d.Method("OnLevelSelected", &UILevel::OnLevelSelected);
    d.Method("OnStartPressed", &UILevel::OnStartPressed);
    d.Method("OnUpgradePressed", &UILevel::OnUpgradePressed);
    d.Method("OnRecommendPressed", &UILevel::OnRecommendPressed);
    d.Method("OnBackPressed", &UILevel::OnBackPressed);
    d.Method("OnAchivementPressed", &UILevel::OnAchivementPressed);
    d.Method("OnBtnLotteryPressed", &UILevel::OnBtnLotteryPressed);
    d.Method("OnDailyTaskPressed", &UILevel::OnDailyTaskPressed);
    d.Method("ShowUIArena", &UILevel::ShowUIArena);
}

// --- level ids and scenes ---

std::string UILevel::LevelSceneName(int levelId) {
    return "Rotmarch_1_" + std::to_string(levelId);
}

// Asked before a level is started, so that an absent scene leaves the player on the menu with
// nothing changed, in place of a failed load behind a black screen. A negative build index means
// the scene is not in the build list.
bool UILevel::LevelSceneBuilt(int levelId) {
    const std::string scene = LevelSceneName(levelId);
    if (engine::SceneManager::BuildIndexOf(scene) >= 0) return true;
    engine::Debug::LogWarning(engine::Str("UILevel: level ", levelId, " has no scene yet (\"", scene,
                                          "\" is not in the build list); staying on the menu"));
    return false;
}

// Works from DynamicData alone and uses nothing of the screen, because it is handed to the fader
// and runs when the picture is black. The level's scene is not loaded here: its name is left in
// targetScene and the scene "loading" is opened.
void UILevel::LoadSelectedLevel() {
    DynamicData* data = DynamicData::Instance();
    if (!data) return;
    data->targetScene = LevelSceneName(data->SelectLevel);
    engine::SceneManager::LoadScene("loading");
    data->levelStartTime = engine::Time::time();
}

int UILevel::RankIconIndex(int completeWave, int count) {
    if (count <= 0) return -1;
    // Waves are counted from 1, hence the - 1: waves 1 to kWavesPerRank share index 0 and the next
    // wave moves to index 1. The clamp catches 0 completed waves at the low end and keeps the last
    // badge for waves beyond the list. An empty list has been answered with -1, since clamp needs
    // a valid range.
    return std::clamp((completeWave - 1) / kWavesPerRank, 0, count - 1);
}

// Minutes and seconds with the fraction dropped: 125.9 becomes 125 and then "02:05". Negative
// input shows as "00:00". Minutes are not wrapped into hours, so 6000 seconds read "100:00", which
// still fits the buffer.
std::string UILevel::FormatColdDown(float seconds) {
    const int whole = std::max(0, static_cast<int>(seconds));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", whole / 60, whole % 60);
    return buf;
}

// --- opening ---

void UILevel::RefreshPage(const std::vector<int>& param) {
    (void)param;
    GameApp& app = GameApp::GetInstance();
    // Cached for the other methods, which test it for null before use. When the model is absent
    // the page stops here, without a tick and with its buttons not set up.
    gameState = app.gameState ? &app.GetGameState() : nullptr;
    if (!gameState) {
        engine::Debug::LogError("UILevel: opened without the progress model");
        return;
    }
    const int maxLevel = gameState->GetMaxLevelID();
    // Starts at the highest level reached, but at 1 for a player who has none yet.
    selectLevel = std::max(1, maxLevel);
    // Judged before the red dot is refreshed, so an achievement completed in the last battle
    // already counts.
    if (AchievementInfoManager* achievements = AchievementInfoManager::Existing())
        achievements->JudgeAchievement();
    RefreshAchieveRedPoint();
    RefreshEndlessEntryPoint();

    // The flag keeps a repeated refresh from registering a second tick whose token would overwrite
    // the first, leaving one that OnDestroy could not remove. The tick holds a reference it can
    // test, not a bare pointer.
    if (TimeMgr* time = TimeMgr::Instance(); time && !ticking_) {
        engine::Ref<UILevel> self(this);
        tickToken_ = time->RegisterTimeTick([self] {
            if (self) self->SetRewardTimeOnTick();
        });
        ticking_ = true;
    }

    // The buttons of the open modes come in; the others stay out of sight.
    for (size_t i = 0; i < modeSelect.size(); ++i) {
        // Reaching the entry level is not enough; the highest level must lie beyond it. The loop
        // stops at the first closed mode, so it counts on the entry levels rising in the order of
        // the buttons.
        if (maxLevel <= kModeEntryLevels[i]) break;
        if (!modeSelect[i]) continue;
        // The move counts from where the button rests: its rectangle must have placed it first.
        if (auto* rect = modeSelect[i]->GetComponent<engine::RectTransform>()) rect->Sync();
        for (engine::TweenAnimation* t : modeSelect[i]->gameObject()->GetComponents<engine::TweenAnimation>())
            t->Restart();
    }

    // A separate pass because the loop above may stop early, while each button needs its owner and
    // a definite state. Index 0, the story mode, starts selected.
    for (size_t i = 0; i < modeSelect.size(); ++i) {
        if (!modeSelect[i]) continue;
        modeSelect[i]->Init(this);
        modeSelect[i]->DoSelect(i == 0);
    }
    if (arenaLevel) arenaLevel->text = "关卡 " + std::to_string(gameState->endlessModeCompleteWave);
    // Last step: this goes through OnLevelPressed, which fills the page and writes SelectLevel, so
    // gameState and selectLevel must already be set.
    SetPageShow(GameMode::NORMAL);
}

void UILevel::OnDestroy() {
    // The token means something only while ticking_ is true.
    if (ticking_)
        if (TimeMgr* time = TimeMgr::Existing()) time->RemoveTimeTick(tickToken_);
    ticking_ = false;
    BaseUI::OnDestroy();
}

ModeSelect* UILevel::Mode(GameMode mode) const {
    // The enum value doubles as the button's index. The cast to an unsigned type turns a negative
    // value into a huge one, so a single comparison rejects both ends.
    const auto i = static_cast<size_t>(mode);
    return i < modeSelect.size() ? modeSelect[i].get() : nullptr;
}

// --- mode view ---

void UILevel::OnModeSelect(int index) {
    if (index < 0 || index >= static_cast<int>(modeSelect.size()) || !modeSelect[index]) return;
    ModeSelect* wanted = modeSelect[index].get();
    // Pressing the mode already shown changes nothing; going on would deselect and reselect the
    // same button.
    if (wanted->IsSelect()) return;
    // The button to release is found through the run data's mode, so this is looked up before the
    // new button is selected and can have an effect on that mode.
    if (DynamicData* data = DynamicData::Instance())
        if (ModeSelect* current = Mode(data->gameMode())) current->DoSelect(false);
    wanted->DoSelect(true);
}

// First switches the parts on or off for the mode, then fills them. The same widgets serve several
// modes, so each call sets both the parts to show and those to hide and does not depend on the
// view before it.
void UILevel::SetPageShow(GameMode mode) {
    const bool normal = mode == GameMode::NORMAL;
    const bool endless = mode == GameMode::ENDLESS;
    const bool rewardOrDefend = mode == GameMode::REWARD || mode == GameMode::DEFEND;
    Show(rewardSprite, !endless);
    Show(rankIcon, endless);
    Show(btnArena, endless);
    Show(levelDesciption, rewardOrDefend);
    Show(levelNum, normal);
    // The parent is switched, not the number alone, so that whatever shares the row disappears
    // with it.
    if (engine::Transform* row = levelNeedFight ? levelNeedFight->transform()->parent() : nullptr)
        Show(row->gameObject(), normal);
    Show(btnRecommend, normal);
    Show(levelName, !normal);

    const ModeSelect* button = Mode(mode);
    if (levelName && button) levelName->text = button->modeDisplayName;
    switch (mode) {
        case GameMode::NORMAL:
            // Goes through the full selection, not just a redraw: another mode may have put its
            // own random id into SelectLevel, and this writes the story level back.
            OnLevelPressed(selectLevel);
            break;
        case GameMode::REWARD:
        case GameMode::DEFEND:
            // These modes draw their level at random when started, so the amount shown is taken
            // from the highest story level reached.
            if (gameState && rewardNum)
                if (const LevelCfg* cfg = gameState->GetLevelData(gameState->GetMaxLevelID()))
                    rewardNum->text = "+" + std::to_string(std::abs(cfg->reward));
            break;
        case GameMode::ENDLESS: {
            RefreshAchieveRedPoint();
            if (!rankIcon || !gameState) break;
            const ResourceConfigScript* registry = ResourceConfigScript::Instance();
            const int count = registry ? static_cast<int>(registry->arenaRankIcon.size()) : 0;
            // Without a registry count is 0 and the index -1, so the test below ends on its first
            // half and the null registry is not dereferenced.
            const int index = RankIconIndex(gameState->endlessModeCompleteWave, count);
            // No badge pictures: no badge, rather than a picture from before the list.
            if (index < 0 || !registry->arenaRankIcon[static_cast<size_t>(index)]) {
                Show(rankIcon, false);
                break;
            }
            rankIcon->sprite = registry->arenaRankIcon[static_cast<size_t>(index)];
            // Follows the sprite change, as the size is taken from the new picture.
            rankIcon->SetNativeSize();
            break;
        }
    }
}

// --- story levels ---

void UILevel::OnLevelPressed(int levelIndex) {
    if (!gameState) return;
    const LevelCfg* cfg = gameState->GetLevelData(levelIndex);
    // An unknown or locked level leaves the page, selectLevel and the run data as they were, so
    // the three stay in agreement.
    if (!cfg || cfg->state == LevelState::Lock) return;
    selectLevel = levelIndex;
    SetPageShow(*cfg);
    if (DynamicData* data = DynamicData::Instance()) data->SelectLevel = levelIndex;
    if (levelNum) levelNum->text = std::to_string(levelIndex) + "/" + std::to_string(kStoryLevels);
}

void UILevel::SetPageShow(const LevelCfg& data) {
    if (levelNeedFight) levelNeedFight->text = std::to_string(data.needFight);
    if (levelDesciption) levelDesciption->text = data.desc;
    SetGunInfo(data);
    // abs drops a minus sign in the configuration: a reward of -50 is shown as "+50".
    if (rewardNum) rewardNum->text = "+" + std::to_string(std::abs(data.reward));
    recommendWeapon = gameState ? gameState->GetWeaponByName(data.recommend) : nullptr;
    // A recommendation that names no gun of the configuration shows no button.
    const DynamicData* run = DynamicData::Instance();
    // The mode is checked again because OnLevelSelected can bring a level here without testing the
    // mode. Without run data the page counts as the story view.
    const bool normal = !run || run->gameMode() == GameMode::NORMAL;
    Show(btnRecommend, normal && recommendWeapon);
    if (!recommendWeapon) return;
    if (btnRecommend) btnRecommend->sprite = recommendWeapon->GunSprite();
    if (recommendName) recommendName->text = recommendWeapon->Name;
}

// Resolves a battle slot, 0 or 1, to an index and the index to a gun. An empty slot holds a
// negative index and yields null, as does an index past the end of the list.
std::shared_ptr<Weapon> UILevel::BattleWeapon(int slot) const {
    if (!gameState || slot < 0 || slot > 1) return nullptr;
    const int index = gameState->rectToWeaponMap[static_cast<size_t>(slot)];
    const auto& weapons = gameState->GetWeapons();
    if (index < 0 || index >= static_cast<int>(weapons.size())) return nullptr;
    return weapons[static_cast<size_t>(index)];
}

// Judges the two battle guns separately, while a start needs just one that is strong enough; a
// warning beside one gun therefore does not mean that the level is barred.
void UILevel::SetGunInfo(const LevelCfg& data) {
    for (int slot = 0; slot < 2; ++slot) {
        const std::shared_ptr<Weapon> weapon = BattleWeapon(slot);
        const auto i = static_cast<size_t>(slot);
        Show(gunSprite[i], weapon != nullptr);
        Show(gunFight[i], weapon != nullptr);
        if (!weapon) {
            // Without this an emptied slot would keep the warning of the gun that was there
            // before.
            Show(warning[i], false);
            continue;
        }
        const int power = weapon->FirePower();
        // Strictly less, to agree with the >= in OnStartPressed: for a needed 300, a gun with 299
        // is marked and one with 300 is not.
        const bool weak = power < data.needFight;
        if (gunSprite[i]) gunSprite[i]->sprite = weapon->GunSprite();
        if (gunFight[i]) {
            gunFight[i]->text = std::to_string(power);
            gunFight[i]->color = weak ? kFightWeak : kFightOk;
        }
        Show(warning[i], weak);
    }
}

void UILevel::OnLevelSelected(int dir) {
    if (!gameState || dir == 0) return;
    // The cursor steps over locked levels to the next open one and stays when there is none, so
    // it never wanders where nothing is shown.
    const int step = dir < 0 ? -1 : 1;
    // With level 4 shown, 5 locked and 6 open, a step to the right lands on 6. Just the sign of
    // dir matters, and the bounds end the search at the first and last story level.
    for (int id = selectLevel + step; id >= 1 && id <= kStoryLevels; id += step) {
        const LevelCfg* cfg = gameState->GetLevelData(id);
        if (cfg && cfg->state != LevelState::Lock) {
            OnLevelPressed(id);
            return;
        }
    }
}

// --- starting ---

void UILevel::OnStartPressed() {
    DynamicData* data = DynamicData::Instance();
    // A start already under way ignores further presses, which would otherwise draw another random
    // level or count a daily task twice.
    if (leaving_ || !data || !gameState) return;
    switch (data->gameMode()) {
        case GameMode::NORMAL: {
            data->SetGameMode(GameMode::NORMAL);
            const LevelCfg* cfg = gameState->GetLevelData(data->SelectLevel);
            if (!cfg || !LevelSceneBuilt(data->SelectLevel)) return;
            const std::shared_ptr<Weapon> first = BattleWeapon(0), second = BattleWeapon(1);
            // An empty slot counts as 0 power, and one sufficient gun is enough: with a needed
            // 300, guns of 120 and 310 start the level. If both fall short the hint screen opens
            // and the menu stays.
            const int a = first ? first->FirePower() : 0;
            const int b = second ? second->FirePower() : 0;
            if (a >= cfg->needFight || b >= cfg->needFight) {
                ChangeScene();
            } else if (UIMgr* mgr = UIMgr::Instance()) {
                mgr->ShowUI(UIPage::UIForceTip, {});
            }
            break;
        }
        case GameMode::REWARD: {
            // Becomes true in SetRewardTimeOnTick once no cool-down is left; until then the press
            // merely shows the hint.
            if (!isRewardModeReady) {
                ShowTip();
                return;
            }
            const int level = RandomLevel(kRewardLevels);
            // Nothing is spent on a level that cannot start: the cool-down starts with the level.
            if (!LevelSceneBuilt(level)) return;
            // Mode and level id are stored before ChangeScene, because without a fader the load
            // follows immediately and reads SelectLevel.
            data->SetGameMode(GameMode::REWARD);
            if (TimeMgr* time = TimeMgr::Instance()) time->SaveTimeRecorder("rewardtimespan");
            data->SelectLevel = level;
            ChangeScene();
            break;
        }
        case GameMode::DEFEND: {
            const int level = RandomLevel(kDefendLevels);
            if (!LevelSceneBuilt(level)) return;
            data->SetGameMode(GameMode::DEFEND);
            data->SelectLevel = level;
            ChangeScene();
            break;
        }
        case GameMode::ENDLESS: {
            const int level = RandomLevel(kEndlessLevels);
            if (!LevelSceneBuilt(level)) return;
            data->SelectLevel = level;
            // Counted after the scene check, so a level that cannot open adds nothing to the daily
            // task.
            if (DailyTaskMgr* tasks = DailyTaskMgr::Instance())
                tasks->AddDailyTaskNum(DailyTask::NORMAL_LEVEL, 1, true);
            ChangeScene();
            break;
        }
    }
}

void UILevel::ChangeScene() {
    if (leaving_) return;
    // Set before the fade and not cleared here: from now on neither this method nor
    // SwapToWeaponScreen can begin a second transition. Input is switched off for the same span,
    // and without a fader the load happens straight away.
    leaving_ = true;
    if (UIMgr* mgr = UIMgr::Instance()) mgr->SetUIEnable(false);
    if (FadeAnimationScript* fader = FadeAnimationScript::GetInstance())
        fader->FadeInBlack(&UILevel::LoadSelectedLevel);
    else
        LoadSelectedLevel();
}

void UILevel::ShowTip() {
    if (!tip) return;
    // Activated before its tweens are touched. Rewinding first makes a repeated press play the
    // hint from the beginning.
    tip->SetActive(true);
    for (engine::TweenAnimation* t : tip->GetComponents<engine::TweenAnimation>()) {
        t->Rewind();
        t->Restart();
    }
}

void UILevel::SetRewardTimeOnTick() {
    const TimeMgr* time = TimeMgr::Existing();
    const float left = time ? time->RewardModeColdDown() : 0.f;
    // While time remains the text is updated and shown on each tick. At 0 the text is hidden and
    // the mode is released for OnStartPressed.
    if (left != 0.f) {
        if (rewardTime) {
            rewardTime->text = FormatColdDown(left);
            Show(rewardTime, true);
        }
        return;
    }
    Show(rewardTime, false);
    isRewardModeReady = true;
}

// --- navigation ---

void UILevel::SwapToWeaponScreen(std::vector<int> param, std::shared_ptr<Weapon> show) {
    // Common path of the back, upgrade and recommendation buttons. The order is input off, fade to
    // black, swap the screens, fade back, input on, so the exchange itself is not seen when a
    // fader exists.
    if (leaving_) return;
    leaving_ = true;
    UIMgr* mgr = UIMgr::Instance();
    if (!mgr) return;
    mgr->SetUIEnable(false);
    FadeAnimationScript* fader = FadeAnimationScript::GetInstance();
    engine::Ref<UILevel> self(this);
    // Runs when black; this screen is gone after its first line.
    auto swap = [self, param = std::move(param), show = std::move(show)] {
        // The manager and the fader are fetched again because this runs later, after the fade.
        // Parameters and weapon were moved into the closure, since this screen's members cannot be
        // used once it is closed.
        UIMgr* mgr = UIMgr::Instance();
        if (!mgr) return;
        if (self) CloseScreen(self.get());
        BaseUI* guns = mgr->ShowUI(UIPage::UISelectGun, param);
        if (show) ShowWeaponOnWeaponScreen(guns, show);
        FadeAnimationScript* fader = FadeAnimationScript::GetInstance();
        if (!fader) {
            mgr->SetUIEnable(true);
            return;
        }
        // Input returns only after the picture is clear again; in the branch without a fader
        // nothing would call back, so it is enabled there directly.
        fader->FadeOutBlack(kSwapFade, [] {
            if (UIMgr* m = UIMgr::Instance()) m->SetUIEnable(true);
        });
    };
    if (fader)
        fader->FadeInBlack(kSwapFade, std::move(swap));
    else
        swap();
}

void UILevel::OnKeyBackPressed() {
    OnBackPressed();
}

void UILevel::OnBackPressed() {
    const DynamicData* data = DynamicData::Instance();
    SwapToWeaponScreen({data ? data->playerEquiGunIndex : 0}, nullptr);
}

void UILevel::OnUpgradePressed(int index) {
    // Unlike the back button, this also passes the page id of this screen as a second parameter,
    // after the slot whose gun was pressed.
    SwapToWeaponScreen({index, static_cast<int>(UIPage::UILevel)}, nullptr);
}

void UILevel::OnRecommendPressed() {
    const DynamicData* data = DynamicData::Instance();
    // A null recommendation is tolerated: the weapon screen then opens on the equipped slot just
    // as it does for the back button.
    SwapToWeaponScreen({data ? data->playerEquiGunIndex : 0}, recommendWeapon);
}

void UILevel::ShowUIArena() {
    // The mode is set before the arena opens, so that screen finds it in the run data. This menu
    // is not closed, in contrast to the swap to the weapon screen.
    if (DynamicData* data = DynamicData::Instance()) data->SetGameMode(GameMode::ENDLESS);
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUI(UIPage::UIArena, {});
}

void UILevel::OnBtnLotteryPressed() {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUI(UIPage::UILottery, {});
}

void UILevel::OnDailyTaskPressed() {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUI(UIPage::UIDaily, {});
}

void UILevel::OnAchivementPressed() {
    UIMgr* mgr = UIMgr::Instance();
    BaseUI* panel = mgr ? mgr->ShowUI(UIPage::UIAchievementPanel, {}) : nullptr;
    if (!panel) return;
    engine::Ref<UILevel> self(this);
    // Rewards may be collected in the panel, so the dot is worked out again when it closes. The
    // reference is tested because this menu may be gone by then.
    panel->SetOnCloseCallBack([self] {
        if (self) self->RefreshAchieveRedPoint();
    });
}

// --- red dots ---

void UILevel::RefreshAchieveRedPoint() {
    if (const AchievementInfoManager* achievements = AchievementInfoManager::Existing())
        Show(achievementRedPoint, achievements->IsAchievementComplete());
}

void UILevel::RefreshEndlessEntryPoint() {
    if (!gameState) return;
    // Completed waves and waves already collected are compared for inequality: 12 completed
    // against 10 collected lights both dots, 12 against 12 clears them.
    const bool waiting = gameState->endlessModeCompleteWave != gameState->endlessModeGotWave;
    Show(redPoint_1, waiting);
    Show(redPoint_2, waiting);
}

void UILevel::ShowModelUnlock(int mode) {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUI(UIPage::UIUnlockModel, {mode});
}

}  // namespace Rotmarch
