#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace eng {

class Component;
class GameObject;
class Object;
class Scene;
class Transform;

// The engine's bookkeeping of objects and their lifecycle calls: who owns each game object, who
// gets which per-frame call, pending starts, deferred destroys, and the activation and
// deactivation sweeps. Game code uses GameObject, Component and Engine; this is their back end.
class Lifecycle {
 public:
  // A new object with its Transform, placed at the end of `scene`'s roots or under `parent`, with
  // room made for as many more components and children as its content names.
  static GameObject* NewObject(std::string name, Scene* scene, Transform* parent,
                               size_t components = 0, size_t children = 0);

  // While content is being built, new components wait for Activate instead of waking up at once.
  static void BeginBuild() { ++building_; }
  static void EndBuild() { --building_; }
  static bool Building() { return building_ > 0; }

  // Awake (first time) and OnEnable for every component under `root` that is active in the
  // hierarchy, parent first, components in order.
  static void Activate(GameObject* root);
  // Recomputes active-in-hierarchy under `root` after SetActive or a reparent, and runs the
  // disable and enable calls that follow from it.
  static void RefreshActive(GameObject* root);
  static void SetComponentEnabled(Component* c, bool enabled);

  static void Destroy(Object* object, float delaySeconds);
  // End of frame: destroys whose delay ran out, then every pending destroy (also those asked for
  // by OnDestroy calls).
  static void ProcessDestroys();
  // Destroys every object of `scene` (or of every scene when null) now, with its calls, and the
  // objects those calls make there.
  static void DestroyAll(Scene* scene);

  static void RunStarts();
  static void RunFixedUpdate();
  static void RunUpdate();
  static void RunLateUpdate();
  static void RunBeforeRender();
  static void SendApplicationPause(bool paused);
  static void SendApplicationQuit();

  static size_t ObjectCount();
  static void Reset();

 private:
  static void DisableCalls(GameObject* g);
  static void EnableCall(Component* c);
  static void DisableCall(Component* c);
  static void AddToLists(Component* c);
  static void RemoveFromLists(Component* c);
  static void CloseHoles(int list);
  static void DestroyObjectNow(GameObject* g);
  static void DestroyComponentNow(Component* c);
  static void Free(GameObject* g);

  static inline int building_ = 0;
};

}  // namespace eng
