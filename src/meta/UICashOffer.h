#pragma once

#include "core/ui/UISlicedProgress.h"
#include "engine/Behaviour.h"
#include "engine/Connection.h"
#include "engine/Ref.h"
#include "tween/Sequence.h"
#include "ui/Button.h"
#include "ui/Text.h"

class UIMoveAnim;

// The cash offer of the upgrades screen: a button that pays the remote "upgrades_offer_reward" in
// cash for a rewarded advertisement, for "upgrades_offer_time" seconds of real time, with a bar
// running down and a shake that draws the eye. The screen activates it on some visits; it comes
// on screen with the move animation on its object, and its countdown starts when that entrance
// ends (at once without one). It leaves by the same animation played backwards.
class UICashOffer : public eng::Behaviour {
  ENG_OBJECT(UICashOffer, eng::Behaviour)

 public:
  static constexpr const char* kPlacement = "ad_rewarded_upgrades_cash_offer";
  // The built-in choice of cooldowns, for a remote list that cannot be read.
  static constexpr const char* kCooldownFallback = "2,3";

  eng::Ref<UISlicedProgress> progress;
  eng::Ref<eng::Text> value;
  eng::Ref<eng::Button> button;

  float _timer = 5;
  float _totalTime = 5;
  // While the countdown runs.
  bool _play = false;

  // The countdown from "upgrades_offer_time" and the shake. An offer time of 0 or less ends the
  // offer at the next frame.
  void StartTimer();
  // The button: the advertisement, and the cash when it pays; nothing once the offer has ended.
  void OnWatch();
  // Ends the offer: the shake stops, the button no longer answers, and `delay` seconds of real
  // time later the offer moves off screen.
  void Hide(float delay);
  // The bar shows the share of the offer's time that is left.
  void UpdateFill();

  static void Reflect(eng::TypeBuilder<UICashOffer>& t) {
    t.Field("progress", &UICashOffer::progress)
        .Field("value", &UICashOffer::value)
        .Field("button", &UICashOffer::button)
        .Method("StartTimer", &UICashOffer::StartTimer)
        .Method("OnWatch", &UICashOffer::OnWatch);
  }

 protected:
  // The first activation: the amount, the button, a new offer cooldown drawn.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  UIMoveAnim* Move() const;

  eng::Sequence shake_;
  eng::Connection entered_;
};
