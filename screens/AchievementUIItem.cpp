/*
 * Shows one achievement tier and pays out its reward. Init is the single entry for drawing: it
 * lets the achievement system update the group, fills the texts and the bar from the current tier,
 * and then picks one of three button states. A click checks the group again, pays through
 * GetReward, advances the group and calls Init once more, so the row redraws itself from the group
 * instead of keeping state of its own. Display and payment both read the reward string through
 * ParseRewards, so they agree on what it contains.
 */
#include "screens/AchievementUIItem.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "core/AchievementGroup.h"
#include "core/AchievementSystem.h"
#include "core/ArabitToRoman.h"
#include "core/GameApp.h"
#include "core/GameState.h"
#include "core/ResourceConfigScript.h"
#include "core/TipType.h"
#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "screens/UIMgr.h"

namespace Rotmarch {

ENGINE_REGISTER_COMPONENT(AchievementUIItem)

namespace {

// Does nothing for an unset reference, so a row template may leave parts out. For a GameObject
// reference this overload is preferred to the template below, which goes through a component's
// object.
void SetActive(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

template <class C>
void SetActive(const engine::Ref<C>& c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (t) t->text = value;
}

// The whole token must be a number: "100x" fails because parsing stops before the end. from_chars
// also accepts "inf" and "nan", hence the isfinite check. The INT_MAX limit keeps the later casts
// to int in range.
bool ParseAmount(const std::string& token, double& out) {
    const char* end = token.data() + token.size();
    const auto [ptr, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0 && out <= INT_MAX;
}

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would not end.
std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

}  // namespace

void AchievementUIItem::Describe(engine::Describer& d) {
    Component::Describe(d);
    d.Field("nameText", &AchievementUIItem::nameText);
    d.Field("descText", &AchievementUIItem::descText);
    d.Field("buttonText", &AchievementUIItem::buttonText);
    d.Field("processText", &AchievementUIItem::processText);
    d.Field("processBar", &AchievementUIItem::processBar);
    d.Field("button", &AchievementUIItem::button);
    d.Field("buttonImage", &AchievementUIItem::buttonImage);
    d.Field("starArray", &AchievementUIItem::starArray);
    d.Field("rewardParent", &AchievementUIItem::rewardParent);
    d.Field("rewardMax", &AchievementUIItem::rewardMax);
    d.Field("rewardImg", &AchievementUIItem::rewardImg);
    d.Field("rewardText", &AchievementUIItem::rewardText);
    d.Method("OnReceiveClick", &AchievementUIItem::OnReceiveClick);
}

std::optional<std::vector<AchievementUIItem::RewardPair>> AchievementUIItem::ParseRewards(
    const std::string& rewards) {
    std::vector<std::string> tokens;
    std::string token;
    // The added comma closes the last token. "Coin_100,Diamond_5" becomes Coin, 100, Diamond, 5
    // and then two pairs. An empty string yields an empty list, which counts as parsed, unlike the
    // nullopt for a bad amount.
    for (char c : rewards + ",") {
        if (c == '_' || c == ',') {
            if (!token.empty()) tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    std::vector<RewardPair> pairs;
    for (size_t i = 0; i + 1 < tokens.size(); i += 2) {
        RewardPair pair{tokens[i], 0};
        if (!ParseAmount(tokens[i + 1], pair.amount)) return std::nullopt;
        pairs.push_back(pair);
    }
    return pairs;
}

std::string AchievementUIItem::FormatNumber(double n) {
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, n);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
}

std::string AchievementUIItem::Described() const {
    if (!achieveGather) return "an unbound achievement row";
    return AchievementTypeName(achieveGather->type()) + " \"" + achieveGather->achievementInfo.Name +
           "\" tier " + std::to_string(achieveGather->currentIndex() + 1);
}

// Runs when the panel builds the row and again after a claim. The group is recalculated before
// anything is read from it, because that can change the completion flags the rest of the method
// depends on.
void AchievementUIItem::Init(AchievementGroup* group, double num) {
    numValue = num;
    achieveGather = group;
    if (!gameState) gameState = &GameApp::GetInstance().GetGameState();
    if (!group) return;
    AchievementSystem::Instance().CalculateAchievement(group->type(), num);
    const AchievementItem* tier = group->Tier(group->currentIndex());
    const AchievementInfo& info = group->achievementInfo;
    SetText(nameText, info.Name + " " + ZombieMath::ArabitToRoman::Exchange(group->currentIndex() + 1));
    // Progress is capped at the tier's count: 12 of 10 fills the bar and reads "10/10", while 7 of
    // 10 reads "7/10". Without a tier the count is 0.
    const double count = tier ? tier->Count : 0;
    if (processBar) {
        processBar->SetMaxValue(static_cast<float>(count));
        processBar->SetValueWithoutNotify(static_cast<float>(num > count ? count : num));
    }
    SetText(processText, num > count ? FormatNumber(count) + "/" + FormatNumber(count)
                                     : FormatNumber(num) + "/" + FormatNumber(count));
    SetText(descText, ReplaceAll(info.Desc, "{0}", FormatNumber(count)));
    RefreshRewardParent();
    RefreshStar();
    // Complete but unclaimed offers the claim, complete and claimed shows the finished look, and
    // anything else shows a disabled button. HideReward must run after RefreshRewardParent, which
    // shows the reward again and hides rewardMax.
    if (group->isComplete() && !group->isReceive()) {
        engine::Debug::Log("成就已达成");
        RefreshButton();
    } else if (group->isComplete() && group->isReceive()) {
        SetText(processText, "");
        SetText(buttonText, kDoneText);
        HideReward();
    } else {
        SetText(buttonText, kOpenText);
        DisableButton();
    }
}

// The row has one image and one text for the reward, so with several payable pairs the last one
// stays visible: "Coin_100,Diamond_5" shows the diamond icon and 5. If no pair is payable, or the
// string does not parse, the reward area is hidden.
void AchievementUIItem::RefreshRewardParent() {
    const AchievementItem* tier =
        achieveGather ? achieveGather->Tier(achieveGather->currentIndex()) : nullptr;
    const auto pairs = tier ? ParseRewards(tier->Rewards) : std::nullopt;
    const ResourceConfigScript* registry = ResourceConfigScript::Instance();
    bool shown = false;
    for (const RewardPair& pair : pairs.value_or(std::vector<RewardPair>{})) {
        // Only the two currencies are paid, so only they are shown.
        const bool coin = pair.name == "Coin";
        if (!coin && pair.name != "Diamond") continue;
        if (rewardImg && registry) rewardImg->sprite = coin ? registry->coinIcon : registry->diamondIcon;
        // Truncated the same way as the payment, which casts to int: 2.9 is shown and paid as 2.
        SetText(rewardText, FormatNumber(std::trunc(pair.amount)));
        shown = true;
    }
    SetActive(rewardParent, shown);
    SetActive(rewardMax, false);
}

// The index equals the number of tiers passed, so index 2 lights stars 0 and 1. A finished kind
// lights them all, as its index alone does not tell that the last tier was claimed. At index 0 the
// stars keep the state they already have.
void AchievementUIItem::RefreshStar() {
    if (!achieveGather) return;
    const int current = achieveGather->currentIndex();
    if (current == 0) return;
    const bool finished = achieveGather->isComplete() && achieveGather->isReceive();
    for (size_t i = 0; i < starArray.size(); ++i)
        SetActive(starArray[i], finished || static_cast<int>(i) < current);
}

// Also undoes DisableButton and HideReward on the button, since the same row can pass through
// several states.
void AchievementUIItem::RefreshButton() {
    SetText(buttonText, kClaimText);
    SetActive(button, true);
    if (button) button->interactable = true;
    if (buttonImage) buttonImage->color = {1, 1, 1, 1};
}

// Keeps the button visible but half transparent; the caller sets its text.
void AchievementUIItem::DisableButton() {
    SetActive(button, true);
    if (button) button->interactable = false;
    if (buttonImage) buttonImage->color = {1, 1, 1, 0.5f};
}

void AchievementUIItem::HideReward() {
    SetActive(button, false);
    SetActive(rewardParent, false);
    SetActive(rewardMax, true);
}

// The checks make a repeated click harmless once the tier has been received. Payment comes before
// OnReceive, because the reward must be read from the current tier before the group moves on.
void AchievementUIItem::OnReceiveClick() {
    if (!achieveGather || !achieveGather->isComplete() || achieveGather->isReceive()) return;
    const AchievementItem* tier = achieveGather->Tier(achieveGather->currentIndex());
    // A tier whose reward cannot be read stays claimable, so nothing is lost once it is mended.
    if (!tier || !GetReward(tier->Rewards)) return;
    AchievementSystem::Instance().OnReceive(*achieveGather);
    Init(achieveGather, numValue);
}

bool AchievementUIItem::GetReward(const std::string& rewards) {
    return GetAchieveReward(
        rewards, [this](double n) { AddCoin(n); }, [this](double n) { AddDiamond(n); });
}

// The whole string is parsed before the first payment, so a bad amount in a later pair cannot
// leave an earlier one paid. An unknown name is different: it is logged and skipped, the other
// pairs are still paid, and the result stays true, so the tier counts as claimed.
bool AchievementUIItem::GetAchieveReward(const std::string& rewards, const AmountCallBack& coinCallBack,
                                         const AmountCallBack& diamondCallBack) {
    const auto pairs = ParseRewards(rewards);
    if (!pairs) {
        engine::Debug::LogError("[AchievementUIItem] " + Described() + ": the reward \"" + rewards +
                                "\" does not parse; nothing is paid");
        return false;
    }
    UIMgr* mgr = UIMgr::Instance();
    for (const RewardPair& pair : *pairs) {
        const bool coin = pair.name == "Coin";
        if (!coin && pair.name != "Diamond") {
            engine::Debug::LogError("[AchievementUIItem] " + Described() + ": unknown reward \"" + pair.name +
                                    "\" in \"" + rewards + "\" is not paid");
            continue;
        }
        // The toast is optional: without a UI manager the reward is still paid.
        if (mgr)
            mgr->ShowUI(UIPage::UIShowTip, {static_cast<int>(pair.amount),
                                            static_cast<int>(coin ? TipType::CASH : TipType::DIAMOND)});
        CalculateReward(pair.name, pair.amount, coinCallBack, diamondCallBack);
    }
    return true;
}

// Only routes the amount to the matching callback; an empty callback or another name pays nothing.
void AchievementUIItem::CalculateReward(const std::string& name, double amount,
                                        const AmountCallBack& coinCallBack,
                                        const AmountCallBack& diamondCallBack) {
    if (name == "Coin") {
        if (coinCallBack) coinCallBack(amount);
    } else if (name == "Diamond") {
        if (diamondCallBack) diamondCallBack(amount);
    }
}

// Saves right after the change, so a reward string with two pairs saves once per pair.
void AchievementUIItem::AddCoin(double n) {
    GameApp& app = GameApp::GetInstance();
    app.GetGameState().Alert_cash(static_cast<int>(n));
    app.Save();
}

void AchievementUIItem::AddDiamond(double n) {
    GameApp& app = GameApp::GetInstance();
    app.GetGameState().Alert_diamond(static_cast<int>(n));
    app.Save();
}

// Recalculates the kind with a progress number of 0 and does not redraw this row.
void AchievementUIItem::RefreshAchievementItemShow(AchievementType type) {
    AchievementSystem::Instance().CalculateAchievement(type, 0);
}

}  // namespace Rotmarch
