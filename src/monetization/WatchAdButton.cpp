/*
 * Drives a rewarded-advertisement button from one test, IsAdAvailable. Setup binds the tap and
 * starts the countdown, whose ticks call Check; Check turns the answer into visible objects,
 * interactability and a stopped or running countdown. A tap sets busy_ and plays the
 * advertisement, and OnWatched clears busy_ before it runs the owner's action.
 */
#include "monetization/WatchAdButton.h"

#include "core/Gameplay.h"
#include "tween/Easing.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"

ENG_REGISTER(WatchAdButton)

using namespace eng;

namespace {

constexpr float kCheckSeconds = 0.5f;
constexpr float kHideSeconds = 0.25f;

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

bool WatchAdButton::Setup(std::string_view adId, std::function<void()> callback,
                          std::function<void()> onFail, float time) {
  if (_initialized) return false;
  _onFail = std::move(onFail);
  _adId = std::string(adId);
  _onSuccess = std::move(callback);
  _initialized = true;
  _yoyo = GetComponentInChildren<YoYoButton>();
  _btn = GetComponent<Button>();
  if (Button* button = _btn.Get()) button->OnClick().AddListener(this, [this] { OnClick(); });
  _timer = GetComponentInChildren<ButtonTimer>(true);
  if (_timer) Check();
  SetTimer(time);
  return true;
}

void WatchAdButton::SetTimer(float time) {
  if (ButtonTimer* timer = _timer.Get()) timer->SetWatch(time, kCheckSeconds, [this] { Check(); });
}

void WatchAdButton::SetAd(std::string_view id) {
  _adId = std::string(id);
}

void WatchAdButton::SetInteractable(bool interact, bool stopTimer) {
  ButtonTimer* timer = _timer.Get();
  if (stopTimer && timer != nullptr) timer->Stop();
  if (Button* button = _btn.Get()) button->SetInteractable(interact);
  if (YoYoButton* yoyo = _yoyo.Get()) {
    if (interact) {
      yoyo->Play();
    } else {
      yoyo->Stop();
    }
  }
}

bool WatchAdButton::IsAdAvailable() const {
  return !_adId.empty() && Gameplay::IsRewardedAvailable(_adId);
}

void WatchAdButton::Recheck(float time) {
  if (!_initialized) return;
  if (!IsAdAvailable()) {
    // The old countdown ends before a new one starts from `time`. With an advertisement at hand
    // this is skipped, as Check stops the countdown itself.
    if (ButtonTimer* timer = _timer.Get()) timer->Stop();
    SetTimer(time);
  }
  Check();
}

void WatchAdButton::Hide() {
  if (ButtonTimer* timer = _timer.Get()) timer->Stop();
  if (Button* button = _btn.Get()) button->SetInteractable(false);
  Tweens::KillTarget(GetTransform());
  TransformTweens::Scale(*GetTransform(), 0, kHideSeconds).SetEase(Ease::InBack);
}

void WatchAdButton::Check() {
  const bool available = IsAdAvailable();
  SetShown(_watchAd, available);
  SetShown(_waitForAd, !available);
  for (const Ref<GameObject>& object : watchAdObjects)
    SetShown(object, available);
  // While an advertisement plays the button stays out of reach.
  if (available) {
    // An advertisement is there, so the countdown has done its work and stops.
    SetInteractable(!busy_, true);
  } else {
    // The countdown is left running, because its ticks are what call Check again.
    SetInteractable(false, false);
  }
}

void WatchAdButton::OnClick() {
  // Availability is asked again here, since the advertisement may have gone since the last Check.
  if (busy_ || !IsAdAvailable()) return;
  busy_ = true;
  SetInteractable(false, false);
  Gameplay::ShowRewarded(_adId, [self = Ref<WatchAdButton>(this)](bool rewarded) {
    if (self) self->OnWatched(rewarded);
  });
}

void WatchAdButton::OnWatched(bool rewarded) {
  // Cleared first: Check, called on both paths below, would otherwise leave the button not
  // interactable.
  busy_ = false;
  if (rewarded) {
    // Out of its busy state before the owner acts on the reward (it may hide the button).
    Check();
    if (_onSuccess) _onSuccess();
    return;
  }
  if (_onFail) _onFail();
  Recheck(kRecheckSeconds);
}
