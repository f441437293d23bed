#pragma once
// Assets by name. The asset folder is indexed once at start-up: every file is known by its path
// relative to the folder without extension ("templates/UIMgr") and by its bare stem ("UIMgr").
// Each asset kind has a loader registered by the module that owns the kind (audio clips by the
// audio module, sprites by the UI module, ...). Loaded assets are cached for the process.
//
// Templates are object trees (JSON) that are never awoken: Instantiate copies them into a scene.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

// Base of shared, named, immutable-ish assets (clips, sprites, materials, controllers, texts).
class Asset {
public:
    virtual ~Asset() = default;
    std::string name;
    // Problems logged while reading it: the asset is usable, but not as authored. Whoever holds
    // it from authored data counts them as its own (a template, and so a scene, is then broken).
    int loadProblems = 0;
};

// The text of a file under assets/ (XML configuration, record tables, descriptions).
class TextAsset : public Asset {
public:
    std::string text;
};

// A reference to a template: an object tree in the asset cache. Reads as empty once the cache
// has dropped the tree (engine shutdown, a new asset root).
class Template {
public:
    Template() = default;
    explicit Template(GameObject* root);
    GameObject* root() const { return root_.get(); }
    explicit operator bool() const { return root() != nullptr; }
    const std::string& name() const;
    bool operator==(const Template& o) const { return root() == o.root(); }

private:
    Ref<GameObject> root_;
};

class Resources {
public:
    // Indexes the folder (done by the engine at start-up; tests may point it elsewhere). An empty
    // path means the game's own assets/. The index is made once: files added later are found
    // after another SetRoot.
    static void SetRoot(const std::filesystem::path& assetRoot);
    static const std::filesystem::path& root();
    // A file of the index by name and allowed extensions (".json"), preferring files under a folder.
    static std::filesystem::path FindFile(std::string_view name, const std::vector<std::string>& extensions,
                                          std::string_view preferredFolder = {});

    using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& file, const std::string& name)>;
    // A loader gets the file found for a name; when no file is found it gets an empty path and may
    // make an asset in code (flat-colour sprites, built-in meshes) or return null.
    static void RegisterLoader(std::type_index kind, std::vector<std::string> extensions, std::string folder,
                               Loader loader);

    template <class A>
    static std::shared_ptr<A> Load(std::string_view name) {
        return std::dynamic_pointer_cast<A>(LoadAsset(typeid(A), name));
    }
    static std::shared_ptr<Asset> LoadAsset(std::type_index kind, std::string_view name);
    // Adds an asset made in code (tests, generated content) under a name.
    static void Add(std::type_index kind, std::string_view name, std::shared_ptr<Asset> asset);

    // A template by name ("UIMgr"), loaded from templates/ and cached; an empty Template (and one
    // log line) when it is missing or broken.
    static Template LoadTemplate(std::string_view name);
    // Registers a tree made in code as a template (tests); the tree becomes a template tree.
    static Template MakeTemplate(GameObject* root, std::string_view name);
    // Problems logged while reading the template's file, its own and those of the templates and
    // assets it names; 0 for an empty template or one made in code.
    static int TemplateProblems(const Template& t);

    static void ClearCache();
};

// Copies of templates or of live objects: every component with its registered fields, references
// inside the copied tree pointing at the copy. Awake/OnEnable of the copy run before return.
GameObject* Instantiate(const Template& original);
GameObject* Instantiate(const Template& original, vec3 position, quat rotation, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, Transform* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, vec3 position, quat rotation, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays = false);

}  // namespace engine
