/*
 * Drives buttons, sprites, sliders, toggles, scroll views and masks, mostly through simulated
 * touches, and checks values, callbacks and layout afterwards. The fixture writes a small asset
 * folder before it hands the path to the engine, so templates and sprites load through Resources
 * by name. Bindings stored in the template or built in a test reach ScreenProbe by method name,
 * and the probe records what arrived. Touches are given in window pixels with (640, 360) at the
 * canvas centre, and they take effect only as frames run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/core/FieldTraits.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/EngineTest.h"
#include "tests/support/UiSupport.h"

using namespace engine;
using testsupport::MakeCanvas;
using testsupport::MakeRect;

namespace {
// A screen with methods that UI bindings call by name.
class ScreenProbe : public Component {
    ENGINE_COMPONENT(ScreenProbe)
public:
    // Publishes the methods under the names that bindings use. A method missing here could not be
    // found by name, as the "NoSuchMethod" binding shows.
    static void Describe(Describer& d);
    std::vector<std::string> calls;
    Button* lastButton = nullptr;
    // Starts at -1, outside the 0..1 range of the first slider drag, so a call that never came
    // cannot pass for a value.
    float volume = -1;
    void OnGoPressed(int index) { calls.push_back("Go " + std::to_string(index)); }
    void OnNamePressed(std::string n) { calls.push_back("Name " + n); }
    void OnGunSelectPressed(Button* b) {
        lastButton = b;
        calls.push_back("Gun");
    }
    void OnVolume(float v) { volume = v; }
};
// The template names this component by its type string, so the type has to be registered before a
// template using it is instantiated.
ENGINE_REGISTER_COMPONENT(ScreenProbe)
void ScreenProbe::Describe(Describer& d) {
    Component::Describe(d);
    d.Method("OnGoPressed", &ScreenProbe::OnGoPressed);
    d.Method("OnNamePressed", &ScreenProbe::OnNamePressed);
    d.Method("OnGunSelectPressed", &ScreenProbe::OnGunSelectPressed);
    d.Method("OnVolume", &ScreenProbe::OnVolume);
}

// Assets written for the test: a screen template with bound buttons.
class WidgetTest : public testsupport::EngineTest {
protected:
    testsupport::TempDir assets;
    // Each ofstream is a temporary that closes at the end of its statement, so the files are
    // complete before the engine gets the asset root. The directories must come first, because
    // ofstream does not create them.
    void Configure(EngineOptions& o) override {
        std::filesystem::create_directories(assets.path() / "templates");
        std::filesystem::create_directories(assets.path() / "sprites");
        // The target "." is the template's root, where ScreenProbe sits. The three working
        // bindings cover an integer, a string and an object argument; for the last, "path" finds
        // the object and "argComponent" picks the component on it to pass.
        std::ofstream(assets.path() / "templates" / "BoundScreen.json") << R"({
          "name": "BoundScreen",
          "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                         {"type": "ScreenProbe"}],
          "children": [
            {"name": "Go", "components": [
              {"type": "RectTransform", "anchoredPosition": [-200, 0], "sizeDelta": [100, 60]},
              {"type": "Image", "sprite": "GoButton"},
              {"type": "Button", "onClick": [
                {"target": ".", "method": "OnGoPressed", "arg": 3},
                {"target": ".", "method": "OnNamePressed", "arg": "go"}]}]},
            {"name": "Gun", "components": [
              {"type": "RectTransform", "anchoredPosition": [200, 0], "sizeDelta": [100, 60]},
              {"type": "Image"},
              {"type": "Button", "transition": "SpriteSwap", "spriteState": {"disabledSprite": "Selected"},
               "onClick": [{"target": ".", "method": "OnGunSelectPressed", "arg": {"path": "Gun"},
                            "argComponent": "Button"}]}]},
            {"name": "Broken", "components": [
              {"type": "RectTransform", "anchoredPosition": [0, 200], "sizeDelta": [100, 60]},
              {"type": "Image"},
              {"type": "Button", "onClick": [{"target": ".", "method": "NoSuchMethod"}]}]}
          ]})";
        std::ofstream(assets.path() / "sprites" / "GoButton.json")
            << R"({"color": [0.2, 0.8, 0.2, 1], "size": [120, 48], "label": "GO"})";
        std::ofstream(assets.path() / "sprites" / "Selected.json") << R"({"color": "#ffcc00"})";
        o.assetRoot = assets.path();
    }
    // Press and release each get a frame of their own, so the UI sees the finger down before it
    // goes up and can count a click.
    void Tap(vec2 pixels) {
        Input::FingerDown(0, pixels);
        RunFrames(1);
        Input::FingerUp(0);
        RunFrames(1);
    }
};
}  // namespace

TEST_F(WidgetTest, ButtonBindingsCallScreenMethodsWithTheirArguments) {
    Canvas* canvas = MakeCanvas();
    GameObject* screen = Instantiate(Resources::LoadTemplate("BoundScreen"), canvas->transform());
    ASSERT_TRUE(screen);
    auto* probe = screen->GetComponent<ScreenProbe>();
    Button* go = screen->transform()->Find("Go")->gameObject()->GetComponent<Button>();
    Button* gun = screen->transform()->Find("Gun")->gameObject()->GetComponent<Button>();
    int listened = 0;
    go->onClick.AddListener([&] { ++listened; });

    // The Go button sits at x -200 from the canvas centre, which is pixel 440.
    Tap({640 - 200, 360});
    // Both bindings of the button ran, in the order the template lists them.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Go 3", "Name go"}));
    EXPECT_EQ(listened, 1);

    // The object argument is the copy's own button, not the template's.
    Tap({640 + 200, 360});
    EXPECT_EQ(probe->lastButton, gun);

    // A non-interactable button neither calls nor listens, and shows its disabled sprite.
    go->interactable = false;
    gun->interactable = false;
    Tap({640 - 200, 360});
    // The three calls are Go, Name and Gun from the earlier taps; this tap added none.
    EXPECT_EQ(probe->calls.size(), 3u);
    EXPECT_EQ(listened, 1);
    RunFrames(1);
    auto* gunImage = gun->GetComponent<Image>();
    ASSERT_TRUE(gunImage->activeSprite());
    // The Selected sprite's #ffcc00 is ff = 1, cc = 204/255 = 0.8 and 00 = 0, with full alpha.
    EXPECT_EQ(gunImage->activeSprite()->color, Color(1, 0.8f, 0, 1));

    // A binding to a method nobody has logs one line naming the button.
    Tap({640, 360 + 200});
    EXPECT_TRUE(LogContains("BoundScreen/Broken"));
    EXPECT_TRUE(LogContains("NoSuchMethod"));
}

TEST_F(WidgetTest, SpritesHaveNativeSizesAndAMissingOneIsAVisiblePlaceholder) {
    auto go = Resources::Load<Sprite>("GoButton");
    ASSERT_TRUE(go);
    EXPECT_EQ(go->nativeSize(), vec2(120, 48));
    EXPECT_EQ(go->label, "GO");
    Canvas* canvas = MakeCanvas("Canvas", 0, false);
    // The anchors stretch over the whole canvas, so a plain sizeDelta of 120x48 would be added to
    // the canvas size. SetNativeSize has to give exactly the sprite's size whatever the anchors
    // were.
    RectTransform* rt = MakeRect(canvas->transform(), "Icon", {0, 0}, {10, 10}, {0, 0}, {1, 1});
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->sprite = go;
    img->SetNativeSize();
    EXPECT_EQ(RectSize(rt->rect()), vec2(120, 48));

    // Drops earlier log lines, so the error count below covers just the missing sprite.
    Debug::ClearCapture();
    auto missing = Resources::Load<Sprite>("NoSuchSprite");
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isFallback());
    EXPECT_EQ(missing->color, Color(1, 0, 1, 1));
    // A second load of the same missing name must not log again, so the count stays at one.
    Resources::Load<Sprite>("NoSuchSprite");
    EXPECT_EQ(ErrorCount(), 1);
}

// A placeholder's label is centred in the drawn picture at 0.45 of its height; a picture that
// keeps its sprite's aspect is drawn narrower than its rectangle, and its label with it.
TEST_F(WidgetTest, PlaceholderLabelSitsInTheDrawnPicture) {
    Canvas* canvas = MakeCanvas("Canvas", 0, false);
    RectTransform* rt = MakeRect(canvas->transform(), "Icon", {0, 0}, {200, 80});
    auto* img = rt->gameObject()->AddComponent<Image>();
    // The sprite is 5 wide to 1 high. Keeping that aspect in a 200x80 element, the width is the
    // limit: 200 / 5 = 40 high, centred at y -20..20.
    img->sprite = Sprite::FromColor(Color::White(), {100, 20}, "击杀");
    struct Case {
        bool preserveAspect;
        Rect drawn;
    } cases[] = {{false, {-100, -40, 200, 80}}, {true, {-100, -20, 200, 40}}};
    for (const Case& c : cases) {
        img->preserveAspect = c.preserveAspect;
        const Rect d = img->drawnRect();
        EXPECT_EQ(d.x, c.drawn.x);
        EXPECT_EQ(d.y, c.drawn.y);
        EXPECT_EQ(d.width, c.drawn.width);
        EXPECT_EQ(d.height, c.drawn.height);
        // The label's font size is a whole number: 80 * 0.45 = 36 for the stretched picture and 40
        // * 0.45 = 18 for the one that keeps its aspect.
        const int size = static_cast<int>(std::lround(c.drawn.height * 0.45f));
        const Rect l = img->labelRect();
        EXPECT_NEAR(l.width, Font::Default()->MeasureWidth("击杀", size), 0.01f) << c.preserveAspect;
        EXPECT_NEAR(l.height, Font::Default()->LineHeight(size), 0.01f);
        EXPECT_NEAR(l.x + l.width / 2, d.x + d.width / 2, 0.01f);
        EXPECT_NEAR(l.y + l.height / 2, d.y + d.height / 2, 0.01f);
    }
    img->sprite = Sprite::FromColor(Color::White(), {100, 20});
    EXPECT_EQ(img->labelRect().width, 0.f) << "no label, no label rectangle";
}

TEST_F(WidgetTest, SliderFollowsTheDragAndReportsItsValue) {
    Canvas* canvas = MakeCanvas();
    auto* probe = GameObject::Create("Screen")->AddComponent<ScreenProbe>();
    RectTransform* rt = MakeRect(canvas->transform(), "Slider", {0, 0}, {400, 40});
    rt->gameObject()->AddComponent<Image>();
    RectTransform* fill = MakeRect(rt->transform(), "Fill", {0, 0}, {0, 0}, {0, 0}, {1, 1});
    fill->gameObject()->AddComponent<Image>();
    auto* slider = rt->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    // The binding carries no argument of its own, so OnVolume receives the slider's value.
    slider->onValueChanged.bindings.push_back(UiBinding{probe->gameObject(), "OnVolume", {}, {}});
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    // Press at the left quarter, drag to three quarters (the slider spans x 440..840 px).
    Input::ScriptDrag(0, {540, 360}, {740, 360}, 4);
    // More frames than the drag has steps, so the release is handled before the checks.
    RunFrames(7);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-3);
    EXPECT_NEAR(probe->volume, 0.75f, 1e-3);
    ASSERT_FALSE(seen.empty());
    // The first report comes from the press itself: (540 - 440) / 400 = 0.25. The value jumps to
    // the finger without waiting for movement.
    EXPECT_NEAR(seen.front(), 0.25f, 1e-3);
    // The slider shows its value by moving the fill's right anchor, so the fill needs no size of
    // its own.
    EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-3);

    // Whole numbers up to 10: a drag past the end clamps at the maximum.
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    // Pixel 900 is beyond the slider's end at 840 and would give 11.5 without the clamp.
    Input::ScriptDrag(0, {600, 360}, {900, 360}, 3);
    RunFrames(6);
    EXPECT_EQ(slider->value(), 10);
    // Code-set values notify; SetValueWithoutNotify does not.
    const size_t n = seen.size();
    // Whole numbers round 3.4 to 3, and the change is reported once. The count is taken after the
    // drag, so only this call can raise it.
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3);
    EXPECT_EQ(seen.size(), n + 1);
    slider->SetValueWithoutNotify(5);
    EXPECT_EQ(seen.size(), n + 1);
}

TEST_F(WidgetTest, TogglesInAGroupSwitchEachOtherOff) {
    Canvas* canvas = MakeCanvas();
    auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
    Toggle* t[2];
    for (int i = 0; i < 2; ++i) {
        RectTransform* rt =
            MakeRect(canvas->transform(), "T" + std::to_string(i), {-100.f + 200 * i, 0}, {80, 80});
        rt->gameObject()->AddComponent<Image>();
        RectTransform* check = MakeRect(rt->transform(), "Check", {0, 0}, {40, 40});
        t[i] = rt->gameObject()->AddComponent<Toggle>();
        t[i]->graphic = check->gameObject()->AddComponent<Image>();
        // The starting states are set silently and before the toggles join the group, so the setup
        // neither notifies nor lets one toggle switch the other.
        t[i]->SetIsOnWithoutNotify(i == 0);
        t[i]->group = group;
    }
    std::vector<bool> changes;
    t[1]->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Tap({640 + 100, 360});
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[1]->isOn());
    // The check mark follows the state: switching a toggle off disables its graphic, also when the
    // group did it.
    EXPECT_FALSE(t[0]->graphic->enabled());
    // One tap gives a single report, and the setup above reported nothing.
    EXPECT_EQ(changes, std::vector<bool>{true});
    // The only one on cannot be clicked off.
    Tap({640 + 100, 360});
    EXPECT_TRUE(t[1]->isOn());
}

TEST_F(WidgetTest, ScrollViewKeepsMovingAfterReleaseThenSettlesAndButtonsForwardTheDrag) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = MakeRect(canvas->transform(), "Scroll", {0, 0}, {400, 400});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<Mask>();
    // The content is as wide as the view and 2000 high, hung from the view's top edge. With its
    // pivot at the top too, an anchored y of 0 shows the top, and y grows as the content moves up.
    RectTransform* content = MakeRect(view->transform(), "Content", {0, 0}, {0, 2000}, {0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    // The item's centre is 150 below the view's top at y 200, so it is at canvas y 50, or pixel
    // 410, where the flick below starts.
    RectTransform* item = MakeRect(content->transform(), "Item", {0, -150}, {300, 100}, {0.5f, 1}, {0.5f, 1});
    item->gameObject()->AddComponent<Image>();
    int clicks = 0;
    item->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = content;
    scroll->horizontal = false;
    RunFrames(1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4);

    // A quick upward flick that starts on the button.
    Input::ScriptDrag(0, {640, 360 + 50}, {640, 360 + 250}, 5);
    RunFrames(7);
    const float atRelease = content->anchoredPosition().y;
    EXPECT_GT(atRelease, 150.f);
    // The button was pressed but gave the touch up to the scroll view, so the release is no click.
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(scroll->velocity().y, 0.f);

    // No finger is down any more, so movement from here on comes from the remaining velocity.
    RunFrames(10);
    const float coasting = content->anchoredPosition().y;
    EXPECT_GT(coasting, atRelease + 20);
    RunSeconds(5);
    const float settled = content->anchoredPosition().y;
    EXPECT_GT(settled, coasting);
    // The velocity must reach exactly zero and not just become small, or the content would creep
    // on and fail the exact position check after ten more frames.
    EXPECT_EQ(scroll->velocity(), vec2(0));
    RunFrames(10);
    EXPECT_EQ(content->anchoredPosition().y, settled);
    // Lying strictly between the ends shows that the content slowed down by itself and was not
    // stopped by the edge.
    EXPECT_LT(scroll->verticalNormalizedPosition(), 1.f);
    EXPECT_GT(scroll->verticalNormalizedPosition(), 0.f);

    // Normalised positions move the content to its ends.
    scroll->SetVerticalNormalizedPosition(0);
    // The range is the content's height less the view's: 2000 - 400 = 1600. Position 0 is the
    // bottom and 1 the top.
    EXPECT_NEAR(content->anchoredPosition().y, 1600, 1e-2);
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-2);
}

TEST_F(WidgetTest, MaskClipsPointerEventsToItsRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = MakeRect(canvas->transform(), "View", {0, 0}, {200, 200});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<Mask>();
    // A child that sticks out above the mask.
    RectTransform* tall = MakeRect(view->transform(), "Tall", {0, 150}, {100, 300});
    tall->gameObject()->AddComponent<Image>();
    const auto inside = UiSystem::Raycast({640, 360 + 50});
    ASSERT_FALSE(inside.empty());
    // The child comes before its parent's image in the hits, because it is drawn on top.
    EXPECT_EQ(inside.front()->gameObject(), tall->gameObject());
    // Canvas y 200 is inside the child's own rectangle but above the mask, so only the clipping
    // can make this list empty.
    const auto outside = UiSystem::Raycast({640, 360 + 200});
    EXPECT_TRUE(outside.empty());
}
