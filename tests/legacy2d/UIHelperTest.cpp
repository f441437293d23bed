// Screens built from an XML description: the controls and their ids, the attribute rules, the
// animation table, the build stopping at a fault, and started animations moving the controls.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "legacy2d/UIClickButton.h"
#include "legacy2d/UIHelper.h"
#include "legacy2d/UIImage.h"
#include "legacy2d/UIManager.h"
#include "legacy2d/UIPushButton.h"
#include "legacy2d/UISelectButton.h"
#include "legacy2d/UIText.h"
#include "tests/support/EngineTest.h"

using namespace legacy2d;

namespace {

class UIHelperTest : public testsupport::EngineTest {
protected:
    // Writes the description as a test asset and lets one frame build the screen from it. The
    // fields are filled in after AddComponent but before that frame, because the build reads them
    // then. The helper returned belongs to the new object and goes with it.
    UIHelper* Build(const std::string& xml) {
        WriteTestAsset("ui/Screen.xml", xml);
        UseTestAssets();
        engine::GameObject* o = engine::GameObject::Create("Screen");
        root = o->AddComponent<UIManager>();
        UIHelper* h = o->AddComponent<UIHelper>();
        // The name carries neither folder nor extension: it stands for the ui/Screen.xml written
        // above.
        h->m_ui_cfgxml = "Screen";
        h->m_ui_material_path = "ui/";
        h->m_font_path = "fonts/";
        h->m_UIManagerRef = root;
        RunFrames(1);
        return h;
    }
    // The manager of the screen built last. Each Build replaces it, and it is valid only as long
    // as that screen's object.
    UIManager* root = nullptr;
};

TEST_F(UIHelperTest, BuildsControlsWithTheirAttributes) {
    // Values that are untidy but accepted stand beside ones that are passed over: the id with
    // blanks around it, the unevenly spaced rectangle and the gap written 05 must all be read,
    // while the toggle button and the unknown element must not end the build.
    UIHelper* h = Build(R"(<UI>
  <UIElem>
    <UIButton id=" 1 " type="click" rect="10, 20, 64,32">
      <Normal rect="0,0,64,32" material="looks"/><Press rect="0,32,64,32" material="looks"/>
    </UIButton>
    <UIButton id="2" type="toggle" rect="0,0,1,1"/>
    <UIButton id="3" type="push" rect="100,20,40,40" enable="0"/>
    <UIButton id="4" type="select" rect="200,20,40,40" visible="0" enable="no"/>
    <Other id="9"/>
    <UIImage id="5" rect="0,100,50,50" enable="true" visible="false"><Texture rect="0,0,16,16" material="looks"/></UIImage>
    <UIText id="6" rect="0,200,300,40" chargap="5" linegap="05" autoline="0" align="center" color="255,0,0,255">
        two words
    </UIText>
  </UIElem>
  <UIAnimation>
    <Animation id="10" control_id="3, 5">
      <Translate time="2" offset="100,0" restore="1"/>
      <Rotate time="1" angle="90" loop="true"/>
    </Animation>
  </UIAnimation>
</UI>)");
    // Seven elements are described; dropping ids 2 and 9 leaves five. Passing over an unknown kind
    // is not a fault, so the elements after it are still built.
    ASSERT_EQ(h->controls().size(), 5u) << "the toggle button and the unknown element are skipped";
    // The manager must hold the same number as the helper's table, since it is the manager that
    // draws and updates them.
    EXPECT_EQ(root->controls().size(), 5u);
    auto* click = dynamic_cast<UIClickButton*>(h->control(1));
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->GetRect(), engine::Rect(10, 20, 64, 32));
    EXPECT_EQ(h->control(2), nullptr);
    auto* push = dynamic_cast<UIPushButton*>(h->control(3));
    ASSERT_NE(push, nullptr);
    EXPECT_FALSE(push->Enable()) << "a one-character value is applied";
    auto* sel = dynamic_cast<UISelectButton*>(h->control(4));
    ASSERT_NE(sel, nullptr);
    EXPECT_FALSE(sel->Visible());
    // The word no is not the text true, so it switches the control off just as 0 does.
    EXPECT_FALSE(sel->Enable());
    auto* img = dynamic_cast<UIImage*>(h->control(5));
    ASSERT_NE(img, nullptr);
    EXPECT_TRUE(img->Enable());
    EXPECT_FALSE(img->Visible());
    auto* text = dynamic_cast<UIText*>(h->control(6));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "two words") << "trimmed of the line breaks and indentation";
    EXPECT_EQ(text->CharacterSpacing(), 5) << "a one-character spacing is applied";
    // The leading zero changes nothing: 05 is read as 5.
    EXPECT_EQ(text->LineSpacing(), 5);
    EXPECT_FALSE(text->AutoLine());
    EXPECT_EQ(text->AlignStyle(), UIText::enAlignStyle::center);
    // The name is put together from the material path, the attribute and the ending _M. A material
    // that can't be loaded is reported but does not stop the build: the controls that name it were
    // all found above.
    EXPECT_TRUE(LogContains("load material error: ui/looks_M"));

    ASSERT_EQ(h->animations().size(), 1u);
    const UIAnimations& a = h->animations().at(10);
    // One animation may drive several controls. The list "3, 5" is split at the comma and the
    // blank after it is ignored.
    ASSERT_EQ(a.control_data.size(), 2u);
    EXPECT_EQ(a.control_data[1].control_id, 5);
    EXPECT_TRUE(a.translate_have);
    EXPECT_EQ(a.translate_offset, engine::vec2(100, 0));
    // The description says restore="1", which leaves the flag off, while loop="true" below turns
    // its flag on.
    EXPECT_FALSE(a.translate_restore) << "only the text true is true";
    EXPECT_TRUE(a.rotate_have);
    EXPECT_TRUE(a.rotate_loop);
    // The description gives the angle in degrees and the track keeps radians: 90 becomes half of
    // pi.
    EXPECT_NEAR(a.rotate_angle, 1.5707963f, 1e-6f);
}

