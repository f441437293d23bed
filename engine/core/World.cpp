/*
 * Owns the game objects and scenes, runs the component hooks and carries out destruction. Creating
 * an object puts it in one table; activating its tree calls Awake and OnEnable and queues Start,
 * which RunStarts must run before the update passes will call a component. Destroying normally
 * goes through a queue that EndOfFrame empties: handlers run, the objects are marked dead and
 * moved to a graveyard, and their memory is freed last. Component lists hold raw pointers whose
 * slots are nulled on removal and closed up only at the end of a frame, so passes can walk them by
 * index while hooks add and remove components.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <exception>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/NestedScratch.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// A destruction that waits for game time to reach at. The reference is untyped, so isObject
// records which cast EndOfFrame has to use.
struct Delayed {
    Ref<Object> target;
    bool isObject;
    double at;
};

struct State {
    // The owner of each object, keyed by the object's own address so that DestroyNow can find the
    // owning pointer and move it out.
    std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects;
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded scenes; [0] is the kept scene
    Scene* active = nullptr;
    std::vector<Component*> components;  // creation order, null where removed
    // Number of null slots in components; EndOfFrame uses it to decide when to close the gaps.
    size_t removedComponents = 0;
    // The components whose type has Update, LateUpdate, OnGUI: creation order, null where removed.
    std::vector<Component*> hooked[3];
    std::vector<Ref<Component>> pendingStart;  // weak: a queued component may be freed first
    std::vector<Ref<GameObject>> pendingObjects;
    std::vector<Ref<Component>> pendingComponents;
    std::vector<Delayed> delayed;
    // Dead objects and components stay allocated here until FreeGraveyard, so raw pointers held by
    // running handlers can still be asked whether they are alive.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    State() { scenes.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1)); }
};
State& S() {
    static State s;
    return s;
}

// Frees destroyed objects. A destructor may destroy more, so take the lists out first.
void FreeGraveyard() {
    // Limited to 8 rounds so that destructors which keep destroying things cannot hang the frame;
    // what is left waits for the next call.
    auto& s = S();
    for (int round = 0; round < 8 && (!s.graveyard.empty() || !s.componentGraveyard.empty()); ++round) {
        auto comps = std::move(s.componentGraveyard);
        s.componentGraveyard.clear();
        auto objs = std::move(s.graveyard);
        s.graveyard.clear();
        comps.clear();
        objs.clear();
    }
}

// Visits a parent before its children, and a child's whole branch before the next child.
void PreOrder(GameObject* o, const std::function<void(GameObject*)>& fn) {
    fn(o);
    // Copy: callbacks may reparent.
    const auto kids = o->transform()->children();
    for (Transform* t : kids) PreOrder(t->gameObject(), fn);
}

// The starting object is taken without checking its own flag. With onlyActiveSelf, an inactive
// child cuts off its entire branch, including children whose own flag is on.
void CollectSubtree(GameObject* o, std::vector<GameObject*>& out, bool onlyActiveSelf) {
    out.push_back(o);
    for (Transform* t : o->transform()->children())
        if (!onlyActiveSelf || t->gameObject()->activeSelf())
            CollectSubtree(t->gameObject(), out, onlyActiveSelf);
}

}  // namespace

Scene* World::activeScene() {
    auto& s = S();
    if (!s.active) s.active = CreateScene("Untitled", -1);
    return s.active;
}
Scene* World::keptScene() {
    return S().scenes[0].get();
}

// Lists the active scene first, the kept scene last and the others between in load order. It reads
// the active pointer directly, so unlike activeScene it creates nothing.
std::vector<Scene*> World::loadedScenes() {
    std::vector<Scene*> out;
    auto& s = S();
    if (s.active) out.push_back(s.active);
    for (size_t i = 1; i < s.scenes.size(); ++i)
        if (s.scenes[i].get() != s.active) out.push_back(s.scenes[i].get());
    out.push_back(s.scenes[0].get());
    return out;
}

Scene* World::CreateScene(std::string name, int buildIndex) {
    auto sc = std::make_unique<Scene>(std::move(name), buildIndex);
    Scene* raw = sc.get();
    S().scenes.push_back(std::move(sc));
    if (!S().active) S().active = raw;
    return raw;
}

void World::SetActiveScene(Scene* sc) {
    S().active = sc;
}

// Frees the scene, so sc must not be used afterwards. If it was the active one, the next call of
// activeScene makes a new empty scene.
void World::UnloadScene(Scene* sc) {
    auto& s = S();
    if (!sc || sc == keptScene()) return;
    // OnDestroy handlers may create objects in the scene being unloaded: they go too.
    for (int round = 0; round < 16 && !sc->roots_.empty(); ++round) {
        // A copy, because DestroyNow takes each root out of the scene's own list.
        const auto roots = sc->roots_;
        for (GameObject* r : roots) DestroyNow(r);
    }
    // Roots that remain after the 16 rounds lose their scene pointer, which would otherwise point
    // at freed memory once the scene is erased.
    for (GameObject* r : std::vector<GameObject*>(sc->roots_)) RemoveRoot(r);
    sc->loaded_ = false;
    if (s.active == sc) s.active = nullptr;
    for (auto it = s.scenes.begin(); it != s.scenes.end(); ++it)
        if (it->get() == sc) {
            s.scenes.erase(it);
            break;
        }
}

// Visits living components, whether enabled or not. The count is fixed at the start, so components
// added by fn are left out; the second bound covers a list that shrinks meanwhile. Indexing is
// needed because an addition may reallocate the vector.
void World::ForEachComponent(const std::function<void(Component*)>& fn) {
    auto& list = S().components;
    const size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i)
        if (Component* c = list[i]; c && c->alive()) fn(c);
}

// Walks the scenes only: inactive objects are included, but objects that belong to no scene are
// not.
void World::ForEachObject(const std::function<void(GameObject*)>& fn) {
    for (Scene* sc : loadedScenes()) {
        const auto roots = sc->roots_;
        for (GameObject* r : roots) PreOrder(r, fn);
    }
}

size_t World::objectCount() {
    return S().objects.size();
}
size_t World::componentCount() {
    return S().components.size() - S().removedComponents;
}

// Stops an exception at the component that threw it, so the rest of the pass still runs.
void World::Guard(Component* c, const char* hook, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Debug::LogError(Str("Exception in ", c->TypeName(), ".", hook, " on '", c->gameObject()->Path(),
                            "': ", e.what()));
    } catch (...) {
        Debug::LogError(
            Str("Exception in ", c->TypeName(), ".", hook, " on '", c->gameObject()->Path(), "'"));
    }
}

void World::RunStarts() {
    auto& s = S();
    // Start may create objects whose Start must also run before their first Update.
    for (int round = 0; round < 8 && !s.pendingStart.empty(); ++round) {
        auto list = std::move(s.pendingStart);
        s.pendingStart.clear();
        for (auto& r : list) {
            Component* c = r.get();
            // A component that is inactive now is simply dropped from the queue: started_ is still
            // false, so ActivateTree queues it again when it is next enabled. The started_ check
            // also covers a component queued twice by being switched off and on before its Start.
            if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
            // Set before the call, so a Start that throws is not repeated.
            c->started_ = true;
            Guard(c, "Start", [c] { c->Start(); });
        }
    }
}

namespace {
// The order must match HookList, State::hooked and Component::hookIndex_, which all use the same
// index.
constexpr Component::HookBits kListHooks[3] = {Component::kHookUpdate, Component::kHookLateUpdate,
                                               Component::kHookOnGUI};
enum HookList { kUpdateList, kLateUpdateList, kOnGUIList };

// As ForEachComponent over one hook's list: components added during the pass wait for the next.
template <class Fn>
void ForEachHooked(HookList which, Fn&& fn) {
    // Requiring started() is what keeps Update from running before Start: a component enabled
    // during the pass first has to go through RunStarts.
    auto& list = S().hooked[which];
    const size_t n = list.size();
    for (size_t i = 0; i < n && i < list.size(); ++i)
        if (Component* c = list[i]; c && c->alive() && c->started() && c->isActiveAndEnabled()) fn(c);
}
}  // namespace

void World::RunUpdates() {
    ForEachHooked(kUpdateList, [](Component* c) { Guard(c, "Update", [c] { c->Update(); }); });
}

void World::RunLateUpdates() {
    ForEachHooked(kLateUpdateList, [](Component* c) { Guard(c, "LateUpdate", [c] { c->LateUpdate(); }); });
}

void World::RunOnGUI() {
    ForEachHooked(kOnGUIList, [](Component* c) {
        if (beforeOnGUI_) beforeOnGUI_(c);
        Guard(c, "OnGUI", [c] { c->OnGUI(); });
    });
}

// The steps depend on their order: due delayed requests join the pending queues, the queues are
// emptied, the dead are freed, and then the lists are compacted. Compacting shifts slots, so this
// must not be called from inside a pass over the components.
void World::EndOfFrame() {
    auto& s = S();
    const double now = Time::timeAsDouble();
    for (size_t i = 0; i < s.delayed.size();) {
        if (s.delayed[i].at <= now) {
            Delayed d = s.delayed[i];
            // The next entry moves into slot i, so i advances only in the other branch. A target
            // that has already gone is dropped.
            s.delayed.erase(s.delayed.begin() + static_cast<long>(i));
            if (Object* o = d.target.get()) {
                if (d.isObject)
                    s.pendingObjects.emplace_back(static_cast<GameObject*>(o));
                else
                    s.pendingComponents.emplace_back(static_cast<Component*>(o));
            }
        } else {
            ++i;
        }
    }
    // Destroying may queue more (OnDestroy that destroys something else).
    for (int round = 0; round < 8 && (!s.pendingObjects.empty() || !s.pendingComponents.empty()); ++round) {
        auto comps = std::move(s.pendingComponents);
        s.pendingComponents.clear();
        // Moved out of the queue first, since OnDestroy may queue more while this loop runs.
        // Whatever is left after 8 rounds stays queued for the next frame.
        for (auto& r : comps)
            if (Component* c = r.get()) DestroyNow(c);
        auto objs = std::move(s.pendingObjects);
        s.pendingObjects.clear();
        for (auto& r : objs)
            if (GameObject* o = r.get()) DestroyNow(o);
    }
    FreeGraveyard();
    // Compacts only when there are more than 256 gaps and they fill over half the list: 300 gaps
    // in 500 slots qualify, 300 in 700 do not. This keeps the cost of rewriting the indices rare.
    if (s.removedComponents > 256 && s.removedComponents * 2 > s.components.size()) {
        auto& list = s.components;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        // Each component must learn its new slot, or UnregisterComponent would not find it and
        // would leave a dangling pointer in the list.
        for (size_t i = 0; i < list.size(); ++i) list[i]->worldIndex_ = static_cast<int>(i);
        for (int h = 0; h < 3; ++h) {
            auto& hl = s.hooked[h];
            hl.erase(std::remove(hl.begin(), hl.end(), nullptr), hl.end());
            for (size_t i = 0; i < hl.size(); ++i) hl[i]->hookIndex_[h] = static_cast<int>(i);
        }
        s.removedComponents = 0;
    }
}

// Destroys the scene trees first, then objects outside the scenes, so handlers still run with the
// tables intact. The tables are cleared only afterwards, and the kept scene survives, emptied.
void World::Reset() {
    auto& s = S();
    for (Scene* sc : loadedScenes()) {
        const auto roots = sc->roots_;
        for (GameObject* r : roots) DestroyNow(r);
    }
    // Templates and loose objects.
    std::vector<GameObject*> rest;
    // Collected first because DestroyNow erases from the map being walked. Parentless objects are
    // enough, as each takes its subtree along.
    for (auto& [k, v] : s.objects)
        if (!v->transform()->parent()) rest.push_back(v.get());
    for (GameObject* o : rest) DestroyNow(o);
    Routines::Clear();
    FreeGraveyard();
    // Drops objects that handlers created during the teardown; their destructors may fill the
    // graveyard again, hence the second call.
    s.objects.clear();
    FreeGraveyard();
    s.components.clear();
    for (auto& hl : s.hooked) hl.clear();
    s.removedComponents = 0;
    s.pendingStart.clear();
    s.pendingObjects.clear();
    s.pendingComponents.clear();
    s.delayed.clear();
    s.scenes.resize(1);
    s.scenes[0]->roots_.clear();
    s.active = nullptr;
}

// The table owns the result until DestroyNow, so callers must not delete it. The Transform is
// attached at once because the tree functions use it without a null check.
GameObject* World::NewObject(std::string name, bool isTemplate) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    obj->isTemplate_ = isTemplate;
    GameObject* raw = obj.get();
    S().objects.emplace(raw, std::move(obj));
    auto* t = new Transform();
    raw->transform_ = t;
    raw->Attach(t);
    return raw;
}

// Leaving the old scene first keeps a root in at most one scene's list. A null scene leaves the
// object in none.
void World::SetRootScene(GameObject* root, Scene* scene) {
    RemoveRoot(root);
    root->scene_ = scene;
    GameObject::HierarchyChanged();
    if (scene) scene->roots_.push_back(root);
}

void World::RemoveRoot(GameObject* obj) {
    if (Scene* sc = obj->scene_) {
        auto& r = sc->roots_;
        r.erase(std::remove(r.begin(), r.end(), obj), r.end());
    }
    obj->scene_ = nullptr;
    GameObject::HierarchyChanged();
}

// Stores the slot in the component so that removal needs no search. DeclaredHooks is virtual, so
// the component must be fully constructed by now.
void World::RegisterComponent(Component* c) {
    auto& s = S();
    c->worldIndex_ = static_cast<int>(s.components.size());
    s.components.push_back(c);
    c->hooks_ = c->DeclaredHooks();
    for (int h = 0; h < 3; ++h)
        if (c->HasHook(kListHooks[h])) {
            c->hookIndex_[h] = static_cast<int>(s.hooked[h].size());
            s.hooked[h].push_back(c);
        }
}

// Nulls the slots instead of erasing them, which keeps other components' indices and any running
// pass valid. Calling it twice does no harm to the lists, since the indices are -1 after the first
// call.
void World::UnregisterComponent(Component* c) {
    auto& s = S();
    ++componentsVersion_;
    if (c->worldIndex_ >= 0 && static_cast<size_t>(c->worldIndex_) < s.components.size() &&
        s.components[c->worldIndex_] == c) {
        s.components[c->worldIndex_] = nullptr;
        ++s.removedComponents;
    }
    c->worldIndex_ = -1;
    for (int h = 0; h < 3; ++h) {
        auto& hl = s.hooked[h];
        const int i = c->hookIndex_[h];
        if (i >= 0 && static_cast<size_t>(i) < hl.size() && hl[i] == c) hl[i] = nullptr;
        c->hookIndex_[h] = -1;
    }
}

void World::QueueStart(Component* c) {
    S().pendingStart.push_back(c);
}

namespace {
// Awake, OnEnable and OnDisable may activate or deactivate other trees. Never destroyed: a tree may
// still be taken down while the program exits.
template <class T>
NestedScratch<T>& TreeScratch() {
    static auto* scratch = new NestedScratch<T>();
    return *scratch;
}
}  // namespace

// Brings up a tree that has just become active. Awake and OnEnable run back to back for each
// component, parents before children, so a child has not had its Awake when the parent's OnEnable
// runs.
void World::ActivateTree(GameObject* obj) {
    if (obj->isTemplate_ || !obj->activeInHierarchy()) return;
    NestedScratch<GameObject*>::Lease objs(TreeScratch<GameObject*>());
    CollectSubtree(obj, *objs, true);
    NestedScratch<Ref<GameObject>>::Lease refs(TreeScratch<Ref<GameObject>>());
    // Weak references, because a handler may destroy objects further down the list; each is
    // checked again when its turn comes.
    refs->assign(objs->begin(), objs->end());
    NestedScratch<Component*>::Lease comps(TreeScratch<Component*>());
    for (auto& r : *refs) {
        GameObject* o = r.get();
        if (!o || !o->activeInHierarchy()) continue;
        // Copy: Awake may add components.
        comps->clear();
        for (auto& c : o->components_) comps->push_back(c.get());
        for (Component* c : *comps) {
            if (!c->alive() || c == o->transform_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                Guard(c, "Awake", [c] { c->Awake(); });
            }
            // Everything is tested again because Awake may have destroyed, disabled or deactivated
            // this component. Setting the flag before OnEnable keeps a nested activation from
            // calling it twice and later allows exactly one matching OnDisable.
            if (c->alive() && c->enabled_ && !c->enabledCalled_ && o->activeInHierarchy()) {
                c->enabledCalled_ = true;
                Guard(c, "OnEnable", [c] { c->OnEnable(); });
                if (!c->started_) QueueStart(c);
            }
        }
    }
}

// Works after the object's own flag has been cleared, since CollectSubtree does not test the
// starting object. Branches switched off by their own flag are skipped. Routines stop even on
// components that were not enabled.
void World::DeactivateTree(GameObject* obj) {
    if (obj->isTemplate_) return;
    NestedScratch<GameObject*>::Lease objs(TreeScratch<GameObject*>());
    CollectSubtree(obj, *objs, true);
    NestedScratch<Component*>::Lease comps(TreeScratch<Component*>());
    for (GameObject* o : *objs) {
        comps->clear();
        for (auto& c : o->components_) comps->push_back(c.get());
        for (Component* c : *comps) {
            if (c == o->transform_) continue;
            Routines::StopAll(c);
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                Guard(c, "OnDisable", [c] { c->OnDisable(); });
            }
        }
    }
    Transform::MarkChanged();
}

// With a delay of 2 at time 10, the object goes at the first EndOfFrame at or after time 12. A
// delayed request does not set destroyPending_, so an immediate one can still overtake it.
void World::ScheduleDestroy(GameObject* obj, float delay) {
    if (!obj || !obj->alive()) return;
    if (delay > 0) {
        S().delayed.push_back({Ref<Object>(obj), true, Time::timeAsDouble() + delay});
        return;
    }
    if (obj->destroyPending_) return;
    obj->destroyPending_ = true;
    S().pendingObjects.emplace_back(obj);
}

void World::ScheduleDestroy(Component* c, float delay) {
    if (!c || !c->alive()) return;
    if (delay > 0) {
        S().delayed.push_back({Ref<Object>(c), false, Time::timeAsDouble() + delay});
        return;
    }
    // No pending flag is kept for components; a second entry is harmless because DestroyNow
    // ignores the dead.
    S().pendingComponents.emplace_back(c);
}

// Runs in phases over the whole subtree, inactive objects included: every OnDisable comes before
// the first OnDestroy, then the tree is detached, marked dead and moved to the graveyard.
// OnDestroy is called only on components that had their Awake.
void World::DestroyNow(GameObject* obj) {
    if (!obj || !obj->alive()) return;
    auto& s = S();
    std::vector<GameObject*> objs;
    CollectSubtree(obj, objs, false);
    std::vector<Ref<Component>> comps;
    for (GameObject* o : objs)
        for (auto& c : o->components_) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.get();
        if (!c) continue;
        Routines::StopAll(c);
        c->destroying_ = true;
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            Guard(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
    for (auto& r : comps) {
        Component* c = r.get();
        if (c && c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    // Detach the subtree root from its parent or scene; children go with it.
    if (obj->alive()) {
        // Reached only if no handler has already destroyed this same object through a nested call,
        // which would have detached it.
        Transform* t = obj->transform();
        if (Transform* p = t->parent_) {
            auto& kids = p->children_;
            kids.erase(std::remove(kids.begin(), kids.end(), t), kids.end());
            t->parent_ = nullptr;
            GameObject::HierarchyChanged();
        }
        RemoveRoot(obj);
    }
    std::vector<GameObject*> all;
    // Gathered again because the handlers may have added, moved or destroyed children since the
    // first walk.
    CollectSubtree(obj, all, false);
    for (GameObject* o : all) {
        for (auto& c : o->components_) {
            UnregisterComponent(c.get());
            c->MarkDead();
        }
        o->MarkDead();
    }
    // Free only at the end of the frame: the caller may be a handler on this very object.
    auto it = s.objects.find(obj);
    if (it != s.objects.end()) {
        s.graveyard.push_back(std::move(it->second));
        s.objects.erase(it);
    }
    for (GameObject* o : all) {
        if (o == obj) continue;
        // Not found when a nested call has already moved this child to the graveyard.
        auto jt = s.objects.find(o);
        if (jt != s.objects.end()) {
            // Children are freed with their root: the root's destructor does not own them, so
            // hand them to the graveyard as well.
            s.graveyard.push_back(std::move(jt->second));
            s.objects.erase(jt);
        }
    }
    Transform::MarkChanged();
}

void World::DestroyNow(Component* c) {
    if (!c || !c->alive()) return;
    // An object cannot go on without its Transform, as the tree functions rely on it; it leaves
    // only with the object.
    if (dynamic_cast<Transform*>(c)) {
        Debug::LogError(Str("Destroying the Transform of '", c->gameObject()->Path(), "' is not allowed"));
        return;
    }
    Routines::StopAll(c);
    c->destroying_ = true;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
    if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    UnregisterComponent(c);
    c->MarkDead();
    auto& list = c->gameObject_->components_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            // Ownership moves to the graveyard before the slot is erased; erasing alone would free
            // the component while one of its own methods may still be running.
            S().componentGraveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

}  // namespace engine
