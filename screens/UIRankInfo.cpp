/*
 * Writes one leaderboard entry into its row's texts and marks; texts or marks the template leaves
 * unset are skipped.
 */
#include "screens/UIRankInfo.h"

#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(UIRankInfo)

void UIRankInfo::Describe(engine::Describer& d) {
    d.Field("rank", &UIRankInfo::rank);
    d.Field("username", &UIRankInfo::username);
    d.Field("score", &UIRankInfo::score);
    d.Field("dian", &UIRankInfo::dian);
    d.Field("select1", &UIRankInfo::select1);
    d.Field("select2", &UIRankInfo::select2);
}

void UIRankInfo::Init(int rankNum, const std::string& name, int scoreNum, bool isSelect) {
    if (rank) rank->text = std::to_string(rankNum);
    if (username) username->text = name;
    if (score) score->text = std::to_string(scoreNum);
    // Set both ways, not just switched on: a row refilled with another entry must lose the
    // highlight it had as the player's own.
    for (const auto& mark : {dian, select1, select2})
        if (mark) mark->SetActive(isSelect);
}

}  // namespace Rotmarch
