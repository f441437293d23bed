/*
 * Turns a list of entries into live controls under the UIManager on the same object, then reports
 * what those controls send back. Start finds the manager and calls Build, which creates the
 * controls, the log and the label, and registers this object as the event handler last. Update
 * passes each frame's touches to the manager; events arrive in HandleEvent, which looks up the
 * sender's entry, stores the event and hands a formatted line to Show. The manager gets plain
 * pointers while m_Owned holds the controls, and m_ById points into the controls list, so that
 * list must not be resized after Start.
 */
#include "legacy2d/demo/DemoScreen.h"
#include "legacy2d/demo/DemoTouches.h"

#include <cstdio>
#include <exception>

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "legacy2d/UIBlock.h"
#include "legacy2d/UIClickButton.h"
#include "legacy2d/UIFontInfo.h"
#include "legacy2d/UIImage.h"
#include "legacy2d/UIJoystickButton.h"
#include "legacy2d/UILabel.h"
#include "legacy2d/UIManager.h"
#include "legacy2d/UIMove.h"
#include "legacy2d/UIPushButton.h"
#include "legacy2d/UIRotate.h"
#include "legacy2d/UISelectButton.h"
#include "legacy2d/UIText.h"
#include "legacy2d/UIWheelButton.h"
#include "legacy2d/UIZoom.h"
#include "legacy2d/iPhoneInputMgr.h"

namespace legacy2d {

ENGINE_REGISTER_COMPONENT(DemoScreen)

void DemoScreen::Entry::Describe(engine::Describer& d) {
    d.Field("kind", &Entry::kind);
    d.Field("id", &Entry::id);
    d.Field("rect", &Entry::rect);
    d.Field("caption", &Entry::caption);
    d.Field("looks", &Entry::looks);
    d.Field("color", &Entry::color);
    d.Field("enable", &Entry::enable);
    d.Field("hover", &Entry::hover);
    d.Field("base", &Entry::base);
    d.Field("minDistance", &Entry::minDistance);
    d.Field("maxDistance", &Entry::maxDistance);
    d.Field("minX", &Entry::minX);
    d.Field("minY", &Entry::minY);
    d.Field("minRotate", &Entry::minRotate);
}

void DemoScreen::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("controlsMaterial", &DemoScreen::controlsMaterial);
    d.Field("panelMaterial", &DemoScreen::panelMaterial);
    d.Field("cellFont", &DemoScreen::cellFont);
    d.Field("atlasFont", &DemoScreen::atlasFont);
    d.Field("atlasMaterial", &DemoScreen::atlasMaterial);
    d.Field("atlasDescription", &DemoScreen::atlasDescription);
    d.Field("hintText", &DemoScreen::hintText);
    d.Field("hintMouse", &DemoScreen::hintMouse);
    d.Field("hintTouch", &DemoScreen::hintTouch);
    d.Field("label", &DemoScreen::label);
    d.Field("log", &DemoScreen::log);
    d.Field("logLines", &DemoScreen::logLines);
    d.Field("controls", &DemoScreen::controls);
}

namespace {
// The third and fourth components are width and height, not a second corner.
Rect ToRect(engine::vec4 v) {
    return {v.x, v.y, v.z, v.w};
}

// A failed load is logged with the field that named the material, and the null result is returned
// for the caller to pass on.
std::shared_ptr<engine::Material> LoadMaterial(const std::string& name, const std::string& field) {
    auto m = engine::Resources::Load<engine::Material>(name);
    if (!m) engine::Debug::LogError("DemoScreen: material \"" + name + "\" (" + field + ") not found");
    return m;
}
}  // namespace

// The command is an index into its kind's list, so ("drag", 3) gives "MovePos". An unknown kind or
// an index outside the list falls back to the number itself: ("click", 1) gives "1".
std::string CommandName(const std::string& kind, int command) {
    static const std::vector<std::pair<std::string, std::vector<const char*>>> names{
        {"click", {"Click"}},
        {"image", {"Click"}},
        {"push", {"Down", "Up"}},
        {"select", {"Select", "Unselect"}},
        {"joystick", {"Down", "Move", "Up"}},
        {"wheel", {"Down", "Rotate", "Up"}},
        {"drag", {"Begin", "Move", "End", "MovePos"}},
        {"twist", {"Begin", "Rotate", "End"}},
        {"pinch", {"Begin", "Zoom", "End"}},
    };
    for (const auto& [k, list] : names)
        if (k == kind && command >= 0 && command < int(list.size())) return list[size_t(command)];
    return std::to_string(command);
}

// Defined here because the header only forward-declares the control and font types, and unique_ptr
// needs them complete to delete them.
DemoScreen::~DemoScreen() = default;

