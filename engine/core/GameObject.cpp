/*
 * Implements scene objects: their creation, active state, component lifecycle, message delivery,
 * lookup by name or tag, and the destroy helpers. The tree lives in the Transforms, and the scene
 * is read from the root, so questions about parent, path or scene walk up through them. World does
 * the registering, activating and destroying, while this code decides when to ask for it.
 * Placement in a scene has to come before activation, because an object whose root has no scene
 * counts as inactive. A shared hierarchy version tells every object when its cached active state
 * is out of date.
 */
#include "engine/core/GameObject.h"


#include "engine/core/Debug.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/NestedScratch.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}
// Components go newest first, the Transform last: a component's destructor may still read it.
GameObject::~GameObject() {
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    GameObject* o = World::NewObject(std::move(name), false);
    // A parent supplies the scene through its root; without one, the object becomes a root of the
    // active scene. Either way it is placed before ActivateTree runs.
    if (parent) {
        o->transform_->SetParent(parent, false);
    } else {
        World::SetRootScene(o, World::activeScene());
    }
    World::ActivateTree(o);
    return o;
}

void GameObject::SetLayer(int layer) {
    // An out-of-range layer is logged and the old one stays: 31 is accepted, 32 and -1 are not.
    if (layer < 0 || layer > 31) {
        Debug::LogError(Str("Layer ", layer, " for '", Path(), "' is outside 0..31"));
        return;
    }
    layer_ = layer;
    Transform::MarkChanged();
}

bool GameObject::activeInHierarchy() const {
    if (!alive()) return false;
    // The stored answer holds only while the versions match. activeVersion_ starts at 0 and the
    // shared version at 1, so the first call does the walk. An answer stored at version 7 is
    // worked out again once any change moves the version to 8.
    if (activeVersion_ == hierarchyVersion_) return activeCached_;
    const GameObject* o = this;
    bool active = true;
    for (;;) {
        if (!o->activeSelf_) {
            active = false;
            break;
        }
        const Transform* p = o->transform_->parent();
        if (!p) break;
        o = p->gameObject();
    }
    // A tree that is not in a scene (a template, or one being built) is never active.
    activeCached_ = active && o->scene_ != nullptr;
    activeVersion_ = hierarchyVersion_;
    return activeCached_;
}

void GameObject::SetActive(bool on) {
    if (on == activeSelf_ || !alive()) return;
    // For a root, being in a scene stands in for an active parent. Under an inactive parent the
    // flag and the version still change, but no tree is activated or deactivated.
    const bool parentActive =
        transform_->parent() ? transform_->parent()->gameObject()->activeInHierarchy() : scene_ != nullptr;
    if (!on) {
        // The flag first: OnDisable already sees the object inactive.
        activeSelf_ = false;
        // The version must move before DeactivateTree, or activeInHierarchy could still return a
        // cached true inside OnDisable.
        HierarchyChanged();
        if (parentActive) World::DeactivateTree(this);
    } else {
        activeSelf_ = true;
        HierarchyChanged();
        if (parentActive) World::ActivateTree(this);
    }
    Transform::MarkChanged();
}

namespace detail {
// Only the starting object is tested for being alive; its ancestors are judged by their flags
// alone.
bool ActiveForLookup(const GameObject* o) {
    if (!o->alive()) return false;
    for (; o; o = o->parentObject())
        if (!o->activeSelf()) return false;
    return true;
}
}  // namespace detail

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->transform_->parent()) o = o->transform_->parent()->gameObject();
    return o->scene_;
}

std::string GameObject::Path() const {
    std::string p = name_;
    // Built from the leaf upwards by prepending: "c" becomes "b/c", then "a/b/c".
    for (const Transform* t = transform_->parent(); t; t = t->parent()) p = t->gameObject()->name_ + "/" + p;
    return p;
}

GameObject* GameObject::parentObject() const {
    return transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}
int GameObject::childCount() const {
    return transform_->childCount();
}
GameObject* GameObject::childObject(int index) const {
    return transform_->GetChild(index)->gameObject();
}

// The first match in the order of adding wins. Dead components are skipped, since they can stay in
// the list until their memory is freed.
Component* GameObject::GetComponent(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->alive() && c->IsKindOf(typeName)) return c.get();
    return nullptr;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* info = TypeRegistry::Find(typeName);
    if (!info) {
        Debug::LogError(Str("AddComponent: unknown component type '", typeName, "' on '", Path(), "'"));
        return nullptr;
    }
    return Attach(info->create());
}

// Ownership is taken before any check, so the component belongs to this object on every path out,
// including the dead and template ones.
Component* GameObject::Attach(Component* c) {
    c->gameObject_ = this;
    components_.emplace_back(c);
    World::NoteComponentAdded();
    if (!alive()) {
        // Kept (dead) until the object's memory goes at the end of the frame, so the caller's
        // pointer stays usable, but it never joins the world.
        Debug::LogError(Str("AddComponent: '", Path(), "' has been destroyed; the ", c->TypeName(),
                            " added to it is dead"));
        World::DestroyNow(c);
        return c;
    }
    if (isTemplate_) return c;
    World::RegisterComponent(c);
    // A tree being built is in no scene yet, so nothing here runs until it is placed.
    if (transform_ && c != transform_ && activeInHierarchy()) {
        // Set before the call, so code that runs inside Awake already sees the component as
        // awoken.
        c->awoken_ = true;
        World::Guard(c, "Awake", [c] { c->Awake(); });
        // Awake may have destroyed or disabled the component or deactivated the object, so all
        // three are tested again before OnEnable and the queued Start.
        if (c->alive() && c->enabled() && activeInHierarchy()) {
            c->enabledCalled_ = true;
            World::Guard(c, "OnEnable", [c] { c->OnEnable(); });
            World::QueueStart(c);
        }
    }
    return c;
}

