#pragma once
// Scenes by name from assets/scenes/<name>.json, in the build order of assets/scenes/build.json.
// LoadScene switches at the start of the next frame: the old scene's OnDestroy calls all run
// before the new scene's Awake calls. LoadSceneAsync reads the file on the next frame and
// switches on the frame after (when activation is allowed), reporting progress meanwhile.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class Scene;

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    // False when the scene could not be loaded (the current scene stays).
    bool failed() const { return failed_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    // Reads assets/scenes/build.json ({"scenes": ["Main", "loading", ...]}); false on a bad file.
    static bool LoadBuildList();
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& buildList();
    static int BuildIndexOf(std::string_view name);  // -1 when the scene is not in the list
    static int sceneCountInBuildSettings();

    static void LoadScene(std::string_view name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Loads at once (program start, tests). False, with a log line, when the scene is missing or broken.
    static bool LoadSceneNow(std::string_view name);

    static Scene* GetActiveScene();
    static std::string activeSceneName();
    static int activeSceneBuildIndex();
    // Problems logged while the active scene was read (its own and those of the templates and
    // assets it names); 0 when it was read whole.
    static int activeSceneLoadProblems();

    // Raised after a scene has been loaded and its objects awoken, with the scene.
    static Event<Scene*>& sceneLoaded();

    // Frame step 1.
    static void ProcessPending();
    static bool hasPending();
    static void Reset();
};

}  // namespace engine
