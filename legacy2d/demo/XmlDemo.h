#pragma once
// The owner of the XML demo screen: feeds the frame's touches to the UI root on its object, starts
// the animation numbered like a clicked button with a beep, switches the looping music, and counts
// seconds in a text through a timed task.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "legacy2d/UIHandler.h"

namespace legacy2d {

class UIManager;
class UIHelper;
class AudioManager;

class XmlDemo : public engine::Component, public UIHandler {
    ENGINE_COMPONENT(XmlDemo)
public:
    static void Describe(engine::Describer& d);

    engine::Ref<engine::Text> hintText;
    std::string hintMouse, hintTouch;
    std::string musicClip, soundClip;
    int musicButton = 0;  // the button that switches the music
    int clockText = 0;    // the text that shows the seconds
    std::string clockTask = "XmlDemoClock";

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;

    int seconds() const { return m_Seconds; }
    bool musicOn() const { return m_MusicOn; }

private:
    UIManager* m_Root = nullptr;
    UIHelper* m_Helper = nullptr;
    AudioManager* m_Audio = nullptr;
    int m_Seconds = 0;
    bool m_MusicOn = false;
};

}  // namespace legacy2d