// Without a UIManager, m_Root stays null, nothing is built and Update returns at once.
void DemoScreen::Start() {
    m_Root = GetComponent<UIManager>();
    if (!m_Root) {
        engine::Debug::LogError("DemoScreen on " + gameObject()->Path() + " needs a UIManager on its object");
        return;
    }
    Build();
    if (hintText) hintText->text = engine::Input::mouseAsTouch() ? hintTouch : hintMouse;
}

// Adds the entries in list order, then the log and the label. A material that failed to load does
// not stop the build.
void DemoScreen::Build() {
    auto controlsMat = LoadMaterial(controlsMaterial, "controlsMaterial");
    auto panelMat = LoadMaterial(panelMaterial, "panelMaterial");
    const Rect whole{0, 0, 16, 16};
    // Moves the control into m_Owned and gives the manager the raw pointer, which stays valid when
    // m_Owned grows because only the unique_ptr moves. With an entry it also sets the id and
    // records the pair for control() and HandleEvent. Helper controls pass null, so control()
    // cannot find them and an event from one would be shown with kind "?".
    auto own = [&](std::unique_ptr<UIControl> c, const Entry* e) {
        UIControl* raw = c.get();
        m_Owned.push_back(std::move(c));
        if (e) {
            raw->SetId(e->id);
            m_ById.emplace_back(raw, e);
        }
        m_Root->Add(raw);
        return raw;
    };
    // The text box is 20 wider than the control on both sides and starts 6 past its far y edge: a
    // rect of (100, 50, 64, 64) gives (80, 120, 104, 22).
    auto caption = [&](const Entry& e) {
        if (e.caption.empty()) return;
        auto t = std::make_unique<UIText>();
        t->SetAlignStyle(UIText::enAlignStyle::center);
        t->SetColor({0.92f, 0.93f, 0.97f, 1});
        t->SetFont(cellFont);
        t->SetText(e.caption);
        t->SetRect({e.rect.x - 20, e.rect.y + e.rect.w + 6, e.rect.z + 40, 22});
        own(std::move(t), nullptr);
    };
    // looks[i] becomes the texture of state i. Looks after the third are ignored, and with fewer
    // than three the remaining states get no texture here.
    auto buttonLooks = [&](UIButtonBase& b, const Entry& e) {
        for (size_t i = 0; i < e.looks.size() && i < 3; ++i)
            b.SetTexture(UIButtonBase::State(i), controlsMat, ToRect(e.looks[i]));
    };
    // Serves both the plain "backdrop" kind and the kinds below that get no texture of their own:
    // blocker, drag, twist and pinch.
    auto backdrop = [&](const Rect& r, engine::Color c) {
        auto img = std::make_unique<UIImage>();
        img->SetTexture(panelMat, whole, {r.width, r.height});
        img->SetColor(c);
        img->SetRect(r);
        img->SetEnable(false);  // drawn, never offered a touch
        own(std::move(img), nullptr);
    };

    // Each branch either leaves its main control in c for the shared steps at the end of the loop,
    // or continues and skips them.
    for (const Entry& e : controls) {
        const Rect r = ToRect(e.rect);
        std::unique_ptr<UIControl> c;
        if (e.kind == "backdrop") {
            // The entry's id, enable flag and caption are not used for this kind.
            backdrop(r, e.color);
            continue;
        } else if (e.kind == "click") {
            auto b = std::make_unique<UIClickButton>();
            buttonLooks(*b, e);
            b->SetRect(r);
            // A zero width, the default, means the entry has no hover sprite.
            if (e.hover.z > 0) b->SetHoverSprite(controlsMat, ToRect(e.hover));
            c = std::move(b);
        } else if (e.kind == "push") {
            auto b = std::make_unique<UIPushButton>();
            buttonLooks(*b, e);
            b->SetRect(r);
            c = std::move(b);
        } else if (e.kind == "select") {
            auto b = std::make_unique<UISelectButton>();
            buttonLooks(*b, e);
            b->SetRect(r);
            c = std::move(b);
        } else if (e.kind == "wheel") {
            auto b = std::make_unique<UIWheelButton>();
            buttonLooks(*b, e);
            b->SetRect(r);
            c = std::move(b);
        } else if (e.kind == "joystick") {
            // The base picture is a separate image, added ahead of the joystick and disabled so
            // that it takes no touch meant for the stick. A zero width means no base.
            if (e.base.z > 0) {
                auto img = std::make_unique<UIImage>();
                img->SetTexture(controlsMat, ToRect(e.base), {r.width, r.height});
                img->SetRect(r);
                img->SetEnable(false);
                own(std::move(img), nullptr);
            }
            auto b = std::make_unique<UIJoystickButton>();
            buttonLooks(*b, e);
            b->SetMinDistance(e.minDistance);
            b->SetMaxDistance(e.maxDistance);
            b->SetRect(r);
            c = std::move(b);
        } else if (e.kind == "image") {
            auto img = std::make_unique<UIImage>();
            if (!e.looks.empty()) img->SetTexture(controlsMat, ToRect(e.looks[0]), {r.width, r.height});
            img->SetRect(r);
            c = std::move(img);
        } else if (e.kind == "blocker") {
            // The visible panel and the control that takes the touches are two objects on the same
            // rect; only the second carries the entry's id.
            backdrop(r, e.color);
            auto b = std::make_unique<UIBlock>();
            b->SetRect(r);
            c = std::move(b);
        } else if (e.kind == "drag") {
            backdrop(r, e.color);
            auto m = std::make_unique<UIMove>();
            m->SetRect(r);
            m->SetMinX(e.minX);
            m->SetMinY(e.minY);
            c = std::move(m);
        } else if (e.kind == "twist") {
            backdrop(r, e.color);
            auto m = std::make_unique<UIRotate>();
            m->SetRect(r);
            m->SetMinRotate(e.minRotate);
            c = std::move(m);
        } else if (e.kind == "pinch") {
            backdrop(r, e.color);
            auto m = std::make_unique<UIZoom>();
            m->SetRect(r);
            c = std::move(m);
        } else {
            // A mistyped kind costs only its own entry: it is logged with its id and the rest of
            // the list is still built.
            engine::Debug::LogError("DemoScreen on " + gameObject()->Path() + ": unknown control kind \"" +
                                    e.kind + "\" (id " + std::to_string(e.id) + ")");
            continue;
        }
        c->SetEnable(e.enable);
        // The address of e is kept in m_ById, which is why the loop variable has to be a reference
        // into controls and not a copy.
        own(std::move(c), &e);
        caption(e);
    }

    auto text = std::make_unique<UIText>();
    text->SetFont(cellFont);
    text->SetColor({0.85f, 0.95f, 0.85f, 1});
    text->SetRect(ToRect(log));
    // The cast is exact, since own returns the same pointer it was given. m_Owned keeps the object
    // alive for m_Log.
    m_Log = static_cast<UIText*>(own(std::move(text), nullptr));

    // A missing description, or an exception from the font's constructor, is logged here and
    // leaves m_AtlasFont null. The label is still created and is then handed a null font.
    try {
        auto desc = engine::Resources::Load<engine::TextAsset>(atlasDescription);
        if (!desc) throw std::runtime_error("atlas font description \"" + atlasDescription + "\" not found");
        m_AtlasFont =
            std::make_unique<UIFontInfo>(atlasFont, LoadMaterial(atlasMaterial, "atlasMaterial"), desc);
    } catch (const std::exception& ex) {
        engine::Debug::LogError(std::string("DemoScreen: ") + ex.what());
    }
    auto last = std::make_unique<UILabel>();
    last->SetFont(m_AtlasFont.get());
    last->SetRect(ToRect(label));
    last->SetText("-");
    m_Label = static_cast<UILabel*>(own(std::move(last), nullptr));
    // Done last, so m_Log and m_Label are already set when this object becomes the handler.
    m_Root->SetUIHandler(this);
}

