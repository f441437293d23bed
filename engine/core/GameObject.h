#pragma once
// A named object in a scene: tag, layer, active flag, a Transform and components, children
// through its Transform. Created by scenes, Instantiate or GameObject::Create; owned by the engine.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Value.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject final : public Object {
public:
    // A new empty active object in the active scene (under parent when given, local pose identity).
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31

    // Level geometry the navigation mesh is baked from (JSON "navStatic": true).
    bool navigationStatic() const { return navigationStatic_; }
    void SetNavigationStatic(bool on) { navigationStatic_ = on; }

    bool activeSelf() const { return activeSelf_; }
    // Active itself, every parent active, and the tree placed in a loaded scene.
    bool activeInHierarchy() const;
    // Moves on every active flag, parent and scene change anywhere.
    static unsigned long long hierarchyVersion() { return hierarchyVersion_; }
    void SetActive(bool on);

    Transform* transform() const { return transform_; }
    // The hierarchy seen from objects (the Transform holds it).
    GameObject* parentObject() const;
    int childCount() const;
    GameObject* childObject(int index) const;
    Scene* scene() const;
    // A template (asset) tree: never awoken, never found, never simulated.
    bool isTemplate() const { return isTemplate_; }
    // "Root/child/grandchild", for log lines.
    std::string Path() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Self first, then children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // By registered type name; matches that type only.
    Component* GetComponent(std::string_view typeName) const;

    template <class T>
    T* AddComponent();
    // Creates a registered type by name; null (and a log line) when the name is unknown.
    Component* AddComponent(std::string_view typeName);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Engine internal: takes ownership of a new component and runs its lifecycle if the object is live.
    Component* Attach(Component* c);

    // Calls the named registered method on every component that has it. Returns whether any had it.
    bool SendMessage(std::string_view method, const Value& arg = {});

    // Finds in every loaded scene (the active one and the kept-across-loads one), active objects
    // only, scene order. A name with '/' is a path: "Canvas/UICamera" starts at a root object.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    explicit GameObject(std::string name);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool navigationStatic_ = false;
    bool destroyPending_ = false;
    Scene* scene_ = nullptr;  // for roots; children ask their root
    // activeInHierarchy, valid while hierarchyVersion_ has not moved since it was worked out.
    // Every active flag, parent and scene change moves the version.
    static inline unsigned long long hierarchyVersion_ = 1;
    static void HierarchyChanged() { ++hierarchyVersion_; }
    mutable unsigned long long activeVersion_ = 0;
    mutable bool activeCached_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
// Active flags up the chain, ignoring whether the tree is in a scene: lookups in children treat
// a template like the object it will become.
bool ActiveForLookup(const GameObject* o);
}  // namespace detail

// Destroy at the end of the frame (until then the object is alive, findable and hit by rays), or
// after a delay of game time. DestroyImmediate detaches now and runs OnDisable/OnDestroy at once.
// Memory is freed at the end of the frame in both cases.
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* c, float delay = 0);
void DestroyImmediate(GameObject* obj);
void DestroyImmediate(Component* c);
// Keeps a root object (and its children) across scene loads.
void DontDestroyOnLoad(GameObject* obj);

// The first active, enabled component of type T in the loaded scenes.
template <class T>
T* FindObjectOfType();
template <class T>
std::vector<T*> FindObjectsOfType();

}  // namespace engine

#include "engine/core/GameObject.inl"
