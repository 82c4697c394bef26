#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Event.h"

namespace eng {

class GameObject;
class Scene;

// A scene load in the background. Progress climbs to 0.9 once the scene is read and stays there
// while activation is held back; once allowed, the switch happens at the end of that frame and
// the operation completes (progress 1, completion callbacks).
class SceneLoad : public AsyncOperation {
 public:
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string path;
  int buildIndex = -1;
};

// Scenes of the build list (index 0 is the loading scene), loaded in single mode: the switch
// happens at the end of the frame, after deferred destroys, and destroys every object that was
// not marked to survive (with its disable and destroy calls) before the new scene's objects are
// created.
class SceneManager {
 public:
  static Scene* ActiveScene();
  // The active scene, then the scene of surviving objects.
  static std::vector<Scene*> LoadedScenes();
  static int SceneCountInBuildSettings();
  // Build index of a scene name or path, -1 when it is not in the list.
  static int BuildIndexOf(std::string_view nameOrPath);

  // False (logged) for an index or a name that is not in the build list.
  static bool LoadScene(int buildIndex);
  static bool LoadScene(std::string_view name);
  // Null (logged) for a scene that is not in the build list.
  static std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  static std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);

  static void DontDestroyOnLoad(GameObject* object);

  // Raised after a switch, with the old and the new active scene.
  static inline Event<Scene*, Scene*> activeSceneChanged;

  // The frame's end: reads pending loads and performs an allowed switch.
  static void EndOfFrame();
  static void Reset();

 private:
  static void Switch(const std::string& path, int buildIndex);
};

}  // namespace eng
