/*
 * Plays the opening of a suitcase and the show of its prize. Open keeps the prize and the callback
 * and triggers the animation, whose event reaches SpawnReward; that picks the part or the currency
 * route. A part flies to its place and the callback runs on landing, while for currency the
 * callback runs as soon as the prize appears. The two flags _opened and _spawned limit this to one
 * prize until OnEnable clears them. The delayed steps hold Refs and test them, since the objects
 * may be gone by then.
 */
#include "meta/UIChestRoomSuitcase.h"

#include <algorithm>
#include <string>
#include <utility>

#include "anim/Animator.h"
#include "anim/SpriteRenderer.h"
#include "camera/Camera.h"
#include "core/The.h"
#include "core/audio/Sounds.h"
#include "core/audio/TapticEngine.h"
#include "core/ui/FlyingCurrency.h"
#include "core/util/Utilities.h"
#include "engine/Instantiate.h"
#include "tween/Easing.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "ui/Image.h"
#include "ui/Text.h"

ENG_REGISTER(UIChestRoomSuitcase)

using namespace eng;

namespace {

// Measured from the spawn: a part rests until 0.5 s and lands at 1.5 s. The two text delays below
// are added to this one.
constexpr float kFlightDelay = 0.5f;
constexpr float kFlight = 1;
constexpr float kFlightScale = 2;
constexpr float kLandScale = 1.3f;
constexpr float kFlightOvershoot = 1.3f;
constexpr float kTextShrinkDelay = 0.75f;
constexpr float kTextFadeDelay = 0.65f;
constexpr float kTextFade = 0.25f;
constexpr float kEffectLife = 2;
constexpr float kFlyerLife = 1;
constexpr float kCheckFade = 0.15f;
constexpr float kCheckGrow = 0.25f;
constexpr float kCheckScale = 0.07f;
constexpr float kCurrencyGrowDelay = 0.2f;
constexpr float kCurrencyGrow = 0.25f;
constexpr float kCurrencyScale = 0.5f;
// The shrink and fade delays count from the end of the growth. Growth ends at 0.2 + 0.25 = 0.45 s
// after the spawn, the fade runs from 1.05 to 1.25 s and the shrink from 0.95 to 1.45 s.
constexpr float kCurrencyShrinkDelay = 0.5f;
constexpr float kCurrencyShrink = 0.5f;
constexpr float kCurrencyFadeDelay = 0.6f;
constexpr float kCurrencyFade = 0.2f;
constexpr float kCurrencyLinger = 0.1f;
constexpr float kCurrencyDepth = 10;
constexpr float kCurrencyDelay = 1;
constexpr float kCurrencySpread = 2;
constexpr float kCurrencySpawnScale = 1.5f;

// Fades every picture and text of the object to `alpha`.
void Fade(GameObject& object, float alpha, float seconds, float delay) {
  // The true argument takes in inactive children as well.
  for (Graphic* graphic : object.GetComponentsInChildren<Graphic>(true))
    UIChestRoomBase::FadeTo(*graphic, alpha, seconds, delay);
}

void ShowSprite(GameObject& object, Sprite* sprite) {
  if (Image* image = object.GetComponent<Image>()) image->SetSprite(sprite);
  if (SpriteRenderer* renderer = object.GetComponent<SpriteRenderer>()) renderer->SetSprite(sprite);
}

}  // namespace

void UIChestRoomSuitcase::Awake() {
  _animator = GetComponentInChildren<Animator>(true);
}

void UIChestRoomSuitcase::OnEnable() {
  _opened = false;
  _spawned = false;
  // A callback still waiting from the last visit is dropped, so a late landing finds nothing to
  // run.
  _callback = nullptr;
  Utilities::SetActive(checkmark, false);
}

void UIChestRoomSuitcase::Open(const UIChestRoom::Reward& reward, std::function<void()> callback) {
  // Prize and callback are replaced even when the suitcase is already open, so a call made before
  // the animation's event changes what comes out.
  _reward = reward;
  _callback = std::move(callback);
  if (!_opened) {
    // Must be set before the branch below, because SpawnReward refuses to work while this is
    // false.
    _opened = true;
    if (Animator* animator = _animator.Get()) {
      animator->SetTrigger("Open");
    } else {
      // Without its animation the prize still comes out.
      SpawnReward();
    }
  }
  TapticEngine::TriggerMedium();
}

