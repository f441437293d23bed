// Every text of the screens fits its box at the 1280-wide reference canvas: each wording
// (both input forms of a text that has two, the widest values the code writes into the others)
// and each placeholder picture's label, measured through the font without a GPU. A text must
// stay inside its own rectangle and keep a margin to the box it sits in: the nearest picture
// around it (a button, a panel, the screen's backdrop).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "battle/Weapon.h"
#include "core/DailyTask.h"
#include "core/GameApp.h"
#include "core/GameConfig.h"
#include "core/GameState.h"
#include "core/ResourceConfigScript.h"
#include "enemies/LevelCtrl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "screens/AchievementUIItem.h"
#include "screens/ArenaReward.h"
#include "screens/DailyItemInfo.h"
#include "screens/DayReward.h"
#include "screens/GunUpgradeItem.h"
#include "screens/InputFormText.h"
#include "screens/ModeSelect.h"
#include "screens/UIArena.h"
#include "screens/UIEndlessAccount.h"
#include "screens/UIEndlessMode.h"
#include "screens/UIInGame.h"
#include "screens/UIPlaceholder.h"
#include "screens/UIRank.h"
#include "screens/UISelectGun.h"
#include "screens/UIShowTip.h"
#include "screens/UIUnlockModel.h"
#include "tests/screens/ScreenFixture.h"

