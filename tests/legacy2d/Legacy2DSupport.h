#pragma once
// Small fixtures of the 2D toolkit's tests: materials over textures of a given size, a recorder
// of control events, and touch records.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "legacy2d/UIControl.h"
#include "legacy2d/UIHandler.h"

namespace l2dtest {

inline std::shared_ptr<engine::Material> MaterialOfSize(int w, int h) {
    auto m = std::make_shared<engine::Material>("VertexColor2D");
    m->SetMainTexture(std::make_shared<engine::Texture>(w, h));
    return m;
}

struct Event {
    legacy2d::UIControl* control;
    int command;
    float wparam, lparam;
};

// Stands in for a screen's parent: records the events and the queued sprites.
class Recorder : public legacy2d::UIContainer, public legacy2d::UIHandler {
public:
    std::vector<Event> events;
    std::vector<legacy2d::UISprite*> drawn;
    void DrawSprite(legacy2d::UISprite* s) override { drawn.push_back(s); }
    void SendEvent(legacy2d::UIControl* c, int command, float w, float l) override {
        HandleEvent(c, command, w, l);
    }
    void Add(legacy2d::UIControl* c) override { c->SetParent(this); }
    void HandleEvent(legacy2d::UIControl* c, int command, float w, float l) override {
        events.push_back({c, command, w, l});
    }
};

inline legacy2d::UITouchInner Touch(legacy2d::TouchPhase phase, float x, float y, int finger = 0) {
    legacy2d::UITouchInner t;
    t.fingerId = finger;
    t.position = {x, y};
    t.phase = phase;
    return t;
}

}  // namespace l2dtest
