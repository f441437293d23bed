/*
 * Runs the reward screen of the endless mode. RefreshPage copies the best and the collected wave
 * from the game state, then fills the rows, totals the uncollected waves, places the reward tiles
 * and picks the badge; the tiles depend on the totals, so that order matters. Collect pays the
 * totals, moves the collected wave up to the best one, saves and runs RefreshPage again.
 * OnStartPressed leaves for a random endless level, and while leaving_ is set the collect and
 * start buttons do nothing.
 */
#include "screens/UIArena.h"

#include <algorithm>

#include "battle/Weapon.h"
#include "core/DailyTaskMgr.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/ResourceConfigScript.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/ArenaReward.h"
#include "screens/FadeAnimationScript.h"
#include "screens/UILevel.h"
#include "screens/UIMgr.h"
#include "screens/widgets/PlaySound.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIArena)

namespace {

// OnStartPressed uses these as the two ends of a range, not as a list, so the ids must be
// consecutive.
constexpr int kEndlessLevels[] = {2000, 2001};

template <class C>
void Show(const engine::Ref<C>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// Returns a pointer so that a missing game state can be reported as null, which the reference from
// GetGameState cannot express.
GameState* State() {
    GameApp& app = GameApp::GetInstance();
    return app.gameState ? &app.GetGameState() : nullptr;
}

std::shared_ptr<engine::Sprite> GunSpriteOf(const GameState& state, const std::string& name) {
    const GameState::WeaponPtr weapon = state.GetWeaponByName(name);
    return weapon ? weapon->GunSprite() : nullptr;
}

// A reward entry can say "no gun" either with an empty name or with the text "null".
bool IsGun(const std::string& gunName) {
    return !gunName.empty() && gunName != "null";
}

void RefreshLevelRedDots() {
    UIMgr* mgr = UIMgr::Existing();
    // If the level screen does not exist or is of another type, the pointer is null and there are
    // no dots to refresh.
    if (auto* level = mgr ? dynamic_cast<UILevel*>(mgr->GetUI(UIPage::UILevel)) : nullptr)
        level->RefreshEndlessEntryPoint();
}

}  // namespace

void UIArena::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("badge", &UIArena::badge);
    d.Field("badgeDesc", &UIArena::badgeDesc);
    d.Field("allBadgeDesc", &UIArena::allBadgeDesc);
    d.Field("levelRewards", &UIArena::levelRewards);
    d.Field("bgComplete", &UIArena::bgComplete);
    d.Field("bgGot", &UIArena::bgGot);
    d.Field("rank", &UIArena::rank);
    d.Field("reward", &UIArena::reward);
    d.Field("rewardGun", &UIArena::rewardGun);
    d.Field("rewardCash", &UIArena::rewardCash);
    d.Field("rewardDia", &UIArena::rewardDia);
    d.Field("rewardGunSprite", &UIArena::rewardGunSprite);
    d.Field("cashText", &UIArena::cashText);
    d.Field("diaText", &UIArena::diaText);
    d.Field("gotRewardBtns", &UIArena::gotRewardBtns);
    d.Method("OnGetPressed", &UIArena::OnGetPressed);
    d.Method("OnDoublePressed", &UIArena::OnDoublePressed);
    d.Method("OnStartPressed", &UIArena::OnStartPressed);
    d.Method("OnRankPressed", &UIArena::OnRankPressed);
    d.Method("OnBackPressed", &UIArena::OnBackPressed);
}

// Lists waves around the best one in ascending order, at least one for each row. A best of 10 with
// 5 rows gives 8 to 12. A best of 1 gives 1, 1, 1, 2, 3 after clamping, which becomes 1, 2, 3
// without duplicates and is then extended to 1 to 5. The list has at least one entry before the
// extension, so back() is valid.
std::vector<int> UIArena::SeekCurPos(int best, int rows) {
    std::vector<int> waves;
    for (int i = 0; i < 5; ++i) {
        const int w = std::max(1, best + i - rows / 2);
        if (std::find(waves.begin(), waves.end(), w) == waves.end()) waves.push_back(w);
    }
    while (static_cast<int>(waves.size()) < rows) waves.push_back(waves.back() + 1);
    return waves;
}

std::string UIArena::RankText(int place, int entries) {
    // A place past the last entry means the score did not make the list: with 100 entries, place
    // 100 is shown and 101 is not.
    if (place > entries) return kUnranked;
    return "等级: " + std::to_string(place);
}

// --- opening ---

