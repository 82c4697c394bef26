/*
 * Holds the active scene, a second scene for objects that outlive switches, and a queue of scene
 * loads. The load calls only check the build list and queue; EndOfFrame then performs at most one
 * switch per call. A switch destroys the old scene's objects, builds the next scene from content
 * and raises activeSceneChanged.
 */
#include "engine/SceneManager.h"

#include <memory>

#include "engine/Application.h"
#include "engine/ContentLoader.h"
#include "engine/GameObject.h"
#include "engine/Lifecycle.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "engine/ResetRegistry.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace eng {
namespace {

struct ScenesState {
  std::unique_ptr<Scene> active;
  std::unique_ptr<Scene> persistent;
  // Shared with the callers, who can hold back a queued load through allowSceneActivation.
  std::vector<std::shared_ptr<SceneLoad>> loads;
};

ScenesState& TheScenes() {
  static ScenesState state;
  return state;
}

// "Scenes/Gameplay" gives "Gameplay"; a path without a slash is returned whole.
std::string BaseName(std::string_view path) {
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

const bool kSceneManagerReset = (ResetRegistry::Add(&SceneManager::Reset), true);

}  // namespace

// Never returns null: with no scene loaded yet it makes an empty one, so there is a scene before
// the first load.
Scene* SceneManager::ActiveScene() {
  if (!TheScenes().active) {
    TheScenes().active = std::make_unique<Scene>();
    TheScenes().active->name_ = "Untitled";
  }
  return TheScenes().active.get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
  std::vector<Scene*> scenes{ActiveScene()};
  if (TheScenes().persistent) scenes.push_back(TheScenes().persistent.get());
  return scenes;
}

int SceneManager::SceneCountInBuildSettings() {
  return static_cast<int>(ProjectSettings::BuildList().size());
}

int SceneManager::BuildIndexOf(std::string_view nameOrPath) {
  const auto& list = ProjectSettings::BuildList();
  for (size_t i = 0; i < list.size(); ++i) {
    // The first match wins. When two entries end in the same name, the short name finds the
    // earlier one and the full path is needed for the other.
    if (list[i] == nameOrPath || BaseName(list[i]) == nameOrPath) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
    Log::Error("scene {} is not in the build list", buildIndex);
    return nullptr;
  }
  auto load = std::make_shared<SceneLoad>();
  load->buildIndex = buildIndex;
  load->path = ProjectSettings::BuildList()[static_cast<size_t>(buildIndex)];
  TheScenes().loads.push_back(load);
  return load;
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(std::string_view name) {
  const int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("scene \"{}\" is not in the build list", name);
    return nullptr;
  }
  return LoadSceneAsync(index);
}

bool SceneManager::LoadScene(int buildIndex) {
  // True means the load was queued; the switch itself comes in EndOfFrame.
  return LoadSceneAsync(buildIndex) != nullptr;
}

bool SceneManager::LoadScene(std::string_view name) {
  return LoadSceneAsync(name) != nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (object == nullptr) return;
  Transform* root = object->GetTransform()->Root();
  if (root != object->GetTransform()) {
    Log::Warning("only root objects survive scene loads; \"{}\" is a child", object->Name());
    return;
  }
  if (!TheScenes().persistent) {
    TheScenes().persistent = std::make_unique<Scene>();
    TheScenes().persistent->name_ = "DontDestroyOnLoad";
  }
  Scene* from = object->scene_;
  Scene* to = TheScenes().persistent.get();
  // Marking an object twice must not list it twice among the roots.
  if (from == to) return;
  if (from != nullptr) std::erase(from->roots_, object);
  to->roots_.push_back(object);
  // Every object holds its own scene pointer, so the whole hierarchy is updated, while only the
  // root moves between the lists.
  object->GetTransform()->ForEachInHierarchy(
      [to](Transform& t) { t.GetGameObject()->scene_ = to; });
}

void SceneManager::EndOfFrame() {
  // Loads are read at the end of the frame that asked for them; the first one allowed to
  // activate switches, the others wait for a later frame.
  const auto loads = TheScenes().loads;
  // Walks a copy, since the erase below and loads queued during Switch change the real list. A
  // load that is held back stays queued at 0.9 and does not block those behind it.
  for (const auto& load : loads) {
    load->SetProgress(0.9f);
    if (!load->allowSceneActivation) continue;
    // Removed before the switch, so the same load is not run again in a later frame.
    std::erase(TheScenes().loads, load);
    Switch(load->path, load->buildIndex);
    load->Complete();
    return;
  }
}

void SceneManager::Switch(const std::string& path, int buildIndex) {
  Scene* old = ActiveScene();
  // Done while the old scene is still the active one. Objects in the persistent scene are not
  // touched.
  Lifecycle::DestroyAll(old);
  auto next = std::make_unique<Scene>();
  next->name_ = BaseName(path);
  next->path_ = path;
  next->buildIndex_ = buildIndex;
  // Keeps the old scene alive to the end of this function, so listeners of activeSceneChanged get
  // a valid pointer. It must not be kept after the event.
  std::unique_ptr<Scene> previous = std::move(TheScenes().active);
  // The new scene becomes active before its content is built, so ActiveScene already returns it to
  // code that runs during the build.
  TheScenes().active = std::move(next);
  Scene* now = TheScenes().active.get();
  if (ContentLoader::LoadScene(path, now)) {
    Log::Info("scene \"{}\" loaded", now->name_);
  } else {
    // Content is ours and checked: a scene that cannot be built is a broken build, and running
    // on would only idle in a half-made scene.
    Log::Error("scene \"{}\" could not be loaded; the run ends", now->name_);
    Application::Quit(1);
  }
  // Raised after a failed build too, since Quit is followed by the rest of this function if it
  // returns.
  activeSceneChanged.Raise(previous.get(), now);
}

void SceneManager::Reset() {
  // Queued loads are dropped without being completed.
  TheScenes().loads.clear();
  TheScenes().active.reset();
  TheScenes().persistent.reset();
  activeSceneChanged.Clear();
}

}  // namespace eng
