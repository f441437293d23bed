/*
 * Builds controls and animations from an XML description and then drives the started animations.
 * Start runs Build, which walks the groups in document order; the Read methods set a control up
 * fully before Place stores it and adds it to the root, while ReadAnimation refers to controls by
 * id alone. StartAnimation records where the listed controls stand, and Update adds the current
 * offset to that record each frame. m_Owned holds the controls, while m_control_table and the root
 * hold plain pointers to them. A bad value throws up to Build, which logs it and stops.
 */
#include "legacy2d/UIHelper.h"

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberParse.h"
#include "engine/core/Resources.h"
#include "engine/core/Str.h"
#include "engine/core/Time.h"
#include "engine/core/Xml.h"
#include "legacy2d/UIClickButton.h"
#include "legacy2d/UIImage.h"
#include "legacy2d/UIManager.h"
#include "legacy2d/UIPushButton.h"
#include "legacy2d/UISelectButton.h"
#include "legacy2d/UIText.h"

namespace legacy2d {

ENGINE_REGISTER_COMPONENT(UIHelper)

void UIHelper::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("m_ui_cfgxml", &UIHelper::m_ui_cfgxml);
    d.Field("m_ui_material_path", &UIHelper::m_ui_material_path);
    d.Field("m_font_path", &UIHelper::m_font_path);
    d.Field("m_UIManagerRef", &UIHelper::m_UIManagerRef);
}

namespace {
// A problem that ends the build; what was made before it stays.
struct BuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Trim(std::string_view s, std::string_view white = " \t\r\n") {
    const size_t a = s.find_first_not_of(white);
    if (a == std::string_view::npos) return {};
    const size_t b = s.find_last_not_of(white);
    return std::string(s.substr(a, b - a + 1));
}

std::string Attr(const engine::XmlElement& e, const char* name) {
    return Trim(e.Attribute(name));
}

int Int(const engine::XmlElement& e, const std::string& text, const char* what) {
    int v = 0;
    if (!engine::ParseInt(text, v))
        throw BuildError(engine::Str("<", e.name(), "> ", what, " \"", text, "\" is not a whole number"));
    return v;
}

float Float(const engine::XmlElement& e, const char* name) {
    const std::string text = Attr(e, name);
    float v = 0;
    if (!engine::ParseFloat(text, v))
        throw BuildError(engine::Str("<", e.name(), "> ", name, " \"", text, "\" is not a number"));
    return v;
}

// Splits at commas and trims each piece, so "10, 20,30, 40" gives four numbers. A count of 0
// accepts a list of any length; otherwise a different length throws.
std::vector<int> IntList(const engine::XmlElement& e, const char* name, size_t count) {
    const std::string text = Attr(e, name);
    std::vector<int> out;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        out.push_back(
            Int(e, Trim(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)),
                name));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (count && out.size() != count)
        throw BuildError(engine::Str("<", e.name(), "> ", name, " \"", text, "\" needs ", count, " numbers"));
    return out;
}

engine::Rect RectOf(const engine::XmlElement& e) {
    const auto v = IntList(e, "rect", 4);
    return {float(v[0]), float(v[1]), float(v[2]), float(v[3])};
}

// Only the exact lower-case word counts; "True" and "1" are false.
bool IsTrue(const std::string& v) {
    return v == "true";
}

// An empty attribute leaves the control's own default, so only a non-empty value other than "true"
// switches a flag off.
void ApplyFlags(UIControl& c, const engine::XmlElement& e) {
    if (const std::string v = Attr(e, "enable"); !v.empty()) c.SetEnable(IsTrue(v));
    if (const std::string v = Attr(e, "visible"); !v.empty()) c.SetVisible(IsTrue(v));
}
}  // namespace

// Members are destroyed after this body, so the controls in m_Owned are still alive while the root
// removes them. If the reference yields no root, there is nothing to take back.
UIHelper::~UIHelper() {
    // The root keeps plain pointers: take the controls back before they go.
    if (UIManager* root = m_UIManagerRef.get())
        for (auto& c : m_Owned) root->Remove(c.get());
}

