#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace eng {
class GameObject;
class Image;
class SceneLoad;
}  // namespace eng

// The loading scene's driver: loads the gameplay scene in the background with its activation held
// back, fills the bar from the scene load, the publisher services' start-up and the time spent,
// and lets the scene activate once it is almost loaded, the shortest loading time has passed, the
// services are up (or were waited for long enough) and their consent screen is closed. After the
// release it does nothing more; the engine replaces the scene.
class LoadingController : public eng::Behaviour {
  ENG_OBJECT(LoadingController, eng::Behaviour)

 public:
  // The bar; its fill amount shows the progress. May be missing.
  eng::Ref<eng::Image> fill_image;
  std::string sceneName = "Gameplay";
  // Longest wait for the publisher services, in seconds.
  float telvkitMaxLoadTime = 5;
  // The services' consent screen: the release waits while it is active itself. A missing one
  // holds nothing.
  eng::Ref<eng::GameObject> telvkit_gdpr_ui;
  // Shortest loading time, in seconds.
  float min_loading = 2;

  static void Reflect(eng::TypeBuilder<LoadingController>& t) {
    t.Field("fill_image", &LoadingController::fill_image)
        .Field("sceneName", &LoadingController::sceneName)
        .Field("telvkitMaxLoadTime", &LoadingController::telvkitMaxLoadTime)
        .Field("telvkit_gdpr_ui", &LoadingController::telvkit_gdpr_ui)
        .Field("min_loading", &LoadingController::min_loading);
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool IsConsentScreenUp() const;

  float progressTelvKit = 0;
  // Stops at 0.9 while the activation is held back.
  float progressScene = 0;
  bool sceneLoaded = false;
  bool telvkitDone = false;
  bool loading = false;
  std::shared_ptr<eng::SceneLoad> sceneLoading;
  // Seconds, in scaled time, summed in double: float sums of 1/60 s fall short of 2 s on the 120th
  // frame.
  double telvkitLoadTime = 0;
  // Seconds since the start.
  double fake_loading_progress = 0;
};