void UIChestRoomSuitcase::Shake() {
  if (Animator* animator = _animator.Get()) animator->SetTrigger(click_negative);
  Sounds::Play(&Sounds::caseShake);
}

void UIChestRoomSuitcase::RunCallback() {
  // The member is emptied before the call, so one Open leads to at most one run, and the callback
  // itself may store a new one.
  if (_callback) std::exchange(_callback, {})();
}

Vector3 UIChestRoomSuitcase::SpawnPosition() const {
  const Transform* spawn = spawnPoint.Get();
  const Vector3 at = spawn != nullptr ? spawn->Position() : GetTransform()->Position();
  // The suitcase is seen by the perspective camera but the prize by the reward camera, so the
  // point is converted between them. If either camera is missing, the world position is used as it
  // is.
  const Camera* from = UIChestRoomBase::PerspectiveCamera();
  const Camera* to = UIChestRoomBase::RewardCamera();
  return from != nullptr && to != nullptr ? Utilities::WorldToWorld(*from, *to, at) : at;
}

void UIChestRoomSuitcase::SpawnReward() {
  // The animation may pass its event again; a prize comes out once.
  if (!_opened || _spawned) return;
  _spawned = true;
  if (_reward.parts) {
    SpawnPart();
  } else {
    SpawnCurrency();
  }
}

void UIChestRoomSuitcase::SpawnPart() {
  GameObject* flyer =
      Utilities::CreateObject(rewardSprite.Get(), SpawnPosition(), Quaternion::identity(), "TopUI");
  Transform* part = flyer != nullptr && flyer->GetTransform()->ChildCount() > 0
                        ? flyer->GetTransform()->GetChild(0)
                        : nullptr;
  // A part is ticked off at once, before it flies; currency is ticked off only after its prize has
  // shrunk away.
  ShowCheckmark();
  if (flyer == nullptr || part == nullptr) {
    if (flyer != nullptr) Destroy(flyer);
    // With nothing to fly, the callback still runs at 1.5 s, the moment a real part would have
    // landed, so the caller sees the same timing.
    Tweens::DelayedCall(kFlightDelay + kFlight, [self = Ref<UIChestRoomSuitcase>(this)] {
      if (self) self->RunCallback();
    }).SetTarget(this);
    return;
  }
  ShowSprite(*part->GetGameObject(), _reward.sprite);
  Transform& root = *flyer->GetTransform();
  UIChestRoomBase::PopIn(root);

  // Without a reference the target stays the part's own position, and the part only rises in scale
  // where it is.
  Vector3 target = part->Position();
  const Camera* ui = The::UICamera.Get();
  const Camera* rewards = UIChestRoomBase::RewardCamera();
  if (const Transform* place = _reward.reference.Get()) {
    target = ui != nullptr && rewards != nullptr
                 ? Utilities::WorldToWorld(*ui, *rewards, place->Position())
                 : place->Position();
  }
  TransformTweens::MoveX(*part, target.x, kFlight).SetEase(Ease::InOutSine).SetDelay(kFlightDelay);
  TransformTweens::MoveZ(*part, target.z, kFlight).SetEase(Ease::InOutSine).SetDelay(kFlightDelay);
  // The height eases differently from X and Z: InBack first pulls away from the target, which
  // bends the path.
  TransformTweens::MoveY(*part, target.y, kFlight)
      .SetEase(Ease::InBack, kFlightOvershoot)
      .SetDelay(kFlightDelay);
  // The part grows to 2 between 0.5 and 1 s, then settles to 1.3 exactly at the landing at 1.5 s.
  TransformTweens::Scale(*part, kFlightScale, kFlight / 2).SetDelay(kFlightDelay);
  TransformTweens::Scale(*part, kLandScale, kFlight / 2).SetDelay(kFlightDelay + kFlight / 2);
  if (root.ChildCount() > 1) {
    Transform& text = *root.GetChild(1);
    // The shrink runs from 1.25 to 1.5 s and the fade from 1.15 to 1.4 s, so the text is gone when
    // the part lands.
    TransformTweens::Scale(text, 0, kTextFade).SetDelay(kFlightDelay + kTextShrinkDelay);
    Fade(*text.GetGameObject(), 0, kTextFade, kFlightDelay + kTextFadeDelay);
  }
  Tweens::DelayedCall(kFlightDelay + kFlight, [self = Ref<UIChestRoomSuitcase>(this),
                                               flyer = Ref<GameObject>(flyer),
                                               part = Ref<Transform>(part)] {
    if (!self) return;
    self->RunCallback();
    Transform* landed = part.Get();
    if (landed != nullptr && self->partReceivedEffect) {
      if (GameObject* effect = Utilities::CreateObject(
              self->partReceivedEffect.Get(), landed->Position(), Quaternion::identity(), "TopUI"))
        Destroy(effect, kEffectLife);
    }
    if (landed != nullptr) landed->GetGameObject()->SetActive(false);
    // Only the part is hidden at once; its root stays for another second before it is destroyed.
    if (GameObject* f = flyer.Get()) Destroy(f, kFlyerLife);
  }).SetTarget(this);
}