std::shared_ptr<engine::Material> UIHelper::LoadUIMaterial(const std::string& name) const {
    // With the path "ui/" and the name "ok" this asks for "ui/ok_M". A material that is not found
    // is logged here rather than thrown as a BuildError.
    const std::string full = m_ui_material_path + name + "_M";
    auto m = engine::Resources::Load<engine::Material>(full);
    if (!m) engine::Debug::LogError("load material error: " + full);
    return m;
}

UIControl* UIHelper::control(int id) const {
    auto it = m_control_table.find(id);
    return it == m_control_table.end() ? nullptr : it->second;
}

UIAnimations* UIHelper::animation(int id) {
    auto it = m_animations.find(id);
    return it == m_animations.end() ? nullptr : &it->second;
}

void UIHelper::Start() {
    Build();
}

void UIHelper::Build() {
    // Emptied before the checks below, so each early return leaves control() and animation()
    // finding nothing.
    m_control_table.clear();
    m_animations.clear();
    const std::string where = "UIHelper " + m_ui_cfgxml;
    if (!m_UIManagerRef) {
        engine::Debug::LogError(where + ": no UI root (m_UIManagerRef) on " + gameObject()->Path());
        return;
    }
    auto text = engine::Resources::Load<engine::TextAsset>(m_ui_cfgxml);
    if (!text) {
        engine::Debug::LogError(where + ": the description is missing");
        return;
    }
    engine::XmlDocument doc;
    if (!doc.Parse(text->text, m_ui_cfgxml)) {
        engine::Debug::LogError("UIHelper: " + doc.error());
        return;
    }
    try {
        for (const engine::XmlElement& group : doc.root().Children()) {
            if (group.name() == "UIElem") {
                for (const engine::XmlElement& e : group.Children()) {
                    if (e.name() == "UIButton")
                        ReadButton(e);
                    else if (e.name() == "UIImage")
                        ReadImage(e);
                    else if (e.name() == "UIText")
                        ReadText(e);
                }
            } else if (group.name() == "UIAnimation") {
                // Walks nodes rather than elements so that loose text is noticed and ends the
                // build; in <UIElem> only the child elements are looked at.
                for (const engine::XmlNode& n : group.ChildNodes()) {
                    if (!n.isElement()) throw BuildError("<UIAnimation> holds text that is not an element");
                    if (n.AsElement().name() == "Animation") ReadAnimation(n.AsElement());
                }
            }
        }
    } catch (const std::exception& ex) {
        // Controls and animations stored before the throw stay usable; the element being read is
        // dropped and later ones are not reached.
        engine::Debug::LogError(engine::Str(where, ": ", ex.what(), "; the build stops here"));
    }
}

void UIHelper::Place(std::unique_ptr<UIControl> c) {
    const int id = c->Id();
    if (m_control_table.count(id)) throw BuildError(engine::Str("control id ", id, " is used twice"));
    UIControl* raw = c.get();
    // The vector may move its unique_ptrs as it grows, but the controls themselves stay where they
    // are, so raw remains valid for the table and the root.
    m_Owned.push_back(std::move(c));
    m_control_table[id] = raw;
    m_UIManagerRef->Add(raw);
}

