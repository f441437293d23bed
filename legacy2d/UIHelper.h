#pragma once
// Builds a touch screen from an XML description when it starts: buttons, images and texts placed
// into a UI root, and numbered animations that move and turn them, played each frame once
// started. The owner reaches the controls by their ids; their events go to the root's handler.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "legacy2d/UIAnimations.h"

namespace engine {
class XmlElement;
}

namespace legacy2d {

class UIControl;
class UIManager;

class UIHelper : public engine::Component {
    ENGINE_COMPONENT(UIHelper)
public:
    static void Describe(engine::Describer& d);

    std::string m_ui_cfgxml;         // the text asset holding the description
    std::string m_ui_material_path;  // prefix of the looks' material names
    std::string m_font_path;         // prefix of the cell-font names
    engine::Ref<UIManager> m_UIManagerRef;

    // The material m_ui_material_path + name + "_M"; null and a log line when there is none.
    std::shared_ptr<engine::Material> LoadUIMaterial(const std::string& name) const;
    // False (and a log line) for an unknown id; a listed control that does not exist is logged and
    // left out.
    bool StartAnimation(int index);

    void Start() override;
    void Update() override;
    ~UIHelper() override;

    UIControl* control(int id) const;
    UIAnimations* animation(int id);
    const std::map<int, UIControl*>& controls() const { return m_control_table; }
    const std::map<int, UIAnimations>& animations() const { return m_animations; }

private:
    void Build();
    void ReadButton(const engine::XmlElement& e);
    void ReadImage(const engine::XmlElement& e);
    void ReadText(const engine::XmlElement& e);
    void ReadAnimation(const engine::XmlElement& e);
    // Enters the control under its id and hands it to the root; a taken id throws and the control
    // is dropped before the root ever sees it.
    void Place(std::unique_ptr<UIControl> c);

    std::map<int, UIControl*> m_control_table;
    std::map<int, UIAnimations> m_animations;
    std::vector<std::unique_ptr<UIControl>> m_Owned;
};

}  // namespace legacy2d
