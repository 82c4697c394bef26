#include "core/LoadingController.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "monetization/TelvKit.h"
#include "ui/Image.h"

using namespace eng;

ENG_REGISTER(LoadingController);

namespace {

// Frame times are floats: a time that should reach a limit on a frame may miss it by a rounding.
constexpr double kTimeTolerance = 1e-5;

}  // namespace

void LoadingController::Start() {
  fake_loading_progress = 0;
  Time::targetFrameRate = 60;
  sceneLoading = SceneManager::LoadSceneAsync(sceneName);
  if (sceneLoading == nullptr) return;
  sceneLoading->allowSceneActivation = false;
  // The load completes after the switch has destroyed this controller.
  sceneLoading->OnCompleted([self = Ref<LoadingController>(this)] {
    if (self) self->sceneLoaded = true;
  });
  loading = true;
}

void LoadingController::Update() {
  if (sceneLoading == nullptr || !loading) return;
  progressTelvKit = TelvKit::initializedProgress();
  telvkitDone = TelvKit::isInitialized();
  progressScene = sceneLoading->Progress();
  // The time term is raw seconds: it alone fills a third of the bar after one second.
  const double fill = std::clamp(
      0.33 * progressScene + 0.34 * progressTelvKit + 0.33 * fake_loading_progress, 0.0, 1.0);
  if (fill_image) fill_image->SetFillAmount(static_cast<float>(fill));
  fake_loading_progress += Time::DeltaTime();

  if (progressScene > 0.89f && !sceneLoaded &&
      fake_loading_progress + kTimeTolerance >= min_loading)
    sceneLoaded = true;
  if (!telvkitDone) {
    telvkitLoadTime += Time::DeltaTime();
    if (telvkitLoadTime <= telvkitMaxLoadTime + kTimeTolerance) return;
    telvkitDone = true;
  }
  if (sceneLoaded && !IsConsentScreenUp()) {
    sceneLoading->allowSceneActivation = true;
    loading = false;
  }
}

bool LoadingController::IsConsentScreenUp() const {
  const GameObject* screen = telvkit_gdpr_ui.Get();
  return screen != nullptr && screen->ActiveSelf();
}