void UIHelper::ReadButton(const engine::XmlElement& e) {
    // Read before the type is looked at, so a bad rect ends the build even for a type that is then
    // skipped.
    const engine::Rect rect = RectOf(e);
    const std::string type = Attr(e, "type");
    std::unique_ptr<UIButtonBase> b;
    if (type == "click") {
        auto c = std::make_unique<UIClickButton>();
        c->SetRect(rect);
        b = std::move(c);
    } else if (type == "push") {
        auto c = std::make_unique<UIPushButton>();
        c->SetRect(rect);
        b = std::move(c);
    } else if (type == "select") {
        auto c = std::make_unique<UISelectButton>();
        c->SetRect(rect);
        b = std::move(c);
    } else {
        // An unknown type makes no control and no message, and its id stays free.
        return;
    }
    b->SetId(Int(e, Attr(e, "id"), "id"));
    ApplyFlags(*b, e);
    const std::pair<const char*, UIButtonBase::State> looks[] = {{"Normal", UIButtonBase::State::Normal},
                                                                 {"Press", UIButtonBase::State::Pressed},
                                                                 {"Disable", UIButtonBase::State::Disabled}};
    // Each look is optional. Its texture rectangle also gives the size, so a 64 by 32 area is
    // passed with size {64, 32} whatever the button's own rect.
    for (const auto& [name, state] : looks)
        if (engine::XmlElement look = e.Child(name)) {
            const engine::Rect tex = RectOf(look);
            b->SetTexture(state, LoadUIMaterial(Attr(look, "material")), tex, {tex.width, tex.height});
        }
    if (engine::XmlElement hover = e.Child("Hover"))
        b->SetHoverSprite(LoadUIMaterial(Attr(hover, "material")), RectOf(hover));
    Place(std::move(b));
}

void UIHelper::ReadImage(const engine::XmlElement& e) {
    auto img = std::make_unique<UIImage>();
    img->SetId(Int(e, Attr(e, "id"), "id"));
    img->SetRect(RectOf(e));
    ApplyFlags(*img, e);
    if (engine::XmlElement tex = e.Child("Texture")) {
        // UIImage::SetRect only centres the sprite; its size comes from the texture rectangle, so
        // the picture is not stretched to the control's rect.
        const engine::Rect r = RectOf(tex);
        img->SetTexture(LoadUIMaterial(Attr(tex, "material")), r, {r.width, r.height});
    }
    Place(std::move(img));
}

void UIHelper::ReadText(const engine::XmlElement& e) {
    auto t = std::make_unique<UIText>();
    t->SetId(Int(e, Attr(e, "id"), "id"));
    t->SetRect(RectOf(e));
    if (const std::string v = Attr(e, "chargap"); !v.empty())
        t->SetCharacterSpacing(float(Int(e, v, "chargap")));
    if (const std::string v = Attr(e, "linegap"); !v.empty()) t->SetLineSpacing(float(Int(e, v, "linegap")));
    if (const std::string v = Attr(e, "autoline"); !v.empty()) t->SetAutoLine(IsTrue(v));
    // Left out, the alignment stays at the UIText default; a word other than these three ends the
    // build before the text is placed.
    if (const std::string v = Attr(e, "align"); !v.empty()) {
        if (v == "left")
            t->SetAlignStyle(UIText::enAlignStyle::left);
        else if (v == "center")
            t->SetAlignStyle(UIText::enAlignStyle::center);
        else if (v == "right")
            t->SetAlignStyle(UIText::enAlignStyle::right);
        else
            throw BuildError("<UIText> align \"" + v + "\" is not left, center or right");
    }
    ApplyFlags(*t, e);
    t->SetFont(m_font_path + Attr(e, "font"));
    if (!Attr(e, "color").empty()) {
        const auto c = IntList(e, "color", 4);
        // Channels are written 0 to 255: "255,128,0,255" becomes 1, about 0.502, 0, 1.
        t->SetColor({c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, c[3] / 255.f});
    }
    t->SetText(Trim(e.Text()));
    Place(std::move(t));
}

