#pragma once
// The owner of the sprite world demo: makes the sprites of its list in the Sprite2DManager on its
// object, steps them every frame (bouncing the free ones off the edges of the screen) and picks
// the top sprite under a click or a touch, tinting it and naming it in a text.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace legacy2d {

class Sprite;
class Sprite2D;
class Sprite2DManager;
class SpriteMesh;

class SpriteWorldDemo : public engine::Component {
    ENGINE_COMPONENT(SpriteWorldDemo)
public:
    static void Describe(engine::Describer& d);

    // One sprite of the list. With frames it is animated (looping "play"), else it shows `frame`.
    // Rectangles on the material's texture are (x, y, w, h) in texture pixels, y down.
    struct Entry {
        std::string name;   // the parent names it
        std::string label;  // shown when picked
        std::string material;
        engine::vec4 frame{0};
        std::vector<engine::vec4> frames;
        int frameRate = 0;
        int layer = 0;
        engine::vec2 position{0}, size{0}, velocity{0};
        float rotation = 0, angularVelocity = 0;
        std::string parent;  // an earlier entry
        bool mountPosition = false, mountRotation = false;
        engine::Color color{1, 1, 1, 1};
        bool pickable = true;
        static void Describe(engine::Describer& d);
    };

    engine::Ref<engine::Text> hintText, pickedText;
    std::string hintMouse, hintTouch;
    std::string pickedPrefix, pickedNone;
    engine::Color pickTint{1, 0.8f, 0.3f, 1};
    std::vector<Entry> sprites;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The picked sprite's entry name, or empty.
    const std::string& picked() const { return m_Picked; }
    Sprite2D* sprite(const std::string& name) const;
    Sprite2DManager* manager() const { return m_Manager; }
    // Picks the top sprite under a screen point (as a click does).
    void PickAt(engine::vec2 screen);

    ~SpriteWorldDemo() override;

private:
    struct Made {
        std::unique_ptr<Sprite2D> sprite;
        const Entry* entry;
    };
    void Build();
    const Made* Find(const Sprite* s) const;

    Sprite2DManager* m_Manager = nullptr;
    engine::Ref<SpriteMesh> m_Mesh;
    std::vector<Made> m_Made;  // parents before their children, so one pass steps them in order
    std::string m_Picked;
};

}  // namespace legacy2d
