#pragma once

#include <fmt/format.h>

#include <atomic>
#include <mutex>
#include <string>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneManager.h"

// Base of a persistent single component; T is the derived class:
//   class Purchaser : public Singleton<Purchaser> { ENG_OBJECT(Purchaser, Singleton<Purchaser>) };
// Instance finds the live T of the loaded scenes, or makes one on an object of its own that
// survives scene loads. Once the application quits or the instance is destroyed, Instance answers
// null with a warning and makes nothing (so nothing is created during shutdown). A T that
// overrides OnDestroy or OnApplicationQuit calls this class's version.
template <class T>
class Singleton : public eng::Behaviour {
  ENG_OBJECT(Singleton, eng::Behaviour)

 public:
  static T* Instance() {
    (void)kReset;
    if (shuttingDown) {
      eng::Log::Warning("[Singleton] Instance '{}' already destroyed. Returning null.",
                        T::kTypeName);
      return nullptr;
    }
    const std::lock_guard<std::mutex> guard(lock);
    if (!instance) {
      T* found = eng::GameObject::FindObjectOfType<T>();
      if (found == nullptr) {
        eng::GameObject* holder =
            eng::GameObject::Create(fmt::format("{} (Singleton)", T::kTypeName));
        found = holder->AddComponent<T>();
        eng::SceneManager::DontDestroyOnLoad(holder);
      }
      instance = found;
    }
    return instance.Get();
  }

  void OnApplicationQuit() override { shuttingDown = true; }
  // Only the instance's end ends the singleton: a copy that leaves (Claim) changes nothing.
  void OnDestroy() override {
    if (instance.Get() == this) shuttingDown = true;
  }

  static void Reset() {
    instance = nullptr;
    shuttingDown = false;
  }

 protected:
  Singleton() { (void)kReset; }

  // For a T placed in a scene, from its Awake: the first live T becomes the instance (true);
  // a later one, such as the copy in a reloaded scene, gets false and should destroy itself.
  bool Claim() {
    if (!instance) instance = static_cast<T*>(this);
    return instance.Get() == this;
  }

 private:
  static inline eng::Ref<T> instance;
  static inline std::mutex lock;
  static inline std::atomic<bool> shuttingDown = false;
  static inline const bool kReset = (eng::ResetRegistry::Add(&Singleton::Reset), true);
};
