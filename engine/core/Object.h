#pragma once
// Base of everything the engine owns and game code refers to: game objects, components, assets
// that live in scenes. Game code holds Ref<T>, a weak handle that reads as null once its target
// has been destroyed (the game's many "is it still there" checks).
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return id_; }
    // False from the moment the object is destroyed (at once for DestroyImmediate, at the end of
    // the frame for Destroy). Memory stays valid until the end of the frame either way.
    bool alive() const { return *life_; }

    const std::shared_ptr<bool>& lifeToken() const { return life_; }

protected:
    void MarkDead() { *life_ = false; }

private:
    uint64_t id_;
    std::shared_ptr<bool> life_;
    friend class World;
};

// A weak handle. Compares and tests like a pointer; get() is null once the target is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : ptr_(o.ptr_), life_(o.life_) {}

    void Reset(T* p = nullptr) {
        ptr_ = p;
        life_ = p ? static_cast<const Object*>(p)->lifeToken() : nullptr;
    }
    T* get() const { return (life_ && *life_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    // True when a target was set and has since been destroyed.
    bool destroyed() const { return life_ && !*life_; }

    template <class U>
    bool operator==(const Ref<U>& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

private:
    template <class U>
    friend class Ref;
    T* ptr_ = nullptr;
    std::shared_ptr<bool> life_;
};

}  // namespace engine