void UIHelper::ReadAnimation(const engine::XmlElement& e) {
    UIAnimations a;
    a.animation_id = Int(e, Attr(e, "id"), "id");
    engine::Debug::Log(Attr(e, "id"));
    engine::Debug::Log(Attr(e, "control_id"));
    if (m_animations.count(a.animation_id))
        throw BuildError(engine::Str("animation id ", a.animation_id, " is used twice"));
    // The ids are not looked up here, so an animation may stand before its controls in the
    // description; StartAnimation reports the missing ones.
    for (int id : IntList(e, "control_id", 0)) {
        UIAnimations::ControlData d;
        d.control_id = id;
        a.control_data.push_back(d);
    }
    if (engine::XmlElement tr = e.Child("Translate")) {
        const float time = Float(tr, "time");
        engine::vec2 offset(0);
        if (!Attr(tr, "offset").empty()) {
            const auto o = IntList(tr, "offset", 2);
            offset = {float(o[0]), float(o[1])};
        }
        a.SetTranslate(time, offset, IsTrue(Attr(tr, "restore")), IsTrue(Attr(tr, "loop")),
                       IsTrue(Attr(tr, "reverse")));
    }
    if (engine::XmlElement ro = e.Child("Rotate")) {
        const float time = Float(ro, "time");
        // Degrees to radians: 90 becomes about 1.5708.
        const float angle = Float(ro, "angle") * 0.017453292f;
        a.SetRotate(time, angle, IsTrue(Attr(ro, "restore")), IsTrue(Attr(ro, "loop")),
                    IsTrue(Attr(ro, "reverse")));
    }
    // Stored last, so an animation that fails to parse leaves no entry.
    m_animations.emplace(a.animation_id, std::move(a));
}

bool UIHelper::StartAnimation(int index) {
    UIAnimations* a = animation(index);
    if (!a) {
        engine::Debug::LogError(engine::Str("UIHelper ", m_ui_cfgxml, ": no animation ", index));
        return false;
    }
    for (auto& d : a->control_data) {
        UIControl* c = control(d.control_id);
        if (!c) {
            engine::Debug::LogError(engine::Str("UIHelper ", m_ui_cfgxml, ": animation ", index,
                                                " names no control ", d.control_id));
            continue;
        }
        // Taken from the rect as it stands now, so a restart halfway goes on from there: a control
        // that has moved 20 from x 100 gets 120 as its new base.
        d.pos = {c->GetRect().x, c->GetRect().y};
        if (auto* b = dynamic_cast<UIButtonBase*>(c))
            d.angle = b->GetRotate();
        else if (auto* img = dynamic_cast<UIImage*>(c))
            d.angle = img->GetRotation();
    }
    a->Reset();
    a->Start();
    // True even when some listed controls were not found.
    return true;
}

void UIHelper::Update() {
    const float dt = engine::Time::deltaTime();
    // Runs in id order, so when two running animations move the same control, the one with the
    // higher id sets its rect last.
    for (auto& [id, a] : m_animations) {
        if (!a.IsRuning()) continue;
        a.Update(dt);
        const bool moved = a.IsTranslating(), turned = a.IsRotating();
        const engine::vec2 t = moved ? a.GetTranslate() : engine::vec2(0);
        const float r = turned ? a.GetRotate() : 0;
        for (const auto& d : a.control_data) {
            UIControl* c = control(d.control_id);
            if (!c) continue;
            const engine::Rect& old = c->GetRect();
            // Computed from the recorded start, not from last frame's rect, so offsets do not add
            // up: a start of 100 with offsets 5 and then 8 gives 105 and then 108.
            const engine::Rect to{d.pos.x + t.x, d.pos.y + t.y, old.width, old.height};
            // SetRect is reached through the concrete class, so a new kind of control needs its
            // own branch here; an unlisted kind ends in the last branch and is left alone.
            if (auto* click = dynamic_cast<UIClickButton*>(c)) {
                if (moved) click->SetRect(to);
            } else if (auto* push = dynamic_cast<UIPushButton*>(c)) {
                if (moved) push->SetRect(to);
            } else if (auto* sel = dynamic_cast<UISelectButton*>(c)) {
                if (moved) sel->SetRect(to);
            } else if (auto* img = dynamic_cast<UIImage*>(c)) {
                if (moved) img->SetRect(to);
                if (turned) img->SetRotation(r);
                continue;
            } else if (auto* text = dynamic_cast<UIText*>(c)) {
                if (moved) text->SetRect(to);
                continue;
            } else {
                continue;
            }
            // Only the three button branches get this far, since the others continue, so the cast
            // holds.
            if (turned) static_cast<UIButtonBase*>(c)->SetRotate(r);
        }
    }
}

}  // namespace legacy2d
