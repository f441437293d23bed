/*
 * Builds 2D sprites from a list of entries, moves them each frame and lets the user pick one.
 * Start needs a Sprite2DManager on the same object; it keeps that manager's mesh, and Build
 * creates the sprites. m_Made owns them and ties each to its entry, while the manager works with
 * plain pointers, so OnDestroy has to take them out of the mesh before they are freed. Update
 * steps and bounces the sprites first and handles clicks or touches afterwards, so a pick tests
 * the positions of the current frame. The entries are referred to by address, so the sprites list
 * must stay unchanged after Start.
 */
#include "legacy2d/demo/SpriteWorldDemo.h"

#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/Window.h"
#include "legacy2d/Sprite2DAnimated.h"
#include "legacy2d/Sprite2DManager.h"
#include "legacy2d/SpriteMesh.h"

namespace legacy2d {

ENGINE_REGISTER_COMPONENT(SpriteWorldDemo)

void SpriteWorldDemo::Entry::Describe(engine::Describer& d) {
    d.Field("name", &Entry::name);
    d.Field("label", &Entry::label);
    d.Field("material", &Entry::material);
    d.Field("frame", &Entry::frame);
    d.Field("frames", &Entry::frames);
    d.Field("frameRate", &Entry::frameRate);
    d.Field("layer", &Entry::layer);
    d.Field("position", &Entry::position);
    d.Field("size", &Entry::size);
    d.Field("velocity", &Entry::velocity);
    d.Field("rotation", &Entry::rotation);
    d.Field("angularVelocity", &Entry::angularVelocity);
    d.Field("parent", &Entry::parent);
    d.Field("mountPosition", &Entry::mountPosition);
    d.Field("mountRotation", &Entry::mountRotation);
    d.Field("color", &Entry::color);
    d.Field("pickable", &Entry::pickable);
}

void SpriteWorldDemo::Describe(engine::Describer& d) {
    engine::Component::Describe(d);
    d.Field("hintText", &SpriteWorldDemo::hintText);
    d.Field("pickedText", &SpriteWorldDemo::pickedText);
    d.Field("hintMouse", &SpriteWorldDemo::hintMouse);
    d.Field("hintTouch", &SpriteWorldDemo::hintTouch);
    d.Field("pickedPrefix", &SpriteWorldDemo::pickedPrefix);
    d.Field("pickedNone", &SpriteWorldDemo::pickedNone);
    d.Field("pickTint", &SpriteWorldDemo::pickTint);
    d.Field("sprites", &SpriteWorldDemo::sprites);
}

// Defined where Sprite2D is a complete type, which the unique_ptr in Made needs; the header only
// declares it.
SpriteWorldDemo::~SpriteWorldDemo() = default;

// The sprites are still alive at this point, as m_Made is released only by the destructor. If the
// mesh reference is null there is nothing to take them out of.
void SpriteWorldDemo::OnDestroy() {
    // The mesh keeps plain pointers to the sprites this component owns.
    if (SpriteMesh* mesh = m_Mesh.get())
        for (const Made& m : m_Made) mesh->Remove(m.sprite.get());
}

// If the manager is missing, m_Manager stays null and both Update and PickAt return without doing
// anything.
void SpriteWorldDemo::Start() {
    m_Manager = GetComponent<Sprite2DManager>();
    if (!m_Manager) {
        engine::Debug::LogError("SpriteWorldDemo on " + gameObject()->Path() +
                                " needs a Sprite2DManager on its object");
        return;
    }
    m_Mesh = m_Manager->GetSpriteMesh();
    // The viewport starts at 0, 0 and has the screen's size, the same extent that Update uses for
    // its edges.
    m_Manager->SetViewport({0, 0, float(engine::Screen::width()), float(engine::Screen::height())});
    Build();
    if (hintText) hintText->text = engine::Input::mouseAsTouch() ? hintTouch : hintMouse;
    if (pickedText) pickedText->text = pickedNone;
}

// An entry whose material is missing is logged and skipped, so a later entry that names it as
// parent finds none.
void SpriteWorldDemo::Build() {
    const std::string where = "SpriteWorldDemo on " + gameObject()->Path();
    for (const Entry& e : sprites) {
        auto mat = engine::Resources::Load<engine::Material>(e.material);
        if (!mat) {
            engine::Debug::LogError(where + ": material \"" + e.material + "\" of sprite \"" + e.name +
                                    "\" not found");
            continue;
        }
        const auto rect = [](engine::vec4 v) { return Rect{v.x, v.y, v.z, v.w}; };
        std::unique_ptr<Sprite2D> s;
        // A non-empty frames list wins, and the entry's single frame is then ignored. All frames
        // of an animation share the entry's one material.
        if (!e.frames.empty()) {
            auto a = std::make_unique<Sprite2DAnimated>();
            Sprite2DAnimated::Animation anim;
            for (engine::vec4 f : e.frames) anim.Frames.push_back({mat, rect(f)});
            anim.FrameRate = e.frameRate;
            anim.Loop = true;
            a->AddAnimation("play", std::move(anim));
            a->PlayAnimation("play");
            s = std::move(a);
        } else {
            auto still = std::make_unique<Sprite2DStatic>();
            still->SetImageFrame({mat, rect(e.frame)});
            s = std::move(still);
        }
        if (!e.parent.empty()) {
            // The lookup sees only sprites already in m_Made, and this one is added at the end of
            // the loop body. Naming itself, a later entry or a skipped one therefore gives null
            // and an error, but the sprite is still made.
            Sprite2D* parent = sprite(e.parent);
            if (!parent)
                engine::Debug::LogError(where + ": parent \"" + e.parent + "\" of sprite \"" + e.name +
                                        "\" is not an earlier sprite of the list");
            s->SetParent(parent);
        }
        s->SetMountPosition(e.mountPosition);
        s->SetMountRotation(e.mountRotation);
        s->SetLayer(e.layer);
        s->SetColor(e.color);
        s->SetSize(e.size);
        s->SetPosition(e.position);
        s->SetRotation(e.rotation);
        s->SetVelocity(e.velocity);
        s->SetAngularVelocity(e.angularVelocity);
        // The raw pointer is taken before the move below. Moving the unique_ptr does not move the
        // sprite, so the manager's pointer stays valid.
        m_Manager->Add(s.get());
        m_Made.push_back({std::move(s), &e});
    }
}

// Returns the first match if names repeat, so parents should have unique names.
Sprite2D* SpriteWorldDemo::sprite(const std::string& name) const {
    for (const Made& m : m_Made)
        if (m.entry->name == name) return m.sprite.get();
    return nullptr;
}

// Maps a sprite found in the mesh back to its entry; null means this component did not make it.
// The result points into m_Made, which only Build extends.
const SpriteWorldDemo::Made* SpriteWorldDemo::Find(const Sprite* s) const {
    for (const Made& m : m_Made)
        if (m.sprite.get() == s) return &m;
    return nullptr;
}

void SpriteWorldDemo::Update() {
    if (!m_Manager) return;
    const float dt = engine::Time::deltaTime();
    const float w = float(engine::Screen::width()), h = float(engine::Screen::height());
    for (const Made& m : m_Made) {
        Sprite2D& s = *m.sprite;
        s.Update(dt);
        // A sprite mounted on its parent's position is placed by the parent, so it is not turned
        // back by itself.
        if (s.Parent() && s.MountPosition()) continue;
        // Free sprites turn back at the edges of the screen, so they stay in view.
        const vec2 p = s.WorldPosition(), half = s.Size() / 2.f;
        vec2 v = s.Velocity();
        // Velocity flips only while the sprite is still heading outwards. Take a 40 wide sprite at
        // x = 15 with v.x = -60: its edge is at -5, so v.x becomes 60. A sixtieth of a second
        // later the edge is at -4, still outside, but v.x is positive and is left alone. Without
        // the sign test it would flip back and forth at the edge.
        if ((p.x - half.x < 0 && v.x < 0) || (p.x + half.x > w && v.x > 0)) v.x = -v.x;
        if ((p.y - half.y < 0 && v.y < 0) || (p.y + half.y > h && v.y > 0)) v.y = -v.y;
        s.SetVelocity(v);
    }

    // Touches take precedence and the mouse is read only when there are none. Only the Began phase
    // picks, so a held finger does not pick again each frame. If several fingers land together,
    // the last one decides.
    if (engine::Input::touchCount() > 0) {
        for (const engine::Touch& t : engine::Input::touches())
            if (t.phase == engine::TouchPhase::Began) PickAt(t.position);
    } else if (engine::Input::GetMouseButtonDown(0)) {
        PickAt(engine::Input::mousePosition());
    }
}

void SpriteWorldDemo::PickAt(engine::vec2 screen) {
    if (!m_Manager) return;
    const vec2 at = m_Manager->ScreenToWorld(screen);
    // The top sprite as drawn: the last group of the highest layer, its last sprite, downwards.
    const Made* hit = nullptr;
    // Leaves before the colours and the text change, so the previous pick stands.
    if (!m_Mesh) return;
    const auto& layers = m_Mesh->spritesGroup();
    // The !hit test in all three loops ends the whole search at the first match.
    for (auto l = layers.rbegin(); l != layers.rend() && !hit; ++l)
        for (auto g = l->rbegin(); g != l->rend() && !hit; ++g)
            for (auto s = g->sprites.rbegin(); s != g->sprites.rend() && !hit; ++s) {
                // Sprites that are foreign, not pickable or not under the point are passed over,
                // and the search goes on to whatever lies beneath them.
                const Made* m = Find(*s);
                if (m && m->entry->pickable && m->sprite->Pick(at)) hit = m;
            }
    // The old pick gets its own colour back before the new one is tinted. In the other order,
    // picking the same sprite twice would remove its tint.
    for (const Made& m : m_Made)
        if (m.entry->name == m_Picked) m.sprite->SetColor(m.entry->color);
    // A pick on empty space clears the selection and shows pickedNone.
    m_Picked = hit ? hit->entry->name : std::string();
    if (hit) hit->sprite->SetColor(pickTint);
    if (pickedText) pickedText->text = hit ? pickedPrefix + hit->entry->label : pickedNone;
}

}  // namespace legacy2d
