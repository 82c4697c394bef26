/*
 * Drives the overlay as a small state machine on start and isFadeIn. Begin starts the darkening,
 * Update raises onRestart at full cover and keeps the screen covered, and the scene change sets
 * isFadeIn so that the next Update clears the overlay and stops.
 */
#include "core/ui/UIFader.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ResetRegistry.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "math/Mathf.h"

ENG_REGISTER(UIFader)

using namespace eng;

namespace {
const bool kUIFaderReset = (ResetRegistry::Add(&UIFader::Reset), true);
// Past full cover, so the fade reaches 1 in finite time.
constexpr float kFadeOutTarget = 1.1f;
}  // namespace

void UIFader::Awake() {
  if (Instance && Instance.Get() != this) {
    Destroy(GetGameObject());
    return;
  }
  Instance = this;
  SceneManager::DontDestroyOnLoad(GetGameObject());
}

void UIFader::OnEnable() {
  sceneChanged_ = SceneManager::activeSceneChanged.Subscribe(
      this, [this](Scene*, Scene*) { OnLevelFinishedLoading(); });
}

void UIFader::OnDisable() {
  sceneChanged_.Disconnect();
}

void UIFader::Begin() {
  alpha = 0;
  isFadeIn = false;
  start = true;
  restartRequested_ = false;
}

void UIFader::FadeIn() {
  alpha = 1;
  isFadeIn = true;
  start = true;
}

void UIFader::SetImageColor(const Color& color) {
  if (Image* image = img.Get()) image->SetColor(color);
}

void UIFader::OnLevelFinishedLoading() {
  // Scene changes outside a running fade leave the overlay alone.
  if (start) isFadeIn = true;
}

void UIFader::Update() {
  if (!start) return;
  if (isFadeIn) {
    alpha = 0;
  } else {
    // Capped at 1 so a long frame cannot overshoot the target.
    const float t = std::clamp(fadeDamp * Time::UnscaledDeltaTime(), 0.0f, 1.0f);
    // With fadeDamp 1 and frames of 0.1 s, alpha goes 0, 0.11, 0.209, in ever smaller steps.
    alpha = Mathf::Lerp(alpha, kFadeOutTarget, t);
  }
  Color shown = fadeColor;
  shown.a = std::clamp(alpha, 0.0f, 1.0f);
  SetImageColor(shown);
  if (alpha >= 1 && !isFadeIn) {
    // The restart reloads the scene at the end of the frame; asking again every frame until then
    // would reload it twice.
    if (!restartRequested_) {
      restartRequested_ = true;
      onRestart.Raise();
    }
  } else if (alpha <= 0 && isFadeIn) {
    start = false;
  }
}

void UIFader::Reset() {
  Instance = nullptr;
  onRestart.Clear();
}
