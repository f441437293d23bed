/*
 * Builds one group per achievement kind from the records an installed loader returns, and answers
 * questions about those groups. Awake and Init run the same steps in the same order: fetch the
 * records, add a group for each new kind, then work out each group's last tier index and shown
 * tier. The reached and claimed flags are read through the groups from the stored settings, while
 * progress numbers come from the game state, DynamicData and SignManager.
 */
#include "core/AchievementInfoManager.h"

#include <algorithm>

#include "battle/Weapon.h"
#include "core/DynamicData.h"
#include "core/GameApp.h"
#include "core/GameHooks.h"
#include "core/GameState.h"
#include "core/SignManager.h"
#include "core/XmlHelper.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Files.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(AchievementInfoManager)

namespace {
// A function-local static is created on first use, so a loader can be installed during static
// initialization, whatever order the source files are initialized in.
AchievementInfoManager::RecordLoader& Loader() {
    static AchievementInfoManager::RecordLoader loader;
    return loader;
}

// The menu's start-up reaches the registry through this hook; a new process forgets the loader.
const bool kHooked = [] {
    GameHooks::achievementInit().Add([] {
        if (!engine::Engine::initialized()) return;
        if (AchievementInfoManager* mgr = AchievementInfoManager::Instance()) mgr->Init();
    });
    SingletonRegistry::Register([] { Loader() = nullptr; });
    return true;
}();
}  // namespace

void AchievementInfoManager::Describe(engine::Describer& d) {
    Singleton<AchievementInfoManager>::Describe(d);
    d.Field("configName", &AchievementInfoManager::configName);
}

// Takes effect at the next LoadXML; records already fetched and groups already built stay as they
// are.
void AchievementInfoManager::SetRecordLoader(RecordLoader loader) {
    Loader() = std::move(loader);
}

// Does not set isInit, so the first Init afterwards runs the steps again. That does no harm to
// existing groups, since AddAchieveDic skips kinds it already has.
void AchievementInfoManager::Awake() {
    LoadXML();
    AddAchieveDic();
    InitAchieveDic();
    gameState = &GameApp::GetInstance().GetGameState();
}

void AchievementInfoManager::Init() {
    if (isInit) return;
    isInit = true;
    LoadXML();
    AddAchieveDic();
    InitAchieveDic();
}

// Works from achievementInfoList as it stands, without asking the loader again.
void AchievementInfoManager::InitConfig() {
    AddAchieveDic();
    InitAchieveDic();
}

void AchievementInfoManager::LoadXML() {
    engine::Debug::Log("LoadXML");
    // Calling an empty std::function would throw, hence the test. A loader's result replaces the
    // whole list; without a loader the list keeps its content.
    if (Loader()) achievementInfoList = Loader()();
}

void AchievementInfoManager::AddAchieveDic() {
    for (const AchievementInfo& info : achievementInfoList) {
        const bool known = std::any_of(achieveDic.begin(), achieveDic.end(),
                                       [&](const auto& entry) { return entry.first == info.AchiveType; });
        // Groups live on the heap, so pointers handed out by GetAchieveGroup stay valid when the
        // vector grows.
        if (!known) achieveDic.emplace_back(info.AchiveType, std::make_unique<AchievementGroup>(info));
    }
}

void AchievementInfoManager::InitAchieveDic() {
    for (auto& [type, group] : achieveDic) {
        // The cast comes before the subtraction, so a kind without tiers gives -1 and not a huge
        // unsigned number. Three tiers give 2.
        group->totalProcess = static_cast<int>(group->achievementInfo.AchiItems.size()) - 1;
        const int current = group->currentIndex();
        // A stored index past the last tier, such as 5 with totalProcess 2, leaves nextItem
        // untouched.
        if (current <= group->totalProcess) {
            if (const AchievementItem* tier = group->Tier(current)) group->nextItem = *tier;
        }
    }
}

// A kind whose last tier was claimed holds both flags true and so does not count here.
bool AchievementInfoManager::IsAchievementComplete() const {
    return std::any_of(achieveDic.begin(), achieveDic.end(), [](const auto& entry) {
        return entry.second->isComplete() && !entry.second->isReceive();
    });
}

AchievementGroup* AchievementInfoManager::GetAchieveGroup(AchievementType type) const {
    for (const auto& [t, group] : achieveDic)
        if (t == type) return group.get();
    engine::Debug::LogError("[AchievementInfoManager] no achievement group for " + AchievementTypeName(type));
    return nullptr;
}

void AchievementInfoManager::JudgeAchievement() {
    engine::Debug::Log("删除成就系统");
}

void AchievementInfoManager::SetRedPointShow() {
    (void)IsAchievementComplete();
}

int AchievementInfoManager::GetNumByAchieveType(AchievementType type) const {
    // Before Awake has set gameState, the state is taken from the application object.
    GameState& state = gameState ? *gameState : GameApp::GetInstance().GetGameState();
    // Existing may give null; both counters read from it then count as 0.
    const DynamicData* data = DynamicData::Existing();
    switch (type) {
        case AchievementType::Achievement_KillZombie:
            return data ? data->totalKillNum : 0;
        case AchievementType::Achievement_GetCoin:
            return state.Cash();
        case AchievementType::Achievement_GetDiamond:
            return state.Diamond();
        case AchievementType::Achievement_HighestLevel:
            return state.GetCompleteLevelNum();
        case AchievementType::Achievement_OwnGuns:
            return state.GetOwnedWeaponNum();
        case AchievementType::Achievement_LoginCount:
            return SignManager::Instance().LoginDayNum();
        // Adds four levels per weapon: levels 2, 1, 0, 3 on one and 1, 1, 1, 1 on another give 6 +
        // 4 = 10.
        case AchievementType::Achievement_UpgradeGunCount: {
            int levels = 0;
            for (const auto& w : state.GetWeapons())
                levels += w->AccuracyLevel + w->DamageLevel + w->ReloadLevel + w->ChargerLevel;
            return levels;
        }
        case AchievementType::Achievement_HeadShotCount:
            return data ? data->totalHeadShotNum : 0;
    }
    return 0;
}

bool AchievementInfoManager::TestParseXML() {
    AchievementInfo info;
    info.AchiveType = AchievementType::Achievement_GetCoin;
    info.Name = "name";
    info.Desc = "desc";
    info.AchiItems.push_back({100, "10_15"});
    const std::vector<AchievementInfo> list{info};
    const engine::Files::Path folder = engine::Files::dataFolder() / "Resources" / "data";
    std::string error;
    // The folder must exist before the file is written; on failure the reason is logged and
    // nothing is saved.
    if (!engine::Files::CreateDirectories(folder, &error)) {
        engine::Debug::LogError("[AchievementInfoManager] " + error);
        return false;
    }
    return XmlHelper::SaveFile(folder / (configName + ".xml"), &list);
}

}  // namespace Rotmarch