namespace {

using namespace Rotmarch;

// Measures the texts and picture labels of the screen templates and reports those that leave their
// rectangle or come too close to their box. Check handles one template: it builds the tree, joins
// the template's wordings with those RuntimeTexts lists, and passes each measured block through
// InCanvas and Misfit; pictures go the same way with RuntimeSprites. Both tables are keyed by
// object path below the screen's root, so they must be changed along with a template whose objects
// are renamed or moved. Measuring happens in the fixture's canvas, which Check exchanges while a
// template uses its own.
constexpr float kMarginX = 12.f;     // canvas units between a text and its box, left and right
constexpr float kMarginY = 4.f;      // the same above and below the line box
constexpr float kLabelMargin = 6.f;  // a placeholder picture's label to its picture's sides
// Loosens each limit by half a unit: with a margin of 12, a text 11.6 from its box passes and one
// at 11.4 is reported.
constexpr float kSlack = 0.5f;       // rounding

// A rectangle by its lower left (x0, y0) and upper right (x1, y1) corners, in canvas units with y
// upwards.
struct Box {
    float x0, y0, x1, y1;
};

// The weapon screen's gun names (display names), prices, ratings and every upgrade row's value at
// its base and at its maximum, for every configured gun.
std::map<std::string, std::vector<std::string>> WeaponScreenTexts() {
    // Values are collected under the object path of the text that shows them, over all guns, so
    // each text is later measured with the wording of every gun. Without a configuration the map
    // stays empty and only the template's own texts are measured.
    std::map<std::string, std::vector<std::string>> out;
    GameApp& app = GameApp::GetInstance();
    if (!app.gameConfig) return out;
    // One entry for each upgrade row: the object's name, the member of WeaponConfig that holds its
    // figures, the direction of the upgrade (1 raises the value, -1 lowers it, as for the reload
    // time), and whether the value is a whole count.
    const struct {
        const char* row;
        const UpgradeConfig WeaponConfig::*conf;
        float sign;
        bool whole;
    } tracks[] = {{"Damage", &WeaponConfig::damageConf, 1, false},
                  {"Frequency", &WeaponConfig::attackRateConf, -1, false},
                  {"Accuracy", &WeaponConfig::accuracyConf, 1, false},
                  {"Reload", &WeaponConfig::reloadConf, -1, false},
                  {"Charger", &WeaponConfig::chargerConf, 1, true}};
    for (const WeaponConfig* c : app.GetGameConfig().GetWeapons()) {
        if (!c) continue;
        // A gun without a display name is shown under its configured name.
        const auto named = UISelectGun::DisplayNames().find(c->name);
        const std::string name = named == UISelectGun::DisplayNames().end() ? c->name : named->second;
        for (const char* path : {"GunName", "Slots/Slot0/Name", "Slots/Slot1/Name"})
            out[path].push_back(name);
        out["BuyButton/Price"].push_back(std::to_string(std::abs(c->price)));
        for (const auto& t : tracks) {
            const UpgradeConfig& u = c->*t.conf;
            // A whole count is computed here and cut to an integer: a base of 30 with 5 levels of
            // 2.5 gives 42.5 and so 42. The other rows take their maximum from the weapon code, so
            // the test follows any change there.
            const float max = t.whole
                                  ? static_cast<float>(static_cast<int>(u.baseData + u.maxLevel * u.upFactor))
                                  : Weapon::CaculateUpgradeValue(u, t.sign);
            const std::string row = std::string("Upgrades/") + t.row;
            // The text shows the current value and the maximum with a slash between them. Both
            // ends are measured, because the base may need more digits than the maximum.
            for (float v : {u.baseData, max})
                out[row + "/Value"].push_back(GunUpgradeItem::FormatValue(v) + "/" +
                                              GunUpgradeItem::FormatValue(max));
            // The step asked for is the last one that can be bought: with 5 levels it is step 4,
            // counted from 0. A row without levels uses step 0, so that the index does not become
            // negative.
            const int levels = static_cast<int>(u.maxLevel);
            out[row + "/UpgradeButton/Price"].push_back(
                std::to_string(Weapon::CaculateUpgradePrice(u, levels > 0 ? levels - 1 : 0)));
        }
    }
    // Assigned and not collected from the guns: a fixed wide number stands for the fire power.
    out["FirePowerRow/FirePower"] = {"99999"};
    return out;
}

// The widest values the screens write into their texts, by object path under the screen.
std::map<std::string, std::vector<std::string>> RuntimeTexts(const std::string& screen) {
    // The result is chosen by the template's name. A screen with no entry gets an empty map and is
    // measured with its template texts alone.
    if (screen == "UIInGame") {
        // The mission sentences come from the level configuration, so a new or longer one is
        // measured without a change here. Empty ones are left out.
        std::vector<std::string> missions, banners;
        if (GameApp::GetInstance().gameConfig)
            for (const LevelCfg* cfg : GameApp::GetInstance().GetGameConfig().GetLevelCfgs())
                if (cfg && !cfg->mission.empty()) missions.push_back(cfg->mission);
        // The banner is built by the same function for each kind of objective, with a two-digit
        // count as the wide case.
        for (LevelTarget t : {LevelTarget::KILL_ENEMY, LevelTarget::HEADSHOT, LevelTarget::KILL_BOSS,
                              LevelTarget::SURVIVOR, LevelTarget::DEFEND})
            banners.push_back(LevelCtrl::ObjectiveText(t, 99));
        return {{"HpPanel/PlayerHp", {"100"}},
                {"AmmoPanel/CurBullet", {"200"}},
                {"AmmoPanel/MaxBullet", {"200"}},
                {"RewardTargetProcess/RewardMissionNum", {"99/99"}},
                {"HeadShot/HeadShotNum", {"99"}},
                {"MissionDesc", missions},
                {"RewardMissionTarget/RewardMissionDesc", banners}};
    }
    if (screen == "UIComplete")
        return {{"Panel/LevelNumRow/LevelNum", {"99999"}},
                {"Panel/LevelKillRow/LevelKill", {"99999"}},
                {"Panel/LevelHeadShotRow/LevelHeadShot", {"99999"}},
                {"Panel/LevelTotalRow/LevelTotal", {"999999"}}};
    // The two screens name their slider rows alike and share one entry.
    if (screen == "UIPause" || screen == "UISetting")
        return {{"Panel/Slider1Row/Slider1Text", {"100%"}}, {"Panel/Slider2Row/Slider2Text", {"100%"}}};
    if (screen == "UIShowTip")
        return {{"Panel/Num", {"99999"}}, {"Panel/VideoCD", {UIShowTip::VideoCDText(999)}}};
    if (screen == "UIGetReward") {
        // The names come from the weapons in the game state, since the popup writes the name it is
        // given.
        std::vector<std::string> guns;
        if (GameApp::GetInstance().gameState)
            for (const auto& w : GameApp::GetInstance().GetGameState().GetWeapons()) guns.push_back(w->Name);
        return {{"Panel/CashItem/CashText", {"99999"}},
                {"Panel/DiaItem/DiaText", {"9999"}},
                {"Panel/GunItem/GunText", guns}};
    }
    if (screen == "UINeedBuy" || screen == "UINotEnough")
        return {{"Panel/Button1/Label", {"免费", "取消"}}, {"Panel/Button2/Label", {"购买", "商店"}}};
    if (screen == "UIShop")
        return {{"MoneyPanel/Coin/Num", {"9999999"}}, {"MoneyPanel/Diamond/Num", {"99999"}}};
    if (screen == "UITip") return {{"Content", {"钻石不足，看视频或者去商店获得钻石"}}};
    if (screen == "FlagTextPanel") return {{"Panel/Text", {"获得物品:ID=1001,数量=10ID=1002,数量=5"}}};
    if (screen == "UIDialog")
        return {{"Box/Content", {"你终于来了！附近全是僵尸。先消灭3只僵尸，再去找一箱补给，然后去据点。"}}};
    if (screen == "UISideTip") return {{"Box/Content", {"前面就是补给站，跟紧我，注意两边的丧尸！"}}};
    if (screen == "AdEmpty")
        return {{"CustomCanvas/Panel/RewardDialog/Text_Dialog",
                 {"观看视频获取奖励", "观看视频可以复活", "观看视频解锁"}}};
    if (screen == "UILevel") {
        // The mode names are read from the template's own ModeSelect components, hidden ones
        // included, so they need no second list here. The descriptions and gun names come from the
        // configuration.
        std::vector<std::string> modes, descs, guns;
        if (engine::Template t = engine::Resources::LoadTemplate("screens/UILevel"))
            for (const ModeSelect* m : t.root()->GetComponentsInChildren<ModeSelect>(true))
                modes.push_back(m->modeDisplayName);
        if (GameApp::GetInstance().gameConfig) {
            const GameConfig& config = GameApp::GetInstance().GetGameConfig();
            for (const LevelCfg* cfg : config.GetLevelCfgs())
                if (cfg) descs.push_back(cfg->desc);
            for (const WeaponConfig* w : config.GetWeapons())
                if (w) guns.push_back(w->name);
        }
        return {{"Main/LevelNum", {"30/30"}},
                {"Main/LevelName", modes},
                {"Main/LevelDesc", descs},
                {"Main/Requirement/LevelNeedFight", {"99999"}},
                {"Main/Requirement/Gun0Fight", {"99999"}},
                {"Main/Requirement/Gun1Fight", {"99999"}},
                {"Main/Reward/RewardNum", {"+99999"}},
                {"Main/Recommend/RecommendName", guns},
                {"Main/ArenaButton/ArenaLevel", {"关卡 9999"}},
                {"Modes/Mode1/RewardTime", {"03:00"}},
                {"LotteryButton/Time", {"01:59"}}};
    }
    // Built from the screen's own table of texts, so an added text is measured too.
    if (screen == "UIUnlockModel")
        return {{"Panel/CenterTxt", {UIUnlockModel::kTexts.begin(), UIUnlockModel::kTexts.end()}}};
    if (screen == "UISelectGun") return WeaponScreenTexts();
    if (screen == "AchievementItem")
        return {
            {"Name", {"累计击杀僵尸 VIII", "钻石收藏家 XXXVIII"}},
            {"Desc", {"累计击杀 1000000 只僵尸", "升级枪械 1000 次"}},
            {"ProcessText", {"9999999/9999999"}},
            {"Reward/Num", {"99999"}},
            {"ClaimButton/Label",
             {AchievementUIItem::kClaimText, AchievementUIItem::kOpenText, AchievementUIItem::kDoneText}}};
    if (screen == "UIArena" || screen == "UIRank") {
        std::map<std::string, std::vector<std::string>> out;
        // Both screens depend on the saved state; without it there is nothing to build from.
        if (!GameApp::GetInstance().gameState) return out;
        const GameState& state = GameApp::GetInstance().GetGameState();
        if (screen == "UIRank") {
            // Any name may land in any row, so each row is measured with all of them, the player's
            // own included.
            std::vector<std::string> names = {UIRank::kMyName};
            for (const RankInfo& r : state.GetAllRankInfo()) names.push_back(r.name);
            // The lowest place possible: with 50 listed names the player makes it 51.
            const std::string places = std::to_string(state.GetAllRankInfo().size() + 1);
            for (int i = 0; i < UIRank::kRows; ++i) {
                const std::string row = "Board/Row" + std::to_string(i) + "/";
                out[row + "Rank"] = {places};
                out[row + "Username"] = names;
                out[row + "Score"] = {"9999999"};
            }
            return out;
        }
        // Everything of the table collected at once.
        int cash = 0, dia = 0, waveCash = 0, waveDia = 0;
        std::vector<std::string> guns;
        // The tiles show everything collected and need the sum; a ladder row shows a single reward
        // and needs the largest. Rewards of 100 and 300 cash give 400 for the tile and 300 for the
        // rows.
        for (const ArenaRewardInfo& r : state.recordTables.allArenaRewards()) {
            cash += r.cash;
            dia += r.dia;
            waveCash = std::max(waveCash, r.cash);
            waveDia = std::max(waveDia, r.dia);
            // The word null in the table means that the reward has no gun.
            if (r.gunName != "null") guns.push_back(r.gunName);
        }
        for (int i = 0; i < 5; ++i) {
            const std::string row = "Ladder/Row" + std::to_string(i) + "/";
            out[row + "Lv"] = {ArenaReward::WaveText(9999)};
            out[row + "Cash/Num"] = {std::to_string(waveCash)};
            out[row + "Dia/Num"] = {std::to_string(waveDia)};
            out[row + "GunName"] = guns;
        }
        out["Tiles/RewardCash/CashText"] = {std::to_string(cash)};
        out["Tiles/RewardDia/DiaText"] = {std::to_string(dia)};
        // The widest rank is the last place, with the number of entries as both figures. The
        // wording for a player without a rank is measured too.
        out["Side/Rank"] = {UIArena::RankText(static_cast<int>(state.GetAllRankInfo().size()),
                                              static_cast<int>(state.GetAllRankInfo().size())),
                            UIArena::kUnranked};
        return out;
    }
    if (screen == "UIDaily") {
        std::map<std::string, std::vector<std::string>> out{
            {"Panel/EnergyRow/Number", {"100"}},
            {"Panel/Tip",
             {DailyItemInfo::kEndlessLockedTip, DailyItemInfo::kDefendLockedTip,
              DailyItemInfo::kRewardLockedTip, DailyItemInfo::kRewardNotReadyTip}}};
        // The row objects carry the tasks' names, so the paths are built with DailyTaskName and a
        // new task is covered through the count.
        for (int t = 0; t < kDailyTaskCount; ++t) {
            const std::string row =
                "Panel/List/Viewport/Content/" + std::string(DailyTaskName(DailyTask(t))) + "/";
            out[row + "Count"] = {"1000/1000"};
            out[row + "EnergyBack/Energy"] = {"+20"};
        }
        for (int i = 0; i < 5; ++i) {
            const std::string box = "Panel/Boxes/Box" + std::to_string(i) + "/";
            out[box + "CashRow/Cash"] = {"99999"};
            out[box + "DiaRow/Dia"] = {"9999"};
        }
        return out;
    }
    if (screen == "UISign") {
        std::map<std::string, std::vector<std::string>> out;
        // The object's name has to be spelled as it is in the template, or the wording would not
        // be matched.
        for (int d = 1; d <= 7; ++d)
            out["Panel/Days/Day" + std::to_string(d) + "/RewardConut"] = {DayReward::kClaimedText};
        return out;
    }
    if (screen == "UIEndlessMode")
        return {{"TimePanel/Time", {"180"}},
                {"ScorePanel/Score", {"999999"}},
                {"EnemyPanel/Enemies", {"99"}},
                {"Tip/Desc", {"尸潮 999 开始"}},
                {"Count", {"START", "3"}}};
    if (screen == "UIEndlessAccount")
        return {{"Panel/ScoreRow/Score", {"9999999"}},
                {"Panel/ScoreRow/AddScore", {"+99999"}},
                {"Panel/MissionCashRow/MissionCash", {"99999"}},
                {"Panel/MissionCashRow/MissionDia", {"99"}},
                {"Panel/KillCashRow/KillCash", {"99999"}},
                {"Panel/HeadShotCashRow/HeadShotCash", {"99999"}},
                {"Panel/TotalCashRow/TotalCash", {"999999"}},
                {"Panel/TotalCashRow/TotalDia", {"999"}}};
    return {};
}

// Cuts the root's path off the front: below Canvas/UILevel, the object
// Canvas/UILevel/Main/LevelNum becomes Main/LevelNum. The call of rfind at position 0 tests for a
// prefix. An object outside the root, or the root itself, keeps its full path because the slash is
// part of the prefix.
std::string PathUnderRoot(engine::GameObject* root, engine::GameObject* obj) {
    const std::string full = obj->Path(), base = root->Path() + "/";
    return full.rfind(base, 0) == 0 ? full.substr(base.size()) : full;
}

// The pictures the screens swap in, by object path: the guns, the objective icons, the mode buttons
// and the badges.
std::map<std::string, std::vector<std::shared_ptr<engine::Sprite>>> RuntimeSprites(const std::string& screen,
                                                                                   engine::GameObject* root) {
    std::map<std::string, std::vector<std::shared_ptr<engine::Sprite>>> out;
    // The registry may be missing; each use checks it, and then only pictures held by the
    // template's components are listed.
    ResourceConfigScript* registry = ResourceConfigScript::Instance();
    if (screen == "UILevel") {
        // A mode button changes between two pictures. Its path is taken from the image the
        // component points to, so it need not be written out here.
        for (const ModeSelect* m : root->GetComponentsInChildren<ModeSelect>(true))
            if (m->btnImage) out[PathUnderRoot(root, m->btnImage->gameObject())] = {m->select, m->unSelect};
        if (registry) {
            // Any gun may appear in these places, so each gets the whole list of gun pictures.
            for (const char* gun : {"Main/Requirement/Gun0", "Main/Requirement/Gun1", "Main/Recommend"})
                out[gun].assign(registry->gunSprite.begin(), registry->gunSprite.end());
            out["Main/RankIcon"] = registry->arenaRankIcon;
        }
        return out;
    }
    if (screen == "UIUnlockModel") {
        if (registry) out["Panel/ModelIcon"] = registry->modelIcon;
        return out;
    }
    if (screen == "UIArena") {
        if (auto* arena = root->GetComponent<UIArena>()) out["Side/BadgeDesc"] = arena->allBadgeDesc;
        if (!registry) return out;
        out["Side/Badge"] = registry->arenaRankIcon;
        out["Tiles/RewardGun/GunSprite"].assign(registry->gunSprite.begin(), registry->gunSprite.end());
        for (int i = 0; i < 5; ++i)
            out["Ladder/Row" + std::to_string(i) + "/GunSprite"].assign(registry->gunSprite.begin(),
                                                                        registry->gunSprite.end());
        return out;
    }
    if (screen == "UISelectGun" && registry)
        for (const char* path : {"Slots/Slot0/Gun", "Slots/Slot1/Gun"})
            out[path].assign(registry->gunSprite.begin(), registry->gunSprite.end());
    if (screen == "UIGetReward" && registry)
        out["Panel/GunItem/GunSprite"].assign(registry->gunSprite.begin(), registry->gunSprite.end());
    // Found by its component instead of the template's name; a screen without it passes on to the
    // checks below.
    if (auto* endless = root->GetComponent<UIEndlessMode>()) {
        out["Buff/Icon"] = endless->icons;
        out["Buff/Name"] = endless->names;
    }
    if (auto* account = root->GetComponent<UIEndlessAccount>())
        out["Panel/Title"] = {account->spWin, account->spFail};
    if (screen != "UIInGame") return out;
    if (registry) out["AmmoPanel/GunSprite"].assign(registry->gunSprite.begin(), registry->gunSprite.end());
    if (auto* ui = root->GetComponent<UIInGame>())
        out["RewardTargetProcess/RewardIcon"] = ui->rewardTypeIcons;
    return out;
}

class ScreenTextFitTest : public screentest::ScreenTest {
protected:
    // Has to give the same keys as PathUnderRoot, because Check looks up the paths made here in
    // the table of pictures that the other function filled.
    std::string PathUnder(engine::GameObject* root, engine::GameObject* obj) const {
        const std::string full = obj->Path(), base = root->Path() + "/";
        return full.rfind(base, 0) == 0 ? full.substr(base.size()) : full;
    }