void UIArena::RefreshPage(const std::vector<int>& param) {
    (void)param;
    GameState* state = State();
    if (!state) {
        engine::Debug::LogError("UIArena: opened without the progress model");
        return;
    }
    maxWaves = state->endlessModeCompleteWave;
    gotWaves = state->endlessModeGotWave;
    recorderScore = state->endlessModeScore;
    if (rank)
        rank->text =
            RankText(state->SeekMyRank(recorderScore), static_cast<int>(state->GetAllRankInfo().size()));
    showWaves = SeekCurPos(maxWaves, static_cast<int>(levelRewards.size()));
    ShowWavesReward();
    StatisticsReward();
    ShowTotalGot();
    ShowBadge();
    // Waves past the end of the reward table give nothing; once nothing else waits they count as
    // collected, so the red dots do not promise a reward that is not there.
    if (maxWaves > gotWaves && !HasRewards()) {
        // With 60 waves collected, a best of 62 and a table that ends at 60, the collected wave
        // moves to 62 here.
        state->endlessModeGotWave = maxWaves;
        gotWaves = maxWaves;
        GameApp::GetInstance().Save();
        RefreshLevelRedDots();
    }
}

void UIArena::ShowWavesReward() {
    const GameState* state = State();
    if (!state) return;
    for (size_t i = 0; i < levelRewards.size() && i < showWaves.size(); ++i) {
        ArenaReward* row = levelRewards[i].get();
        if (!row) continue;
        // The list ascends but the rows are filled from its end, so the first row gets the highest
        // wave: for 8 to 12, row 0 shows 12 and row 4 shows 8.
        const int w = showWaves[showWaves.size() - 1 - i];
        const bool best = w == maxWaves;
        const ArenaRewardInfo* info = state->GetArenaRewardInfo(w);
        if (!info) {
            row->InitNoReward(w, w <= gotWaves ? bgGot : bgComplete, best);
            continue;
        }
        const auto& background = info->lv <= gotWaves ? bgGot : bgComplete;
        // An entry without cash and diamonds is drawn as a gun; with either of them, the row shows
        // the amounts and not the gun.
        if (info->cash == 0 && info->dia == 0)
            row->Init(info->lv, info->gunName, GunSpriteOf(*state, info->gunName), background,
                      info->lv == maxWaves);
        else
            row->Init(info->lv, info->cash, info->dia, background, info->lv == maxWaves);
    }
}

void UIArena::StatisticsReward() {
    // Reset before the early returns, so totals from an earlier refresh cannot be paid again.
    totalCash = 0;
    totalDia = 0;
    totalGuns.clear();
    if (maxWaves == gotWaves) return;
    const GameState* state = State();
    if (!state) return;
    // Starts just after the collected wave and includes the best: with 3 collected and a best of
    // 6, waves 4, 5 and 6 are added up.
    for (int w = gotWaves + 1; w <= maxWaves; ++w) {
        const ArenaRewardInfo* info = state->GetArenaRewardInfo(w);
        if (!info) continue;  // past the end of the table: no reward
        totalCash += info->cash;
        totalDia += info->dia;
        if (IsGun(info->gunName)) totalGuns.push_back(info->gunName);
    }
    if (cashText) cashText->text = std::to_string(totalCash);
    if (diaText) diaText->text = std::to_string(totalDia);
}

void UIArena::ShowTotalGot() {
    Show(reward, !HasRewards());
    // Several guns can be waiting for one tile; it pictures the last in the list, which comes from
    // the highest wave.
    const bool gun = !totalGuns.empty();
    if (gun && rewardGunSprite)
        if (const GameState* state = State()) rewardGunSprite->sprite = GunSpriteOf(*state, totalGuns.back());
    const std::array<std::pair<engine::RectTransform*, bool>, 3> tiles = {
        {{rewardGun.get(), gun}, {rewardCash.get(), totalCash != 0}, {rewardDia.get(), totalDia != 0}}};
    // The tiles shown are counted first, because the count selects the row of rewardPos. With a
    // gun and diamonds but no cash, k is 2: the gun takes rewardPos[2][0] and the diamonds
    // rewardPos[2][1], as a hidden tile uses up no place.
    size_t k = 0;
    for (const auto& [tile, shown] : tiles) k += shown ? 1 : 0;
    size_t at = 0;
    for (const auto& [tile, shown] : tiles) {
        if (!tile) continue;
        tile->gameObject()->SetActive(shown);
        if (shown)
            tile->SetAnchoredPosition({static_cast<float>(rewardPos[k][at++]), kTileY});
        else
            tile->SetAnchoredPosition({0.f, 0.f});
    }
    for (const auto& button : gotRewardBtns) Show(button, k > 0);
}