void UIChestRoomSuitcase::SpawnCurrency() {
  const bool gems = _reward.currency == UICurrencies::Types::Gems;
  GameObject* prize = Utilities::CreateObject((gems ? rewardGems : rewardImage).Get(),
                                              SpawnPosition(), Quaternion::identity(), "TopUI");
  // Runs before the null check, so the caller is told even when no prize object could be created.
  RunCallback();
  if (prize == nullptr) {
    ShowCheckmark();
    return;
  }
  if (Text* text = prize->GetComponentInChildren<Text>(true))
    text->SetText("+" + std::to_string(_reward.value));
  Transform& t = *prize->GetTransform();
  t.SetLocalScale(Vector3::zero());
  const UICurrencies::Types currency = _reward.currency;
  const int amount = _reward.value;
  TransformTweens::Scale(t, kCurrencyScale, kCurrencyGrow)
      .SetEase(Ease::OutBack)
      .SetDelay(kCurrencyGrowDelay)
      .OnComplete([self = Ref<UIChestRoomSuitcase>(this), prize = Ref<GameObject>(prize), currency,
                   amount] {
        GameObject* p = prize.Get();
        // The prize may have been destroyed during the growth; then neither the currency flight
        // nor the checkmark follows.
        if (p == nullptr) return;
        // The count argument is a tenth of the amount but at least 10: an amount of 50 passes 10,
        // and 250 passes 25.
        FlyingCurrency::Spawn(currency, amount, p->GetTransform()->Position(),
                              UIChestRoomBase::RewardCamera(), nullptr, std::max(10, amount / 10),
                              kCurrencyDepth, kCurrencyDelay, 1, "TopUI", kCurrencySpread,
                              kCurrencySpawnScale);
        TransformTweens::Scale(*p->GetTransform(), 0, kCurrencyShrink)
            .SetDelay(kCurrencyShrinkDelay)
            .OnComplete([self, prize] {
              if (self) self->ShowCheckmark();
              if (GameObject* q = prize.Get()) Destroy(q, kCurrencyLinger);
            });
        Fade(*p, 0, kCurrencyFade, kCurrencyFadeDelay);
      });
}

void UIChestRoomSuitcase::ShowCheckmark() {
  GameObject* mark = checkmark.Get();
  // An active checkmark is left alone, so a second call does not restart its growth from zero.
  if (mark == nullptr || mark->ActiveSelf()) return;
  mark->SetActive(true);
  Transform& t = *mark->GetTransform();
  t.SetLocalScale(Vector3::zero());
  TransformTweens::Scale(t, kCheckScale, kCheckGrow).SetEase(Ease::OutBack);
  if (SpriteRenderer* sprite = mark->GetComponent<SpriteRenderer>()) {
    Color c = sprite->GetColor();
    // Alpha starts at 0 because FadeTo is only given the end value.
    c.a = 0;
    sprite->SetColor(c);
    UIChestRoomBase::FadeTo(*sprite, 1, kCheckFade, 0);
  }
}