// A linear search in list order: if two entries share an id, the first one is returned. An unknown
// id gives null.
UIControl* DemoScreen::control(int id) const {
    for (const auto& [c, e] : m_ById)
        if (e->id == id) return c;
    return nullptr;
}

void DemoScreen::Update() {
    if (!m_Root) return;
    FeedFrameTouches(*m_Root);
}

// A null or unregistered control is still reported, with kind "?"; a null one also gets id -1.
void DemoScreen::HandleEvent(UIControl* control, int command, float wparam, float lparam) {
    std::string kind = "?";
    for (const auto& [c, e] : m_ById)
        if (c == control) kind = e->kind;
    // Stored before formatting, so received() returns the unrounded values even for lines that
    // have left the log.
    m_Received.push_back({control ? control->Id() : -1, kind, command, wparam, lparam});
    char buf[96];
    // For control 3 of kind "click" with command 0 and zero parameters the line is "#3 click Click
    // 0.00 0.0". A line too long for buf is cut short, still terminated.
    std::snprintf(buf, sizeof buf, "#%d %s %s %.2f %.1f", control ? control->Id() : -1, kind.c_str(),
                  CommandName(kind, command).c_str(), wparam, lparam);
    Show(buf);
}

// One line comes in per call, so dropping one is enough to hold the limit: with logLines at 20,
// the 21st line pushes out the first.
void DemoScreen::Show(const std::string& line) {
    m_Lines.push_back(line);
    if (int(m_Lines.size()) > logLines) m_Lines.erase(m_Lines.begin());
    std::string all;
    // Walks backwards so the newest line is at the top of the log.
    for (auto it = m_Lines.rbegin(); it != m_Lines.rend(); ++it) all += *it + "\n";
    if (m_Log) m_Log->SetText(all);
    if (m_Label) m_Label->SetText(line);
}

}  // namespace legacy2d