void UIArena::ShowBadge() {
    const ResourceConfigScript* registry = ResourceConfigScript::Instance();
    const int count = registry ? static_cast<int>(registry->arenaRankIcon.size()) : 0;
    // A negative index stands for no picture. The registry is read below only for an index of 0 or
    // more, which relies on a count of 0 giving a negative one.
    const int index = UILevel::RankIconIndex(maxWaves, count);
    // No badge pictures: no badge, rather than a picture from before the list.
    const auto icon = index >= 0 ? registry->arenaRankIcon[static_cast<size_t>(index)] : nullptr;
    Show(badge, icon != nullptr);
    if (icon && badge) {
        badge->sprite = icon;
        // Has to follow the sprite change, since the size is taken from the new picture.
        badge->SetNativeSize();
    }
    // The description list is separate from the icons and may be shorter, so the index is checked
    // against its own size.
    const auto desc = index >= 0 && static_cast<size_t>(index) < allBadgeDesc.size()
                          ? allBadgeDesc[static_cast<size_t>(index)]
                          : nullptr;
    Show(badgeDesc, desc != nullptr);
    if (desc && badgeDesc) badgeDesc->sprite = desc;
}

void UIArena::SetRewardsNum() {
    Show(rewardGun, false);
    if (rewardCash) rewardCash->SetAnchoredPosition({-100.f, rewardCash->anchoredPosition().y});
    if (rewardDia) rewardDia->SetAnchoredPosition({100.f, rewardDia->anchoredPosition().y});
}

// --- collecting ---

void UIArena::OnGetPressed() {
    if (leaving_ || !HasRewards()) return;
    Collect();
}

void UIArena::OnDoublePressed() {
    // The doubled collect is free: no advert stands before it.
    if (leaving_ || !HasRewards()) return;
    // The totals are doubled in place and Collect pays whatever they hold: 300 cash and 5 diamonds
    // become 600 and 10. Guns are not doubled.
    totalCash *= 2;
    totalDia *= 2;
    Collect();
}

void UIArena::Collect() {
    GameState* state = State();
    if (!state) return;
    GameApp& app = GameApp::GetInstance();
    state->Alert_cash(totalCash);
    state->Alert_diamond(totalDia);
    // Copied now, because the loop below erases names before the reward screen is given this one.
    const std::string firstGun = totalGuns.empty() ? std::string() : totalGuns.front();
    for (const GameState::WeaponPtr& weapon : state->GetWeapons()) {
        auto named = std::find(totalGuns.begin(), totalGuns.end(), weapon->Name);
        if (named == totalGuns.end()) continue;
        weapon->Exist = WeaponExistState::Owned;
        app.Save();
        // One name is dropped for each gun granted; what remains, such as a name repeated in the
        // totals, is cleared further down.
        totalGuns.erase(named);
    }
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUIGetReward(totalCash, totalDia, firstGun);
    // The totals are emptied only after the reward screen has been given the amounts.
    totalGuns.clear();
    totalCash = 0;
    totalDia = 0;
    // Closes the gap between the collected and the best wave, so the refresh below finds nothing
    // left to total.
    state->endlessModeGotWave = state->endlessModeCompleteWave;
    app.Save();
    RefreshLevelRedDots();
    RefreshPage({});
}

// --- leaving ---

void UIArena::OnStartPressed() {
    DynamicData* data = DynamicData::Instance();
    if (leaving_ || !data) return;
    // The + 1 is there so that the second id can be drawn too.
    const int level = engine::Random::Range(kEndlessLevels[0], kEndlessLevels[1] + 1);
    // Tested before leaving_ is set, so a level that cannot be loaded leaves the screen usable.
    if (!UILevel::LevelSceneBuilt(level)) return;
    leaving_ = true;
    // LoadSelectedLevel takes no arguments, so the mode and the level have to be in DynamicData
    // before it runs.
    data->SetGameMode(GameMode::ENDLESS);
    data->SelectLevel = level;
    UIMgr* mgr = UIMgr::Instance();
    if (mgr) mgr->SetUIEnable(false);
    // With a fader the load is passed on as its callback; without one it starts right here.
    if (FadeAnimationScript* fader = FadeAnimationScript::GetInstance())
        fader->FadeInBlack(&UILevel::LoadSelectedLevel);
    else
        UILevel::LoadSelectedLevel();
    // The daily task counts the start of the run, not its result.
    if (DailyTaskMgr* tasks = DailyTaskMgr::Instance())
        tasks->AddDailyTaskNum(DailyTask::NORMAL_LEVEL, 1, true);
}

void UIArena::OnRankPressed() {
    if (UIMgr* mgr = UIMgr::Instance()) mgr->ShowUI(UIPage::UIRank, {});
}

void UIArena::OnBackPressed() {
    PlayClickSound();
    CloseScreen(this);
}

}  // namespace Rotmarch
