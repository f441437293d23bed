/*
 * Connects a screen of controls held by a UIHelper to music, sounds, animations and a running
 * counter. Start collects the UIManager, UIHelper and AudioManager from its object, becomes the
 * event handler and adds a named task to the shared TaskMangager. Update feeds touches to the
 * manager, whose events come back through HandleEvent. The task lives outside this component, so
 * OnDestroy removes it by the same name.
 */
#include "legacy2d/demo/XmlDemo.h"
#include "legacy2d/demo/DemoTouches.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "legacy2d/AudioManager.h"
#include "legacy2d/TaskMangager.h"
#include "legacy2d/UIHelper.h"
#include "legacy2d/UIManager.h"
#include "legacy2d/UIText.h"
#include "legacy2d/iPhoneInputMgr.h"

namespace legacy2d {

ENGINE_REGISTER_COMPONENT(XmlDemo)

void XmlDemo::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("hintText", &XmlDemo::hintText);
    d.Field("hintMouse", &XmlDemo::hintMouse);
    d.Field("hintTouch", &XmlDemo::hintTouch);
    d.Field("musicClip", &XmlDemo::musicClip);
    d.Field("soundClip", &XmlDemo::soundClip);
    d.Field("musicButton", &XmlDemo::musicButton);
    d.Field("clockText", &XmlDemo::clockText);
    d.Field("clockTask", &XmlDemo::clockTask);
}

void XmlDemo::Start() {
    m_Root = GetComponent<UIManager>();
    m_Helper = GetComponent<UIHelper>();
    m_Audio = GetComponent<AudioManager>();
    // All three are checked before anything is registered, so a failed start leaves no handler and
    // no task behind.
    if (!m_Root || !m_Helper || !m_Audio) {
        engine::Debug::LogError("XmlDemo on " + gameObject()->Path() +
                                " needs a UIManager, a UIHelper and an AudioManager on its object");
        return;
    }
    m_Root->SetUIHandler(this);
    if (hintText) hintText->text = engine::Input::mouseAsTouch() ? hintTouch : hintMouse;
    // The task captures a Ref and not a plain this, so a run after the component has gone sees
    // null and returns.
    engine::Ref<XmlDemo> self(this);
    TaskMangager::Instance().AddTimeTask(
        clockTask, 1.f, 0,
        [self](const std::any&, const std::any&, bool) {
            XmlDemo* demo = self.get();
            if (!demo) return;
            ++demo->m_Seconds;
            // The control is looked up on each run. If it is absent or not a UIText the cast gives
            // null, and the count still goes up without being shown.
            if (auto* t = dynamic_cast<UIText*>(demo->m_Helper->control(demo->clockText)))
                t->SetText(std::to_string(demo->m_Seconds));
        },
        {}, {}, false);
}

void XmlDemo::OnDestroy() {
    // A null m_Root means Start stopped at its check and added no task.
    if (m_Root) TaskMangager::Instance().RemoveTask(clockTask);
}

void XmlDemo::Update() {
    if (!m_Root) return;
    FeedFrameTouches(*m_Root);
}

// control must not be null, as its id is read first.
void XmlDemo::HandleEvent(UIControl* control, int command, float, float) {
    const int id = control->Id();
    if (command != 0) return;  // a click, a push's press, an image tap
    // The music button switches the looping tune on and off.
    if (id == musicButton) {
        m_MusicOn = !m_MusicOn;
        if (m_MusicOn)
            m_Audio->PlayMusic(musicClip);
        else
            m_Audio->StopMusic();
        // Returning here keeps the music button from also starting an animation with the same
        // number.
        return;
    }
    // Every other button starts the animation of its own number.
    if (m_Helper->animation(id)) {
        m_Helper->StartAnimation(id);
        // The sound goes with an animation, so a button whose number has none stays silent.
        m_Audio->PlaySound(soundClip);
    }
}

}  // namespace legacy2d