// What was built before the fault stays, and nothing after it is read. In the first case image 1
// is kept, the text reusing its id is refused and image 2 is never reached, which leaves one
// control.
TEST_F(UIHelperTest, AFaultStopsTheBuildAndLeavesNoOrphanControl) {
    struct Case {
        const char* name;
        const char* xml;
        // How many of each are left once the build has stopped.
        size_t controls, animations;
        // A piece of the log line that has to name the fault.
        const char* line;
    };
    const Case cases[] = {
        {"duplicate control id",
         R"(<UI><UIElem><UIImage id="1" rect="0,0,5,5"/><UIText id="1" rect="0,0,5,5">x</UIText>
            <UIImage id="2" rect="0,0,5,5"/></UIElem></UI>)",
         1, 0, "control id 1 is used twice"},
        {"duplicate animation id",
         R"(<UI><UIAnimation><Animation id="1" control_id="1"/><Animation id="1" control_id="2"/>
            <Animation id="2" control_id="2"/></UIAnimation></UI>)",
         0, 1, "animation id 1 is used twice"},
        {"bad number",
         R"(<UI><UIElem><UIImage id="1" rect="0,0,5"/><UIImage id="2" rect="0,0,5,5"/></UIElem></UI>)", 0, 0,
         "needs 4 numbers"},
        {"missing id", R"(<UI><UIElem><UIImage rect="0,0,5,5"/></UIElem></UI>)", 0, 0,
         "is not a whole number"},
        {"bad align", R"(<UI><UIElem><UIText id="1" rect="0,0,5,5" align="middle"/></UIElem></UI>)", 0, 0,
         "align \"middle\""},
        {"text in the animations",
         R"(<UI><UIAnimation>oops<Animation id="1" control_id="1"/></UIAnimation></UI>)", 0, 0,
         "not an element"},
        {"malformed", R"(<UI><UIElem></UI>)", 0, 0, "Screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so a line logged by an earlier one can't satisfy the checks
        // below.
        engine::Debug::ClearCapture();
        UIHelper* h = Build(c.xml);
        EXPECT_EQ(h->controls().size(), c.controls);
        // A control handed to the manager before its id was refused would show up here as one too
        // many.
        EXPECT_EQ(root->controls().size(), c.controls) << "nothing on screen that the table does not hold";
        EXPECT_EQ(h->animations().size(), c.animations);
        EXPECT_TRUE(LogContains(c.line));
        EXPECT_GE(ErrorCount(), 1);
        // Takes the whole screen away before the next case. The helper and root both point into it
        // and must not be used again until the next Build sets them.
        engine::DestroyImmediate(h->gameObject());
    }
}

TEST_F(UIHelperTest, StartedAnimationsMoveAndTurnTheirControls) {
    // Button 1 is named by two animations, one moving it and one turning it, so both must act on
    // the same control at once. Animation 3 names a control that does not exist.
    UIHelper* h = Build(R"(<UI><UIElem>
    <UIButton id="1" type="push" rect="50,60,40,40"/>
    <UIImage id="2" rect="0,0,20,20"/>
    <UIText id="3" rect="0,100,80,20">t</UIText>
  </UIElem><UIAnimation>
    <Animation id="1" control_id="1,3"><Translate time="2" offset="100, 0" restore="true"/></Animation>
    <Animation id="2" control_id="2,1"><Rotate time="1" angle="90"/></Animation>
    <Animation id="3" control_id="77"><Translate time="1" offset="1,1"/></Animation>
  </UIAnimation></UI>)");
    ASSERT_EQ(h->animations().size(), 3u);
    auto* push = dynamic_cast<UIPushButton*>(h->control(1));
    auto* img = dynamic_cast<UIImage*>(h->control(2));
    ASSERT_TRUE(push && img);
    RunSeconds(0.5f);
    EXPECT_EQ(push->GetRect().x, 50) << "nothing moves before it is started";

    ASSERT_TRUE(h->StartAnimation(1));
    ASSERT_TRUE(h->StartAnimation(2));
    RunSeconds(1.f);
    // One second is half of the two-second pass, so half of the offset of 100 is added to the
    // starting 50. The text goes the same way, from 0 to 50. The tolerance allows for the steps
    // being whole frames.
    EXPECT_NEAR(push->GetRect().x, 100, 1.f);
    EXPECT_EQ(push->GetRect().y, 60);
    EXPECT_NEAR(h->control(3)->GetRect().x, 50, 1.f) << "texts move too";
    // The turn lasts one second and has no restore, so it is over by now and the full angle stays.
    EXPECT_NEAR(img->GetRotation(), 1.5707963f, 1e-5f);
    EXPECT_NEAR(push->GetRotate(), 1.5707963f, 1e-5f);
    // Makes 2.5 seconds since the start, enough for the two-second pass and the short time the end
    // value is held before the restore. The position must then be exactly the original one, with
    // no drift.
    RunSeconds(1.5f);
    EXPECT_EQ(push->GetRect().x, 50) << "restored once the pass is over";
    EXPECT_FALSE(h->animations().at(1).IsRuning());

    EXPECT_FALSE(h->StartAnimation(99));
    EXPECT_TRUE(LogContains("no animation 99"));
    // An unknown control is reported but the start still succeeds, unlike an unknown animation,
    // which is refused.
    EXPECT_TRUE(h->StartAnimation(3));
    EXPECT_TRUE(LogContains("animation 3 names no control 77"));
    // Steps the started animation while it has no control to move.
    RunFrames(2);
}

}  // namespace
