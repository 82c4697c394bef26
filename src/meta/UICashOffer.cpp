/*
 * Runs a timed offer of cash for a rewarded advertisement. Awake fills in the amount and draws a
 * cooldown, OnEnable waits for the entrance animation if there is one, and StartTimer begins the
 * countdown and the shake. Update runs the time down until Hide ends the offer. `_play` ties them
 * together: while it is false, Update counts nothing and OnWatch asks for no advertisement.
 */
#include "meta/UICashOffer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/Gameplay.h"
#include "core/Var.h"
#include "core/ui/FlyingCurrency.h"
#include "core/ui/UIMoveAnim.h"
#include "core/util/EnumerableExtension.h"
#include "core/util/Utilities.h"
#include "engine/Time.h"
#include "monetization/TelvKit.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "ui/RectTransform.h"

ENG_REGISTER(UICashOffer)

using namespace eng;

namespace {

constexpr float kShakeDelay = 1;
constexpr float kShakeDistance = 12;
constexpr float kShakeStroke = 0.3f;
constexpr int kShakeStrokes = 4;
constexpr float kShakePause = 0.75f;
constexpr float kLeaveAfterPay = 1;

}  // namespace

void UICashOffer::Awake() {
  if (Text* text = value.Get())
    text->SetText("+" + std::to_string(TelvKit::gameConfig().upgrades_offer_reward));
  if (Button* b = button.Get()) b->SetInteractable(true);
  const std::vector<int> cooldowns =
      Utilities::Split(TelvKit::gameConfig().upgrades_offer_cooldown_rng, ',', kCooldownFallback);
  Var::save->cooldowns.upgrades_offer_cooldown =
      EnumerableExtension::PickRandom(cooldowns).value_or(2);
}

void UICashOffer::OnEnable() {
  UIMoveAnim* move = Move();
  if (move == nullptr) {
    StartTimer();
    return;
  }
  entered_ = move->OnComplete.AddListener(this, [this] {
    // One entrance starts one countdown. The same animation also plays the exit, whose end must
    // not start the timer again.
    entered_.Disconnect();
    StartTimer();
  });
}

void UICashOffer::OnDisable() {
  entered_.Disconnect();
}

UIMoveAnim* UICashOffer::Move() const {
  return GetComponent<UIMoveAnim>();
}

void UICashOffer::StartTimer() {
  _play = true;
  _timer = _totalTime = TelvKit::gameConfig().upgrades_offer_time;
  UpdateFill();
  shake_.Kill();
  Transform& transform = *GetTransform();
  shake_ = Tweens::NewSequence();
  // Four strokes go out, back, out and back, so a round ends where it began; an odd count would
  // leave the relative move displaced. A round lasts 4 x 0.3 + 0.75 = 1.95 seconds.
  shake_
      .Append(TransformTweens::LocalMove(transform, Vector3(kShakeDistance, 0, 0), kShakeStroke)
                  .SetRelative()
                  .SetLoops(kShakeStrokes, LoopType::Yoyo))
      .AppendInterval(kShakePause);
  shake_.SetDelay(kShakeDelay).SetLoops(-1).SetEase(Ease::InOutSine).SetTarget(this);
}

void UICashOffer::Update() {
  if (!_play) return;
  _timer -= Time::UnscaledDeltaTime();
  if (_timer <= 0) {
    Hide(0);
  } else {
    UpdateFill();
  }
}

void UICashOffer::UpdateFill() {
  // With 5 seconds in all and 2 left the bar stands at 0.4. The clamp covers the last frame, when
  // the timer has dropped below 0, and a total of 0 gives an empty bar instead of a division by
  // zero.
  if (UISlicedProgress* bar = progress.Get())
    bar->SetFill(_totalTime > 0 ? std::clamp(_timer / _totalTime, 0.0f, 1.0f) : 0.0f);
}

void UICashOffer::Hide(float delay) {
  shake_.Kill();
  _play = false;
  UpdateFill();
  if (Button* b = button.Get()) b->SetInteractable(false);
  if (UIMoveAnim* move = Move()) move->PlayBackwards(delay);
}

void UICashOffer::OnWatch() {
  // An offer that has ended sells nothing more; one advertisement already asked for still pays.
  if (!_play || !Gameplay::IsRewardedAvailable(kPlacement)) return;
  Gameplay::ShowRewarded(kPlacement, [self = Ref<UICashOffer>(this)](bool rewarded) {
    if (!self) return;
    if (rewarded) {
      const int reward = TelvKit::gameConfig().upgrades_offer_reward;
      const Button* b = self->button.Get();
      if (const RectTransform* rect = b != nullptr ? b->GetComponent<RectTransform>() : nullptr)
        FlyingCurrency::Spawn(UICurrencies::Types::Cash, reward, *rect, 100, 10, 1, false, 1, "UI",
                              nullptr, nullptr);
      // Paid whether or not there was a button to fly the icons from.
      Var::save->AddCash(reward);
      self->Hide(kLeaveAfterPay);
    }
    GameEvents::onAdWatched.Raise();
  });
}