    // Moves a rectangle from an object's local space into the canvas by its offset from the lower
    // left corner. If the object's rect starts at x = -50 and that corner lies at 100 in the
    // canvas, a local x of -40 becomes 110. Width and height are carried over as they are, so this
    // holds only for objects that are neither scaled nor rotated; Check sets the scales to 1 for
    // this reason.
    Box InCanvas(const engine::RectTransform* rt, const engine::Rect& local) const {
        const engine::Rect r = rt->rect();
        engine::vec2 c[4];
        rt->GetCornersIn(canvas->transform(), c);
        const float x = c[0].x + (local.x - r.x), y = c[0].y + (local.y - r.y);
        return {x, y, x + local.width, y + local.height};
    }

    // The nearest picture around the object (not its own).
    const engine::RectTransform* BoxOf(engine::GameObject* obj) const {
        // The climb starts at the parent, so a picture on the object itself is passed over. If no
        // parent has a picture, the whole canvas is the box.
        for (engine::Transform* t = obj->transform()->parent(); t; t = t->parent())
            if (t->gameObject()->GetComponent<engine::Image>())
                return t->gameObject()->GetComponent<engine::RectTransform>();
        return canvas->GetComponent<engine::RectTransform>();
    }

    // Whether a block lies in its own rectangle and keeps the margins to its box.
    static std::string Misfit(const Box& block, const Box& own, const Box& box, float marginX = kMarginX) {
        // Returns an empty string for a block that fits, else one remark for each side at fault.
        // The own rectangle is tested without a margin, the box with one. Only the side margin can
        // be chosen by the caller; the one above and below is the same for texts and labels.
        std::string out;
        if (block.x0 < own.x0 - kSlack || block.x1 > own.x1 + kSlack || block.y0 < own.y0 - kSlack ||
            block.y1 > own.y1 + kSlack)
            out +=
                engine::Str(" sticks out of its own rectangle (", block.x0, ",", block.y0, ")-(", block.x1,
                            ",", block.y1, ") in (", own.x0, ",", own.y0, ")-(", own.x1, ",", own.y1, ");");
        if (block.x0 < box.x0 + marginX - kSlack) out += engine::Str(" left margin ", block.x0 - box.x0, ";");
        if (block.x1 > box.x1 - marginX + kSlack)
            out += engine::Str(" right margin ", box.x1 - block.x1, ";");
        if (block.y0 < box.y0 + kMarginY - kSlack)
            out += engine::Str(" bottom margin ", block.y0 - box.y0, ";");
        if (block.y1 > box.y1 - kMarginY + kSlack) out += engine::Str(" top margin ", box.y1 - block.y1, ";");
        return out;
    }

