#pragma once
// Copies of a scene component handed out under names and stored back when done. Copies sit
// next to the template (same parent). A stored copy no longer answers to the name it was
// handed out under, so one copy is never reachable through two names.
#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

namespace Rotmarch {

template <class T>
class MonoObjectPool {
public:
    // The template is deactivated: only its copies are handed out.
    explicit MonoObjectPool(T* templete) : templete_(templete) {
        if (templete) templete->gameObject()->SetActive(false);
    }

    // A new inactive copy under the template's parent, local position 0 and scale 1.
    T* create() {
        T* tpl = templete_.get();
        if (!tpl) return nullptr;
        engine::GameObject* copy = engine::Instantiate(tpl->gameObject(), tpl->transform()->parent(), false);
        if (!copy) return nullptr;
        copy->transform()->SetLocalScale(engine::Vec3::one);
        copy->transform()->SetLocalPosition(engine::Vec3::zero);
        return copy->GetComponent<T>();
    }

    // The copy handed out under name, or null.
    T* Find(std::string_view name) const {
        auto it = inUse_.find(std::string(name));
        return it == inUse_.end() ? nullptr : it->second.get();
    }

    // The copy handed out under name, else a stored or new one, now handed out under name.
    T* Get(const std::string& name) {
        if (T* found = Find(name)) return found;
        T* t = nullptr;
        while (!t && !m_Objects_.empty()) {
            t = m_Objects_.back().get();
            m_Objects_.pop_back();
        }
        if (!t) t = create();
        if (!t) return nullptr;
        inUse_[name] = t;
        t->gameObject()->SetActive(true);
        return t;
    }

    // Deactivates t and keeps it for the next Get.
    void ReStore(T* t) {
        if (!t || !t->alive()) return;
        std::erase_if(inUse_, [t](const auto& entry) { return entry.second.get() == t; });
        t->gameObject()->SetActive(false);
        for (const auto& stored : m_Objects_)
            if (stored.get() == t) return;
        m_Objects_.emplace_back(t);
    }

private:
    std::vector<engine::Ref<T>> m_Objects_;  // stored copies, last in first out
    std::unordered_map<std::string, engine::Ref<T>> inUse_;
    engine::Ref<T> templete_;
};

}  // namespace Rotmarch
