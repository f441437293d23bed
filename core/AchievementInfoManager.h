#pragma once
// The registry of achievement kinds: one group per kind, built from the configuration records
// once per process. This game ships no achievement configuration, so the loader only writes a log
// line, the registry stays empty and no tier is ever reached; with records (a loader installed)
// everything works as with a configuration.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/AchievementGroup.h"
#include "core/AchievementInfo.h"
#include "core/Singleton.h"

namespace Rotmarch {

class GameState;

class AchievementInfoManager : public Singleton<AchievementInfoManager> {
    ENGINE_COMPONENT(AchievementInfoManager)
public:
    static void Describe(engine::Describer& d);

    using Registry = std::vector<std::pair<AchievementType, std::unique_ptr<AchievementGroup>>>;
    using RecordLoader = std::function<std::vector<AchievementInfo>()>;

    // Where LoadXML takes its records from; none by default (the empty registry). Class-wide, so
    // it is in place before the manager is created; a new process starts without one.
    static void SetRecordLoader(RecordLoader loader);

    // The registry in insertion order.
    Registry achieveDic;
    std::vector<AchievementInfo> achievementInfoList;
    std::string configName = "AchievementConfig";
    bool isInit = false;
    GameState* gameState = nullptr;

    void Awake() override;
    // The menu start-up: builds the registry the first time only.
    void Init() override;
    void InitConfig();
    void LoadXML();
    // A group per record whose kind has none yet (the first record of a kind wins).
    void AddAchieveDic();
    void InitAchieveDic();
    // True as soon as one group's current tier is reached and not claimed, in registry order.
    bool IsAchievementComplete() const;
    // The group of that kind; null (one error line) for a kind that is not in the registry.
    AchievementGroup* GetAchieveGroup(AchievementType type) const;
    const Registry& GetAchieveGatherDic() const { return achieveDic; }
    void JudgeAchievement();
    void SetRedPointShow();
    // The kind's progress number (kills, cash, diamonds, completed levels, owned guns, login days,
    // upgrade levels, headshots); 0 for any other value.
    int GetNumByAchieveType(AchievementType type) const;
    // Development aid: writes one sample record to <data folder>/Resources/data/<configName>.xml.
    bool TestParseXML();
};

}  // namespace Rotmarch
