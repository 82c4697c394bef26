#pragma once

#include <string>
#include <vector>

namespace eng {

class GameObject;

// A loaded scene: its name, where it came from, and its root objects in order. Objects marked to
// survive scene loads live in a scene of their own that is never unloaded.
class Scene {
 public:
  const std::string& Name() const { return name_; }
  // The content path the scene was loaded from ("Scenes/Gameplay"); empty for made-up scenes.
  const std::string& Path() const { return path_; }
  // Position in the build list, -1 when it is not from the list.
  int BuildIndex() const { return buildIndex_; }
  bool IsLoaded() const { return loaded_; }
  const std::vector<GameObject*>& Roots() const { return roots_; }

 private:
  friend class SceneManager;
  friend class Lifecycle;
  friend class GameObject;
  friend class Transform;

  std::string name_;
  std::string path_;
  int buildIndex_ = -1;
  bool loaded_ = true;
  std::vector<GameObject*> roots_;
};

}  // namespace eng