    // Every misfit of the screen's texts and picture labels, one a line; and how many were measured.
    std::string Check(const std::string& screen, int& measured, const std::string& folder = "screens/") {
        // Builds, measures and destroys one template. The report is empty if all fits, and
        // measured is raised by one for each wording or label tested, so the caller can tell a
        // clean result from one where nothing was found.
        const engine::Template tpl = engine::Resources::LoadTemplate(folder + screen);
        // A tree that brings its own canvas (the advert manager's) is measured in that canvas.
        const bool ownCanvas = tpl && !tpl.root()->GetComponent<engine::RectTransform>();
        engine::GameObject* root = engine::Instantiate(tpl, ownCanvas ? nullptr : canvas->transform());
        if (!root) return "the template did not load\n";
        // Kept so that the member can be put back on the ways out below; InCanvas and BoxOf read
        // the member and would otherwise go on using the canvas of a destroyed tree.
        engine::Canvas* const screenCanvas = canvas;
        if (ownCanvas) canvas = root->GetComponentInChildren<engine::Canvas>(true);
        if (!canvas) {
            canvas = screenCanvas;
            engine::DestroyImmediate(root);
            return "the template has neither a rectangle nor a canvas of its own\n";
        }
        // Everything shown at once (hints, bars and flashes included), at rest: no element is
        // scaled (tweens scale them only while they play).
        for (engine::Transform* t : root->GetComponentsInChildren<engine::Transform>(true)) {
            // Hidden objects are switched on as well, so texts that appear only at times are laid
            // out and measured with the rest.
            t->gameObject()->SetActive(true);
            t->SetLocalScale({1.f, 1.f, 1.f});
        }
        const auto runtime = RuntimeTexts(screen);
        std::string out;
        for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(true)) {
            const std::string path = PathUnder(root, text->gameObject());
            std::vector<std::string> wordings;
            // A text with two input forms is measured in both, whichever fits the machine the test
            // runs on. The template's own text must be one of the two, or it would show a wording
            // that is not measured.
            if (auto* form = text->GetComponent<InputFormText>()) {
                wordings = {form->desktopText, form->touchText};
                if (text->text != form->desktopText && text->text != form->touchText)
                    out += path + ": the template's text is neither wording\n";
            } else if (!text->text.empty()) {
                wordings = {text->text};
            }
            // The screen's runtime values are added to the template's wording and do not replace
            // it, because the template's text can be on the screen until the first update.
            if (auto it = runtime.find(path); it != runtime.end())
                wordings.insert(wordings.end(), it->second.begin(), it->second.end());
            const auto* rt = text->GetComponent<engine::RectTransform>();
            // Both rectangles are taken once before the loop; only the block of the text is
            // measured again for each wording.
            const Box own = InCanvas(rt, rt->rect());
            const engine::RectTransform* boxRt = BoxOf(text->gameObject());
            const Box box = InCanvas(boxRt, boxRt->rect());
            for (const std::string& w : wordings) {
                if (w.empty()) continue;
                // The wording is written into the live component, since textRect measures what it
                // holds. It is not put back, as the tree is destroyed at the end.
                text->text = w;
                ++measured;
                if (const std::string m = Misfit(InCanvas(rt, text->textRect()), own, box); !m.empty())
                    out += path + " \"" + w + "\":" + m + "\n";
            }
        }
        // Placeholder pictures carry a label; it keeps a smaller margin inside its own picture.
        const auto sprites = RuntimeSprites(screen, root);
        for (engine::Image* image : root->GetComponentsInChildren<engine::Image>(true)) {
            const std::string path = PathUnder(root, image->gameObject());
            // The template's picture comes first, followed by those the code may swap in.
            std::vector<std::shared_ptr<engine::Sprite>> shown = {image->sprite};
            if (auto it = sprites.find(path); it != sprites.end())
                shown.insert(shown.end(), it->second.begin(), it->second.end());
            const auto* rt = image->GetComponent<engine::RectTransform>();
            const std::shared_ptr<engine::Sprite> own = image->sprite;
            for (const auto& s : shown) {
                // A missing sprite's stand-in is labelled with its name, which is no text of the screen.
                if (!s || s->label.empty() || s->isFallback()) continue;
                // The sprite is set before drawnRect and labelRect are read, so that both are
                // taken with this picture in place.
                image->sprite = s;
                const Box picture = InCanvas(rt, image->drawnRect());
                ++measured;
                // The picture serves as both the own rectangle and the box, so a label is held to
                // the drawn area and not to the object's full rectangle.
                if (const std::string m =
                        Misfit(InCanvas(rt, image->labelRect()), picture, picture, kLabelMargin);
                    !m.empty())
                    out += path + " label \"" + s->label + "\":" + m + "\n";
            }
            // Put back after the last swap, so the object ends with the picture it came with.
            image->sprite = own;
        }
        engine::DestroyImmediate(root);
        canvas = screenCanvas;
        return out;
    }

