/*
 * Finds files by name under one asset folder, turns them into cached assets and template trees,
 * and copies object trees into the active scene or under a parent. The lookups share one
 * process-wide state, whose file index is built on first use and again after SetRoot. Assets and
 * templates are cached under the name asked for and under their file, so several names can lead to
 * one object. Each Instantiate overload checks the original, clones it, sets the pose while the
 * copy is still loose, and leaves parenting or activation to Place as the last step.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/core/Debug.h"
#include "engine/core/JsonFile.h"
#include "engine/core/ObjectTree.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// How one asset kind is found and read: the allowed extensions, the folder preferred when several
// files share a stem, and the function that makes the asset.
struct LoaderEntry {
    std::vector<std::string> extensions;
    std::string folder;
    Resources::Loader load;
};

// State behind the Resources functions. The maps with std::less<> can be searched by string_view
// without building a string.
struct ResState {
    fs::path root;
    bool indexed = false;
    // stem -> files; relative path without extension -> file
    std::multimap<std::string, fs::path, std::less<>> byStem;
    std::map<std::string, fs::path, std::less<>> byRelative;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    // Keyed by kind as well as name, so a text and a sprite may share a name. The string is either
    // a requested name or a FileKey.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
    std::map<std::string, Ref<GameObject>, std::less<>> templates;  // by name and by FileKey
    // Names that failed or are being loaded right now. Being present is what counts; the bool is
    // not read.
    std::map<std::string, bool, std::less<>> templateFailed;
};
// Built on the first call, so a loader may be registered before anything else here has run.
ResState& R() {
    static ResState r;
    return r;
}

// Set before the folder is checked, the indexed flag makes a missing folder log once instead of on
// each lookup; SetRoot clears it.
void Index() {
    auto& r = R();
    if (r.indexed) return;
    r.indexed = true;
    r.byStem.clear();
    r.byRelative.clear();
    if (r.root.empty()) r.root = ROTMARCH_ASSET_DIR;
    std::error_code ec;
    if (!fs::is_directory(r.root, ec)) {
        Debug::LogError(Str("Asset folder ", r.root.string(), " does not exist"));
        return;
    }
    for (auto it = fs::recursive_directory_iterator(r.root, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file()) continue;
        // Lexical: every path here starts with the root, and resolving each one costs a dozen
        // system calls per file at start-up.
        const fs::path rel = it->path().lexically_relative(r.root);
        // "templates/UIMgr.json" under the root becomes "templates/UIMgr", with forward slashes on
        // every platform.
        std::string relNoExt = (rel.parent_path() / rel.stem()).generic_string();
        r.byStem.emplace(it->path().stem().string(), it->path());
        // emplace keeps the first of two files that differ only in extension. The other is still
        // reached through byStem, which holds both.
        r.byRelative.emplace(relNoExt, it->path());
    }
}

// Cache key of a file, kept apart from asset names.
std::string FileKey(const fs::path& file) {
    std::string key(1, '\x01');
    key.append(file.generic_string());
    return key;
}

// The comparison is exact: extensions carry their dot and their case matters. An empty list
// accepts any file.
bool ExtensionOk(const fs::path& p, const std::vector<std::string>& exts) {
    if (exts.empty()) return true;
    const std::string e = p.extension().string();
    for (const auto& x : exts)
        if (x == e) return true;
    return false;
}
}  // namespace

Template::Template(GameObject* root) : root_(root) {}

const std::string& Template::name() const {
    // Gives an empty template something lasting to return a reference to.
    static const std::string none;
    GameObject* r = root();
    return r ? r->name() : none;
}

// The new folder is walked at the next lookup, not here. Clearing the cache destroys the template
// trees, so Template values handed out earlier read as empty.
void Resources::SetRoot(const fs::path& assetRoot) {
    auto& r = R();
    r.root = assetRoot;
    r.indexed = false;
    ClearCache();
}

// Index runs first because it replaces an empty root with the default folder.
const fs::path& Resources::root() {
    Index();
    return R().root;
}

// Searches in three steps: the exact relative path, the path under preferredFolder, then files
// with the same stem. An empty path means nothing matched. A hit with the wrong extension does not
// end the search; it falls through to the next step.
fs::path Resources::FindFile(std::string_view name, const std::vector<std::string>& extensions,
                             std::string_view preferredFolder) {
    Index();
    auto& r = R();
    // An exact relative path wins ("templates/UIMgr", "UI/Font").
    {
        auto it = r.byRelative.find(name);
        if (it != r.byRelative.end() && ExtensionOk(it->second, extensions)) return it->second;
        if (!preferredFolder.empty()) {
            auto jt = r.byRelative.find(std::string(preferredFolder) + "/" + std::string(name));
            if (jt != r.byRelative.end() && ExtensionOk(jt->second, extensions)) return jt->second;
        }
    }
    // Then by the last path segment, preferring the loader's folder.
    std::string_view stem = name;
    if (auto slash = stem.rfind('/'); slash != std::string_view::npos) stem = stem.substr(slash + 1);
    fs::path fallback;
    auto [lo, hi] = r.byStem.equal_range(stem);
    for (auto it = lo; it != hi; ++it) {
        if (!ExtensionOk(it->second, extensions)) continue;
        const std::string rel = fs::relative(it->second, r.root).generic_string();
        // A name with folders must appear whole in the relative path: "UI/Font" accepts
        // "skins/UI/Font.png" but not "menu/Font.png". A bare stem skips this test.
        if (stem != name && rel.find(std::string(name)) == std::string::npos) continue;
        // A match in the preferred folder ends the search; otherwise the first acceptable file is
        // kept while the loop goes on looking for one.
        if (!preferredFolder.empty() && StartsWith(rel, std::string(preferredFolder) + "/")) return it->second;
        if (fallback.empty()) fallback = it->second;
    }
    return fallback;
}

// Registering a kind again replaces its loader; assets already cached stay as they are.
void Resources::RegisterLoader(std::type_index kind, std::vector<std::string> extensions, std::string folder,
                               Loader loader) {
    R().loaders[kind] = LoaderEntry{std::move(extensions), std::move(folder), std::move(loader)};
}

// Looks up the name, then the file it leads to, and reads only when both miss. A null result from
// loading is not cached, so the next request tries again.
std::shared_ptr<Asset> Resources::LoadAsset(std::type_index kind, std::string_view name) {
    auto& r = R();
    const auto key = std::make_pair(kind, std::string(name));
    if (auto it = r.cache.find(key); it != r.cache.end()) return it->second;
    std::shared_ptr<Asset> asset;
    // One asset per file, whichever name it is asked by ("UI/Font_M", "Font_M"): assets are
    // compared by identity.
    auto byFile = [&](const fs::path& file) -> std::shared_ptr<Asset> {
        if (file.empty()) return nullptr;
        auto it = r.cache.find(std::make_pair(kind, FileKey(file)));
        if (it == r.cache.end()) return nullptr;
        // Stores this name as an alias, so its next request is answered without a file search.
        r.cache[key] = it->second;
        return it->second;
    };
    fs::path file;
    if (kind == std::type_index(typeid(TextAsset))) {
        file = FindFile(name, {".xml", ".txt", ".json", ".csv", ".cfg"});
        if (auto known = byFile(file)) return known;
        if (!file.empty()) {
            // Binary mode keeps line endings as they are in the file.
            std::ifstream in(file, std::ios::binary);
            std::ostringstream ss;
            ss << in.rdbuf();
            auto t = std::make_shared<TextAsset>();
            t->text = ss.str();
            asset = t;
        }
    } else {
        auto lit = r.loaders.find(kind);
        if (lit == r.loaders.end()) {
            Debug::LogError(Str("No loader for the asset kind of \"", name, "\" (", kind.name(), ")"));
            return nullptr;
        }
        file = FindFile(name, lit->second.extensions, lit->second.folder);
        if (auto known = byFile(file)) return known;
        asset = lit->second.load(file, std::string(name));
    }
    if (!asset) return nullptr;
    // A name set by the loader is kept; otherwise the asset takes the first name it was asked by,
    // and later aliases do not change it.
    if (asset->name.empty()) asset->name = std::string(name);
    r.cache[key] = asset;
    // An asset made without a file is cached under its name alone.
    if (!file.empty()) r.cache[std::make_pair(kind, FileKey(file))] = asset;
    return asset;
}

// Replaces what the cache held under this name. Holders of the earlier asset keep it through their
// shared_ptr, and the entry for a file is not touched.
void Resources::Add(std::type_index kind, std::string_view name, std::shared_ptr<Asset> asset) {
    if (asset && asset->name.empty()) asset->name = std::string(name);
    R().cache[std::make_pair(kind, std::string(name))] = std::move(asset);
}

namespace {
// Loads and caches a template. A missing file is logged only when asked: a field or a scene node
// naming a missing template logs its own line with the object and field.
Template LoadTemplateImpl(std::string_view name, bool logMissing) {
    auto& r = R();
    // The cached reference reads null once its tree has been destroyed; the entry is then dropped
    // and the template loaded afresh.
    if (auto it = r.templates.find(name); it != r.templates.end()) {
        if (GameObject* root = it->second.get()) return Template(root);
        r.templates.erase(it);
    }
    // A name that failed gives an empty template at once, without touching the disk again, until
    // ClearCache or MakeTemplate removes the mark.
    if (r.templateFailed.count(name)) return {};
    const fs::path file = Resources::FindFile(name, {".json"}, "templates");
    if (file.empty()) {
        if (logMissing)
            Debug::LogError(Str("Template \"", name, "\" not found under ", Resources::root().string()));
        r.templateFailed[std::string(name)] = true;
        return {};
    }
    // Another name may already have loaded this file; both then share one tree, which keeps
    // templates comparable by root.
    if (auto it = r.templates.find(FileKey(file)); it != r.templates.end() && it->second) {
        r.templates[std::string(name)] = it->second;
        return Template(it->second.get());
    }
    Json j;
    if (!ReadJsonFile(file, j)) {
        r.templateFailed[std::string(name)] = true;
        return {};
    }
    // Mark as in progress so a template that names itself does not recurse forever.
    r.templateFailed[std::string(name)] = true;
    LoadContext ctx;
    ctx.file = file.string();
    GameObject* root = detail::BuildObjectTree(j, ctx, true);
    // The mark set above stays, so an unusable file is not parsed again on each request.
    if (!root) return {};
    ctx.root = root;
    // References are resolved after the whole tree exists, since one may point at an object built
    // later than its holder.
    detail::ResolveDeferred(ctx);
    r.templateFailed.erase(std::string(name));
    r.templates[std::string(name)] = Ref<GameObject>(root);
    r.templates[FileKey(file)] = Ref<GameObject>(root);
    return Template(root);
}
}  // namespace

Template Resources::LoadTemplate(std::string_view name) { return LoadTemplateImpl(name, true); }

Template detail::LoadTemplateQuietly(std::string_view name) { return LoadTemplateImpl(name, false); }

// Registers a clone, so the caller keeps its own tree and later changes to that tree do not reach
// the template. The clone is renamed to the template's name.
Template Resources::MakeTemplate(GameObject* root, std::string_view name) {
    if (!root || !root->alive()) {
        Debug::LogError(Str("MakeTemplate \"", name, "\": the tree is null or destroyed"));
        return {};
    }
    GameObject* copy = detail::CloneTree(root, true);
    copy->SetName(std::string(name));
    R().templates[std::string(name)] = Ref<GameObject>(copy);
    R().templateFailed.erase(std::string(name));
    return Template(copy);
}

// Assets live on while someone holds their shared_ptr, but template trees are destroyed here. The
// file index and the loaders stay, and failed names get another try.
void Resources::ClearCache() {
    auto& r = R();
    r.cache.clear();
    for (auto& [n, t] : r.templates)
        if (GameObject* root = t.get()) DestroyImmediate(root);  // aliases read null after the first
    r.templates.clear();
    r.templateFailed.clear();
}

namespace {
// Last step of every Instantiate. With a live parent the copy is attached, keeping its local pose
// when keepLocal is set. Without one it goes to the top of the active scene and keepLocal has no
// effect.
GameObject* Place(GameObject* copy, Transform* parent, bool keepLocal) {
    if (parent && !parent->alive()) {
        Debug::LogError(Str("Instantiate: the parent of '", copy->name(), "' has been destroyed; placed at the top"));
        parent = nullptr;
    }
    if (parent) {
        copy->transform()->SetParent(parent, !keepLocal);
    } else {
        // The scene is assigned before activation, so code run by activation finds the copy
        // already in it.
        World::SetRootScene(copy, World::activeScene());
        World::ActivateTree(copy);
    }
    return copy;
}

// Null is tested first because alive() and name() need an object.
bool Usable(const GameObject* original) {
    if (!original) {
        Debug::LogError("Instantiate: the original is null");
        return false;
    }
    if (!original->alive()) {
        Debug::LogError(Str("Instantiate: '", original->name(), "' has been destroyed"));
        return false;
    }
    return true;
}

// A copy of an object inside a hierarchy starts with the original's world pose.
GameObject* CloneAtWorldPose(const GameObject* original) {
    GameObject* copy = detail::CloneTree(original, false);
    const Transform* from = original->transform();
    // An original without a parent needs no correction, as its local pose is its world pose.
    // Otherwise the world values become the loose copy's local ones: a child at x = 2 under a
    // plain parent at x = 10 gives a copy at x = 12.
    if (from->parent()) {
        Transform* t = copy->transform();
        t->SetLocalPosition(from->position());
        t->SetLocalRotation(from->rotation());
        t->SetLocalScale(from->lossyScale());
    }
    return copy;
}
}  // namespace

GameObject* Instantiate(const GameObject* original) {
    if (!Usable(original)) return nullptr;
    return Place(CloneAtWorldPose(original), nullptr, true);
}

// position and rotation are in world space, with or without a parent. Scale is left alone, so a
// parent's scale applies on top of the original's local scale.
GameObject* Instantiate(const GameObject* original, vec3 position, quat rotation, Transform* parent) {
    if (!Usable(original)) return nullptr;
    GameObject* copy = detail::CloneTree(original, false);
    Transform* t = copy->transform();
    if (parent && parent->alive()) {
        // Converted to the parent's space: world x = 12 under an unrotated, unscaled parent at x =
        // 10 becomes local x = 2.
        t->SetLocalPosition(parent->InverseTransformPoint(position));
        t->SetLocalRotation(glm::inverse(parent->rotation()) * rotation);
        return Place(copy, parent, true);
    }
    t->SetLocalPosition(position);
    t->SetLocalRotation(rotation);
    // A destroyed parent also ends up here with the world pose set; Place logs it and puts the
    // copy at the top.
    return Place(copy, parent, true);
}

// Take an original at local x = 2 under a parent at 5, and a new parent at 10, none rotated or
// scaled. With worldPositionStays the copy stays at world x = 7; without it the local 2 is kept
// and the copy lands at 12.
GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays) {
    if (!Usable(original)) return nullptr;
    GameObject* copy = worldPositionStays ? CloneAtWorldPose(original) : detail::CloneTree(original, false);
    return Place(copy, parent, !worldPositionStays);
}

// An empty template has a null root, so these overloads log an error and return null like a null
// original.
GameObject* Instantiate(const Template& original) { return Instantiate(original.root()); }
GameObject* Instantiate(const Template& original, vec3 position, quat rotation, Transform* parent) {
    return Instantiate(original.root(), position, rotation, parent);
}
GameObject* Instantiate(const Template& original, Transform* parent, bool worldPositionStays) {
    return Instantiate(original.root(), parent, worldPositionStays);
}

}  // namespace engine
