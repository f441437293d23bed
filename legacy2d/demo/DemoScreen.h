#pragma once
// The owner of the toolkit's demo screen: builds one control of every kind from its list, feeds
// the frame's touches to the UI root on its object (real touches, or the mouse as one finger) and
// shows every event it receives in a text block and a label.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "legacy2d/UIHandler.h"

namespace legacy2d {

class UIControl;
class UIManager;
class UIText;
class UILabel;
class UIFontInfo;

class DemoScreen : public engine::Component, public UIHandler {
    ENGINE_COMPONENT(DemoScreen)
public:
    static void Describe(engine::Describer& d);

    // One control of the list; looks are texture rectangles (x, y, w, h) on the controls'
    // material, in state order for buttons.
    struct Entry {
        std::string kind;  // click push select image joystick wheel blocker drag twist pinch backdrop
        int id = 0;
        engine::vec4 rect{0};
        std::string caption;
        std::vector<engine::vec4> looks;
        engine::Color color{1, 1, 1, 1};
        bool enable = true;
        engine::vec4 hover{0};
        engine::vec4 base{0};
        float minDistance = -1, maxDistance = -1;
        float minX = 0, minY = 0, minRotate = 0;
        static void Describe(engine::Describer& d);
    };

    struct Received {
        int id;
        std::string kind;
        int command;
        float wparam, lparam;
    };

    std::string controlsMaterial, panelMaterial, cellFont, atlasFont, atlasMaterial, atlasDescription;
    engine::vec4 label{0}, log{0};
    // The heading's hint, worded for the mouse or for touching (picked at start).
    engine::Ref<engine::Text> hintText;
    std::string hintMouse, hintTouch;
    int logLines = 20;
    std::vector<Entry> controls;

    void Start() override;
    void Update() override;
    void HandleEvent(UIControl* control, int command, float wparam, float lparam) override;

    const std::vector<Received>& received() const { return m_Received; }
    UIText* logText() const { return m_Log; }
    UILabel* lastLabel() const { return m_Label; }
    UIControl* control(int id) const;
    UIManager* root() const { return m_Root; }

    ~DemoScreen() override;

private:
    void Build();
    void Show(const std::string& line);

    UIManager* m_Root = nullptr;
    std::vector<std::unique_ptr<UIControl>> m_Owned;
    std::vector<std::pair<UIControl*, const Entry*>> m_ById;
    std::unique_ptr<UIFontInfo> m_AtlasFont;
    UIText* m_Log = nullptr;
    UILabel* m_Label = nullptr;
    std::vector<std::string> m_Lines;
    std::vector<Received> m_Received;
};

// The name of a control kind's command, as the demo shows it.
std::string CommandName(const std::string& kind, int command);

}  // namespace legacy2d
