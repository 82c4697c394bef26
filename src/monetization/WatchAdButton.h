#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/ButtonTimer.h"
#include "core/ui/YoYoButton.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "ui/Button.h"

// The button of one rewarded-advertisement placement. While no advertisement is available it
// waits: not interactable, its countdown (an optional ButtonTimer child) running and checking
// every 0.5 s. Once one is, it shows its watch objects, pulses (an optional YoYoButton child) and
// can be tapped: the advertisement plays, and the owner's success or failure action runs with
// its result. From the tap to that result it is busy: further taps do nothing, so one
// advertisement gives one reward.
class WatchAdButton : public eng::Behaviour {
  ENG_OBJECT(WatchAdButton, eng::Behaviour)

 public:
  // Shown while an advertisement is available, and `_waitForAd` while none is.
  eng::Ref<eng::GameObject> _watchAd;
  eng::Ref<eng::GameObject> _waitForAd;
  // Shown together with _watchAd.
  std::vector<eng::Ref<eng::GameObject>> watchAdObjects;
  std::function<void()> _onSuccess;
  std::function<void()> _onFail;
  std::string _adId;
  eng::Ref<ButtonTimer> _timer;
  eng::Ref<eng::Button> _btn;
  eng::Ref<YoYoButton> _yoyo;
  bool _initialized = false;

  // Once per button: false, changing nothing, when it was set up already. Binds the click,
  // checks the placement at once when there is a countdown, and starts it from `time` seconds.
  bool Setup(std::string_view adId, std::function<void()> callback, std::function<void()> onFail,
             float time);
  // Starts the countdown from `time` seconds, checking every 0.5 s (with a countdown child).
  void SetTimer(float time);
  // Only the placement changes; nothing is checked.
  void SetAd(std::string_view id);
  void SetInteractable(bool interact, bool stopTimer);
  // The placement is named and the publisher has an advertisement for it now.
  bool IsAdAvailable() const;
  // After Setup: with no advertisement, a new countdown from `time`; then a check.
  void Recheck(float time);
  // How long a button without an advertisement waits before it looks again.
  static constexpr float kRecheckSeconds = 10;
  // Stops everything and shrinks the button away.
  void Hide();

  static void Reflect(eng::TypeBuilder<WatchAdButton>& t) {
    t.Field("_watchAd", &WatchAdButton::_watchAd)
        .Field("_waitForAd", &WatchAdButton::_waitForAd)
        .Field("watchAdObjects", &WatchAdButton::watchAdObjects);
  }

 private:
  void Check();
  void OnClick();
  void OnWatched(bool rewarded);

  // From a tap until the advertisement's result.
  bool busy_ = false;
};
