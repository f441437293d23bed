/*
 * Builds the achievement list each time the page is refreshed. Init copies the registry's kinds
 * into achieveDic, ResortGrid brings their state up to date and orders them, and Refresh creates
 * one row object per kind under gridRect and fits the height. The groups are borrowed pointers
 * from the registry, and the rows work on the same groups. The back click removes the rows and
 * closes the page.
 */
#include "screens/AchievementPanel.h"

#include <algorithm>

#include "core/AchievementGroup.h"
#include "core/AchievementInfoManager.h"
#include "core/AchievementSystem.h"
#include "core/GameApp.h"
#include "core/ResourceConfigScript.h"
#include "core/SoundManager.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "screens/AchievementUIItem.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(AchievementPanel)

void AchievementPanel::Describe(engine::Describer& d) {
    BaseUI::Describe(d);
    d.Field("grid", &AchievementPanel::grid);
    d.Field("gridRect", &AchievementPanel::gridRect);
    d.Field("itemName", &AchievementPanel::itemName);
    d.Field("scroll", &AchievementPanel::scroll);
    d.Field("emptyTip", &AchievementPanel::emptyTip);
    d.Method("OnBackClick", &AchievementPanel::OnBackClick);
}

// Init has to come first, because ResortGrid works on the entries it collects. The scroll position
// is set last, once the rows exist and the content has its final height.
void AchievementPanel::RefreshPage(const std::vector<int>& param) {
    (void)param;
    Init();
    gameScene = GameApp::GetInstance().GetGameScene();
    gameState = &GameApp::GetInstance().GetGameState();
    ResortGrid();
    GameApp::GetInstance().ShowAdAndVideo(static_cast<int>(page), [](bool) {});
    if (scroll) scroll->SetVerticalNormalizedPosition(1.f);
}

void AchievementPanel::Init() {
    achieveDic.clear();
    if (const AchievementInfoManager* mgr = AchievementInfoManager::Instance())
        for (const auto& [type, group] : mgr->GetAchieveGatherDic())
            achieveDic.emplace_back(type, group.get());
}

// Splits the kinds into two lists and joins them again, which keeps the registry's order within
// each part. With A open, B waiting, C already received and D waiting, the result is B, D, A, C.
void AchievementPanel::ResortGrid() {
    tempAchieveDict.clear();
    tempAchieveDictBack.clear();
    // A tier met since the list last showed is reached now, so its reward waits at the top
    // already on this opening (each row checks again when it is built).
    for (const auto& [type, group] : achieveDic)
        if (group->nextItem)
            AchievementSystem::Instance().CalculateAchievement(type, GetNumByAchieveType(type));
    for (const auto& entry : achieveDic) {
        const bool waiting = entry.second->isComplete() && !entry.second->isReceive();
        (waiting ? tempAchieveDict : tempAchieveDictBack).push_back(entry);
    }
    achieveDic = tempAchieveDict;
    achieveDic.insert(achieveDic.end(), tempAchieveDictBack.begin(), tempAchieveDictBack.end());
    Refresh();
}

// Appends rows to whatever gridRect already holds; DeleteChild is what clears them. Kinds without
// a nextItem get no row. The height and the empty notice come last because both depend on the
// number of children, and they are still updated when the template cannot be loaded.
void AchievementPanel::Refresh() {
    const engine::Template row = engine::Resources::LoadTemplate(itemName);
    if (gridRect && row) {
        for (const auto& [type, group] : achieveDic) {
            if (!group->nextItem) continue;
            engine::GameObject* obj = engine::Instantiate(row, gridRect->transform());
            if (!obj) continue;
            obj->transform()->SetLocalScale({1.f, 1.f, 1.f});
            // Only the depth is reset to 0; x and y stay as the new row has them.
            const engine::vec3 p = obj->transform()->localPosition();
            obj->transform()->SetLocalPosition({p.x, p.y, 0.f});
            if (auto* item = obj->GetComponent<AchievementUIItem>())
                item->Init(group, GetNumByAchieveType(type));
            else
                engine::Debug::LogError("[AchievementPanel] the row template \"" + itemName +
                                        "\" has no AchievementUIItem");
        }
    }
    ResetLength();
    if (emptyTip) emptyTip->SetActive(rowCount() == 0);
}

int AchievementPanel::rowCount() const {
    return gridRect ? gridRect->transform()->childCount() : 0;
}

// Counts every child as one full row, so the grid is taken to have a single column. Three rows of
// 100 with a spacing of 10 need 3 * 100 + 2 * 10 = 320. The width is left alone.
void AchievementPanel::ResetLength() {
    if (!grid || !gridRect) return;
    const int rows = rowCount();
    // No rows take no height (not minus one spacing).
    const float height = rows == 0 ? 0.f : grid->cellSize.y * rows + grid->spacing.y * (rows - 1);
    gridRect->SetSizeDelta({gridRect->sizeDelta().x, height});
}

void AchievementPanel::DeleteChild() {
    if (!gridRect) return;
    engine::Transform* t = gridRect->transform();
    // Runs from the last child to the first, so removing one does not shift the indices still to
    // be visited.
    for (int i = t->childCount() - 1; i >= 0; --i) engine::DestroyImmediate(t->GetChild(i)->gameObject());
}

void AchievementPanel::OnBackClick() {
    DeleteChild();
    SoundManager* sound = SoundManager::Instance();
    const ResourceConfigScript* registry = ResourceConfigScript::Instance();
    if (sound && registry) sound->PlayEffect(registry->btnAudio);
    // The manager hides the page only if the object it holds for it is this panel; a panel created
    // some other way destroys itself. Nothing may touch a member after that, since the object is
    // gone.
    UIMgr* mgr = UIMgr::Existing();
    if (mgr && mgr->GetUI(page) == this)
        mgr->HideUI(page);
    else
        engine::DestroyImmediate(gameObject());
}

int AchievementPanel::GetNumByAchieveType(AchievementType type) const {
    const AchievementInfoManager* mgr = AchievementInfoManager::Instance();
    return mgr ? mgr->GetNumByAchieveType(type) : 0;
}

}  // namespace Rotmarch