    // The base class makes the canvas first, and Init then loads the configuration and the
    // registry that the tables read. The width must be 1280 because the margins and rectangles are
    // in units of that canvas, and without a valid font the measured sizes would say nothing about
    // the real ones.
    void SetUp() override {
        ScreenTest::SetUp();
        GameApp::GetInstance().Init();  // the configuration (level missions) and the registry
        canvas = engine::FindObjectOfType<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        ASSERT_FLOAT_EQ(canvas->size().x, 1280.f);
        ASSERT_TRUE(engine::Font::Default()->valid()) << "the CJK font is needed (fonts-wqy-microhei)";
    }

    // The space in which the boxes are compared. It is not owned here, and Check points it at a
    // template's own canvas while it measures that one.
    engine::Canvas* canvas = nullptr;
};

// Every screen template that is built (not a labelled placeholder) is measured, so a new screen
// is checked as soon as it exists.
TEST_F(ScreenTextFitTest, EveryTextOfEveryScreenFitsItsBox) {
    std::vector<std::string> screens;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ROTMARCH_ASSET_DIR) /
                                                                 "templates" / "screens"))
        if (entry.path().extension() == ".json") screens.push_back(entry.path().stem().string());
    // A directory is listed in no fixed order; sorting keeps the order of the reports the same
    // from run to run.
    std::sort(screens.begin(), screens.end());
    int built = 0;
    for (const std::string& screen : screens) {
        // A first copy is made only to see whether the template is a placeholder, and is destroyed
        // before Check builds its own.
        engine::GameObject* probe =
            engine::Instantiate(engine::Resources::LoadTemplate("screens/" + screen), canvas->transform());
        ASSERT_NE(probe, nullptr) << screen;
        const bool placeholder = probe->GetComponent<UIPlaceholder>() != nullptr;
        engine::DestroyImmediate(probe);
        if (placeholder) continue;
        ++built;
        int measured = 0;
        EXPECT_EQ(Check(screen, measured), "") << screen;
        // An empty report also comes from a screen in which no text was found, so the count must
        // show that something was tested.
        EXPECT_GT(measured, 0) << screen << ": nothing measured";
    }
    // Guards against a folder that is empty or holds nothing but placeholders, where the loop
    // would pass without a single check.
    EXPECT_GE(built, 6) << "the battle's screens at least";
}

// The advert manager's dialogs lie over every screen and are measured the same way.
TEST_F(ScreenTextFitTest, TheAdvertDialogsTextsFitTheirBoxes) {
    int measured = 0;
    EXPECT_EQ(Check("AdEmpty", measured, "managers/"), "");
    // Here too a minimum is asked for, so that a dialog which has lost its texts does not pass
    // unnoticed.
    EXPECT_GE(measured, 8);
}

}  // namespace
