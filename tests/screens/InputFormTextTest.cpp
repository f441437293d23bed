// A text with two wordings takes the one of the input form the game is played with: the keyboard
// and mouse on a desktop, touches with --touch or once a touch screen has been touched.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/InputFormText.h"
#include "tests/support/PlayerSupport.h"
#include "tests/support/UiSupport.h"

namespace {

using Rotmarch::InputFormText;

constexpr const char* kDesktop = "点击屏幕右半边开始瞄准";
constexpr const char* kTouch = "触摸屏幕右半边瞄准";

// A hint as the templates have it, made inactive and shown later.
engine::Text* MakeHint(engine::Transform* parent) {
    engine::GameObject* obj = engine::GameObject::Create("Hint", parent);
    obj->SetActive(false);
    obj->AddComponent<engine::RectTransform>();
    auto* text = obj->AddComponent<engine::Text>();
    text->text = kDesktop;
    auto* form = obj->AddComponent<InputFormText>();
    form->desktopText = kDesktop;
    form->touchText = kTouch;
    return text;
}

class InputFormTextTest : public testsupport::PlayerBattleTest {};

class InputFormTextTouchTest : public InputFormTextTest {
protected:
    void Configure(engine::EngineOptions& options) override { options.touch = true; }
};

TEST_F(InputFormTextTest, DesktopWordingUntilATouchScreenIsTouched) {
    StartBattle({});
    engine::Canvas* canvas = testsupport::MakeCanvas("HintCanvas", 0, false);
    engine::Text* hint = MakeHint(canvas->transform());
    hint->gameObject()->SetActive(true);
    EXPECT_EQ(hint->text, kDesktop);

    // A finger on the screen: the battle's controls go over to touches, and so does the wording,
    // also after the finger has left.
    engine::Input::FingerDown(0, {900, 300});
    RunFrames(1);
    engine::Input::FingerUp(0);
    RunFrames(2);
    ASSERT_EQ(engine::Input::touchCount(), 0);
    hint->gameObject()->SetActive(false);
    hint->gameObject()->SetActive(true);
    EXPECT_EQ(hint->text, kTouch);
}

TEST_F(InputFormTextTouchTest, TouchWordingWithTheMouseAsAFingerInTheScreensToo) {
    engine::Canvas* canvas = testsupport::MakeCanvas("HintCanvas", 0, false);
    engine::Text* hint = MakeHint(canvas->transform());
    hint->gameObject()->SetActive(true);
    EXPECT_EQ(hint->text, kTouch);

    // The level-lost screen's hint speaks of touching too.
    engine::GameObject* fail =
        engine::Instantiate(engine::Resources::LoadTemplate("screens/UIFail"), canvas->transform());
    ASSERT_NE(fail, nullptr);
    engine::Transform* t = fail->transform()->Find("Hint");
    ASSERT_NE(t, nullptr);
    auto* form = t->gameObject()->GetComponent<InputFormText>();
    ASSERT_NE(form, nullptr) << "the hint has one wording only";
    EXPECT_NE(form->touchText, form->desktopText);
    EXPECT_EQ(t->gameObject()->GetComponent<engine::Text>()->text, form->touchText);
}

TEST_F(InputFormTextTest, WithoutATextItSaysSo) {
    engine::GameObject* obj = engine::GameObject::Create("Bare");
    obj->AddComponent<InputFormText>();
    EXPECT_TRUE(LogContains("InputFormText on 'Bare': no Text beside it"));
}

}  // namespace