bool GameObject::SendMessage(std::string_view method, const Value& arg) {
    // Messages are not delivered to inactive objects.
    if (!activeInHierarchy()) return false;
    // Handlers may send messages too. Never destroyed: a message may come while the program exits.
    static auto* scratch = new NestedScratch<Ref<Component>>();
    NestedScratch<Ref<Component>>::Lease comps(*scratch);
    bool any = false;
    // Handlers run from a copy of the list, because one that adds a component could reallocate
    // components_ during the loop. A component added that way does not get this message.
    for (auto& c : components_) comps->emplace_back(c.get());
    for (auto& r : *comps)
        if (Component* c = r.get()) any |= c->CallMethod(method, arg);
    return any;
}

namespace {
// Parent before children; an inactive object hides its whole subtree from the search.
GameObject* FindByNameIn(GameObject* o, std::string_view name) {
    if (!o->activeSelf()) return nullptr;
    if (o->name() == name) return o;
    for (int i = 0, n = o->childCount(); i < n; ++i)
        if (GameObject* f = FindByNameIn(o->childObject(i), name)) return f;
    return nullptr;
}

// An empty rest means the start object itself. The final check also rejects a target with an
// inactive object between it and the start.
GameObject* FollowPath(GameObject* start, std::string_view rest) {
    Transform* t = rest.empty() ? start->transform() : start->transform()->Find(rest);
    if (!t || !t->gameObject()->activeInHierarchy()) return nullptr;
    return t->gameObject();
}

// A name match whose remaining path fails does not end the search. For "a/b" where the outer "a"
// has no "b" but holds another "a" that does, the inner one is found.
GameObject* FindPathFrom(GameObject* o, std::string_view first, std::string_view rest) {
    if (!o->activeSelf()) return nullptr;
    if (o->name() == first)
        if (GameObject* f = FollowPath(o, rest)) return f;
    for (int i = 0, n = o->childCount(); i < n; ++i)
        if (GameObject* f = FindPathFrom(o->childObject(i), first, rest)) return f;
    return nullptr;
}

// With firstOnly, out must come in empty, since anything already in it stops the search.
void CollectTagged(GameObject* o, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
    if (!o->activeSelf() || (firstOnly && !out.empty())) return;
    if (o->CompareTag(tag)) out.push_back(o);
    for (int i = 0, n = o->childCount(); i < n; ++i) CollectTagged(o->childObject(i), tag, out, firstOnly);
}
}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    const bool rootOnly = nameOrPath.front() == '/';
    if (rootOnly) nameOrPath.remove_prefix(1);
    // "/A/b/c" has lost its leading slash here and splits into "A" and "b/c"; a plain "A" leaves
    // rest empty.
    const size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
    const auto scenes = World::loadedScenes();
    // A path prefers root objects; a plain name is searched depth first everywhere.
    for (Scene* sc : scenes)
        for (GameObject* r : sc->rootObjects())
            if (r->activeSelf() && r->name() == first)
                if (GameObject* f = FollowPath(r, rest)) return f;
    if (rootOnly) return nullptr;
    // Reached only when no root gave a result. The pass above serves plain names too, so a root
    // called "A" wins over a deeper "A" under an earlier root.
    for (Scene* sc : scenes)
        for (GameObject* r : sc->rootObjects()) {
            GameObject* f =
                slash == std::string_view::npos ? FindByNameIn(r, first) : FindPathFrom(r, first, rest);
            if (f) return f;
        }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* sc : World::loadedScenes())
        for (GameObject* r : sc->rootObjects()) {
            CollectTagged(r, tag, out, true);
            if (!out.empty()) return out.front();
        }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (Scene* sc : World::loadedScenes())
        for (GameObject* r : sc->rootObjects()) CollectTagged(r, tag, out, false);
    return out;
}

void Destroy(GameObject* obj, float delay) {
    World::ScheduleDestroy(obj, delay);
}
void Destroy(Component* c, float delay) {
    // Destroying a Transform destroys its whole object, with the same delay.
    if (c && dynamic_cast<Transform*>(c)) {
        Destroy(c->gameObject(), delay);
        return;
    }
    World::ScheduleDestroy(c, delay);
}
void DestroyImmediate(GameObject* obj) {
    World::DestroyNow(obj);
}
void DestroyImmediate(Component* c) {
    World::DestroyNow(c);
}

void DontDestroyOnLoad(GameObject* obj) {
    if (!obj || !obj->alive()) return;
    // The scene is kept on the root, so a child can only be preserved by moving its entire tree.
    GameObject* root = obj;
    while (root->parentObject()) root = root->parentObject();
    if (root->isTemplate()) {
        Debug::LogError(Str("DontDestroyOnLoad of '", obj->Path(), "': a template is not a scene object"));
        return;
    }
    if (root != obj) Debug::LogWarning(Str("DontDestroyOnLoad of '", obj->Path(), "' keeps its root object"));
    World::SetRootScene(root, World::keptScene());
    World::ActivateTree(root);  // a tree that was in no scene comes alive now
}

}  // namespace engine
