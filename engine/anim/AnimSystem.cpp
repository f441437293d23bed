/*
 * Keeps one list of Animators and one of Animations for the whole process and steps their entries
 * once a frame, Animators first. Components enter and leave through anim::Register and
 * anim::Unregister, which may be called in the middle of a walk.
 */
#include "engine/anim/AnimSystem.h"

#include <algorithm>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace engine {

namespace {

// Components add and remove themselves from event handlers while the list is being walked, so
// removal leaves a hole that is swept after the walk and additions wait for the next frame.
template <class T>
struct ActiveList {
    std::vector<T*> items;
    bool walking = false;
    bool holes = false;

    void Add(T* t) {
        // A component registered twice is still stepped once per frame.
        if (std::find(items.begin(), items.end(), t) == items.end()) items.push_back(t);
    }
    void Remove(T* t) {
        auto it = std::find(items.begin(), items.end(), t);
        if (it == items.end()) return;
        if (walking) {
            *it = nullptr;
            // Erasing here would shift the later items down: with item 1 gone while i is 1, the
            // old item 2 would be skipped.
            holes = true;
        } else {
            items.erase(it);
        }
    }
    template <class Fn>
    void Walk(Fn&& fn) {
        walking = true;
        // The count is taken before the loop, and items are read by index because an Add may
        // reallocate the vector. With n = 3, a component added meanwhile lands at index 3 and is
        // not reached.
        const size_t n = items.size();
        for (size_t i = 0; i < n; ++i)
            if (T* t = items[i]) fn(t);
        walking = false;
        if (holes) {
            items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
            holes = false;
        }
    }
};

ActiveList<Animator>& animators() {
    static ActiveList<Animator> l;
    return l;
}
ActiveList<Animation>& animations() {
    static ActiveList<Animation> l;
    return l;
}

class AnimSystem final : public System {
public:
    const char* name() const override { return "anim"; }
    void Animate(float dt) override {
        animators().Walk([dt](Animator* a) { a->Step(dt); });
        animations().Walk([dt](Animation* a) { a->Step(dt); });
    }
    void Shutdown() override {
        animators().items.clear();
        animations().items.clear();
    }
};

}  // namespace

std::unique_ptr<System> CreateAnimSystem(const EngineOptions&) {
    return std::make_unique<AnimSystem>();
}

namespace anim {
void Register(Animator* a) {
    animators().Add(a);
}
void Unregister(Animator* a) {
    animators().Remove(a);
}
void Register(Animation* a) {
    animations().Add(a);
}
void Unregister(Animation* a) {
    animations().Remove(a);
}
}  // namespace anim

}  // namespace engine
