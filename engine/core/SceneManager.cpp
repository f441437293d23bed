/*
 * Switches scenes by name, handling at most one queued request per ProcessPending call. LoadScene
 * and LoadSceneAsync only queue; ProcessPending takes the front request, reads its file and hands
 * the data to Activate, which unloads the old scene, builds the new objects and raises the loaded
 * event. A plain request does this in one call, an async one needs at least two. LoadSceneNow
 * bypasses the queue. The state they share sits in one static object behind M().
 */
#include "engine/core/SceneManager.h"

#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/JsonFile.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/World.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
struct Pending {
    std::string name;
    std::shared_ptr<AsyncOperation> op;  // null for LoadScene
    bool parsed = false;
    Json data;
    fs::path file;
};

struct SMState {
    std::vector<std::string> build;
    std::vector<Pending> pending;
    Event<Scene*> loaded;
    int activeProblems = 0;
};
SMState& M() {
    static SMState m;
    return m;
}

// The "objects" array is checked here, so Activate can iterate it unchecked and a bad file is
// refused while the old scene still stands.
bool ReadSceneFile(std::string_view name, Json& out, fs::path& file) {
    file = Resources::FindFile(name, {".json"}, "scenes");
    if (file.empty()) {
        Debug::LogError(Str("Scene \"", name, "\" not found under ", Resources::root().string(), "/scenes"));
        return false;
    }
    if (!ReadJsonFile(file, out)) return false;
    if (!out.is_object() || !out.contains("objects") || !out["objects"].is_array()) {
        Debug::LogError(Str(file.string(), ": a scene needs an \"objects\" array"));
        return false;
    }
    return true;
}

void Activate(std::string_view name, const Json& data, const fs::path& file) {
    // The old scene goes first, so its OnDestroy calls run before the new scene's Awake calls.
    if (Scene* old = World::activeScene(); old) World::UnloadScene(old);
    Scene* scene = World::CreateScene(std::string(name), SceneManager::BuildIndexOf(name));
    World::SetActiveScene(scene);
    LoadContext ctx;
    ctx.file = file.string();
    std::vector<GameObject*> roots;
    for (const Json& node : data["objects"])
        if (GameObject* r = detail::BuildObjectTree(node, ctx, false)) roots.push_back(r);
    ctx.roots = roots;
    // Needs the full list of roots, so it runs after all nodes are built and before any object is
    // activated.
    detail::ResolveDeferred(ctx);
    for (GameObject* r : roots) World::SetRootScene(r, scene);
    // A separate pass, so that the roots are all in the scene before the first tree wakes. Awake
    // code in one tree may destroy a later root, hence the alive() test.
    for (GameObject* r : roots)
        if (r->alive()) World::ActivateTree(r);
    if (ctx.errors) Debug::LogWarning(Str("Scene \"", name, "\" loaded with ", ctx.errors, " problem(s)"));
    // Stored before the event is raised, so listeners read the new scene's count.
    M().activeProblems = ctx.errors;
    M().loaded(scene);
}
}  // namespace

bool SceneManager::LoadBuildList() {
    const fs::path file = Resources::root() / "scenes" / "build.json";
    // Opened only to give a missing list its own message; ReadJsonFile does the actual reading.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError(Str(file.string(), ": the scene build list is missing"));
        return false;
    }
    in.close();
    Json j;
    if (!ReadJsonFile(file, j)) return false;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        Debug::LogError(Str(file.string(), ": expected {\"scenes\": [names]}"));
        return false;
    }
    // Collected aside, so one bad entry leaves the current build list untouched.
    std::vector<std::string> names;
    for (const Json& n : j["scenes"]) {
        if (!n.is_string()) {
            Debug::LogError(Str(file.string(), ": scene names must be strings, got ", n.dump()));
            return false;
        }
        names.push_back(n.get<std::string>());
    }
    M().build = std::move(names);
    return true;
}

void SceneManager::SetBuildList(std::vector<std::string> names) { M().build = std::move(names); }
const std::vector<std::string>& SceneManager::buildList() { return M().build; }
int SceneManager::BuildIndexOf(std::string_view name) {
    const auto& b = M().build;
    for (size_t i = 0; i < b.size(); ++i)
        if (b[i] == name) return static_cast<int>(i);
    return -1;
}
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(M().build.size()); }

// The name is not checked here; a missing scene is logged when the request is processed.
void SceneManager::LoadScene(std::string_view name) {
    Pending p;
    p.name = std::string(name);
    M().pending.push_back(std::move(p));
}

void SceneManager::LoadScene(int buildIndex) {
    const auto& b = M().build;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(b.size())) {
        Debug::LogError(Str("LoadScene: build index ", buildIndex, " is outside the build list"));
        return;
    }
    LoadScene(b[buildIndex]);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    Pending p;
    p.name = std::string(name);
    p.op = op;
    M().pending.push_back(std::move(p));
    return op;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    Json data;
    fs::path file;
    if (!ReadSceneFile(name, data, file)) return false;
    Activate(name, data, file);
    return true;
}

Scene* SceneManager::GetActiveScene() { return World::activeScene(); }
std::string SceneManager::activeSceneName() { return World::activeScene()->name(); }
int SceneManager::activeSceneLoadProblems() {
    return M().activeProblems;
}

int SceneManager::activeSceneBuildIndex() { return World::activeScene()->buildIndex(); }

Event<Scene*>& SceneManager::sceneLoaded() { return M().loaded; }

bool SceneManager::hasPending() { return !M().pending.empty(); }

void SceneManager::ProcessPending() {
    auto& m = M();
    if (m.pending.empty()) return;
    // One switch per frame: the first request in line.
    Pending& p = m.pending.front();
    if (!p.op) {
        // Moved out and erased before loading, because code run by the load may queue another
        // scene and reallocate the vector that `p` refers into.
        Pending req = std::move(p);
        m.pending.erase(m.pending.begin());
        LoadSceneNow(req.name);
        return;
    }
    if (!p.parsed) {
        p.parsed = true;
        if (!ReadSceneFile(p.name, p.data, p.file)) {
            // A failed load also reports done, so a caller polling isDone() does not wait forever.
            p.op->failed_ = true;
            p.op->done_ = true;
            p.op->progress_ = 1;
            m.pending.erase(m.pending.begin());
            return;
        }
        // 0.9 stands for read but not yet activated; the switch is left to a later call.
        p.op->progress_ = 0.9f;
        return;
    }
    // A request held back here keeps its place at the front, so the ones behind it wait too.
    if (!p.op->allowSceneActivation) return;
    Pending req = std::move(p);
    m.pending.erase(m.pending.begin());
    Activate(req.name, req.data, req.file);
    // Set after Activate returns: Awake code and loaded listeners still see 0.9 and not done.
    req.op->progress_ = 1;
    req.op->done_ = true;
}

void SceneManager::Reset() {
    M().pending.clear();
    M().loaded.Clear();
    M().build.clear();
    M().activeProblems = 0;
}

}  // namespace engine
