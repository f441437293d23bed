#pragma once
// Template members of GameObject (included by GameObject.h).
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (c->alive())
            if (T* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (c->alive())
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !detail::ActiveForLookup(this)) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (int i = 0, n = childCount(); i < n; ++i)
        if (T* t = childObject(i)->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !detail::ActiveForLookup(this)) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (int i = 0, n = childCount(); i < n; ++i)
        for (T* t : childObject(i)->template GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parentObject())
        if (T* c = o->template GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(Attach(new T()));
}

template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    World::ForEachComponent([&](Component* c) {
        if (found || !c->isActiveAndEnabled()) return;
        if (T* t = dynamic_cast<T*>(c)) found = t;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    World::ForEachComponent([&](Component* c) {
        if (!c->isActiveAndEnabled()) return;
        if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    });
    return out;
}

}  // namespace engine

// The whole object model comes with GameObject.h.
#include "engine/core/Transform.h"
