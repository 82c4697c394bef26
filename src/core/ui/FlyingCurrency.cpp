/*
 * Splits a reward into icons, times their appearance and flies them to the currency's counter.
 * Each Spawn form fills a Look and a placing function and hands them to FlockStart::Run, whose
 * schedule creates the icons one by one. From then on each icon drives itself through Update, Fly
 * and Arrive. The icons and the schedule share a Flock, which knows how many are still to come or
 * in the air, while activeFlocks tells a landing icon whether other flocks are still under way.
 */
#include "core/ui/FlyingCurrency.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "camera/Camera.h"
#include "core/GameResources.h"
#include "core/The.h"
#include "core/audio/Sounds.h"
#include "core/ui/UICurrency.h"
#include "core/util/Utilities.h"
#include "engine/EnumReflection.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ResetRegistry.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "math/Mathf.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "ui/RectTransform.h"

ENG_REGISTER(FlyingCurrency)

using namespace eng;
using Types = UICurrencies::Types;

namespace {

const bool kFlyingCurrencyReset = (ResetRegistry::Add(&FlyingCurrency::Reset), true);

// Counts process resets, so a flock of a finished process never touches the new count.
uint64_t processEpoch = 0;

// This and the next limit are squared distances, compared with SqrMagnitude: landing happens
// within about 0.22 units and shrinking starts at about 0.55.
constexpr float kArriveSqrDistance = 0.05f;
constexpr float kShrinkSqrDistance = 0.3f;
constexpr float kCounterShowSeconds = 4;
constexpr float kTrailFadeSeconds = 1;
constexpr float kDestroyDelay = 0.1f;

// Returns null without resources or a template, which FlockStart::Run reports as a missing
// template. Cash leaves the switch and takes the common return at the end.
const Template* TemplateOf(Types currency) {
  const GameResources* resources = The::Resources.Get();
  if (resources == nullptr) return nullptr;
  switch (currency) {
    case Types::Keys:
      return resources->keyPrefab.Get();
    case Types::Gems:
      return resources->gemPrefab.Get();
    case Types::Phone:
      return resources->phonePrefab.Get();
    case Types::Cash:
      break;
  }
  return resources->cashPrefab.Get();
}

enum class SpawnSound { Rectangle, Point, None };

// How the icons of one flock appear.
struct Look {
  std::string layer;
  // The full scale; below 0, the template's own.
  float scale = 1;
  float popTo = 1.5f;
  float popUpSeconds = 0.2f;
  float popDownSeconds = 0.3f;
  float accelerationFactor = 1;
  SpawnSound sound = SpawnSound::None;
};

void PlaySpawnSound(SpawnSound sound, Types currency) {
  if (sound == SpawnSound::Rectangle) {
    Sounds::Play(&Sounds::spawnCash);
  } else if (sound == SpawnSound::Point) {
    // Keys and gems play two sounds, their own and the counter sound, since the last line singles
    // out phones only. PlayArrivalSound follows the same pattern.
    if (currency == Types::Keys) Sounds::Play(&Sounds::keyAquire);
    if (currency == Types::Gems) Sounds::Play(&Sounds::GemAquire);
    Sounds::Play(currency == Types::Phone ? &Sounds::phoneSpawn : &Sounds::countCashOnCounter);
  }
}

void PlayArrivalSound(Types currency) {
  if (currency == Types::Keys) Sounds::Play(&Sounds::keyCount);
  if (currency == Types::Gems) Sounds::Play(&Sounds::GemCount);
  Sounds::Play(currency == Types::Phone ? &Sounds::phoneCount : &Sounds::countCashOnCounter);
}

}  // namespace

// State shared by the schedule and the icons through shared_ptr. `pending` falls as the schedule
// runs and `icons` shrinks as icons land or are destroyed; the flock is over once both are used
// up.
struct FlyingCurrency::Flock {
  std::vector<Ref<FlyingCurrency>> icons;
  // Icons not created yet.
  int pending = 0;
  bool done = false;
  uint64_t epoch = processEpoch;
  Completion onComplete;

  bool Holds(const FlyingCurrency& icon) const {
    // Icons are matched by instance id, not by resolving the reference.
    return std::any_of(icons.begin(), icons.end(), [&](const Ref<FlyingCurrency>& r) {
      return r.Serial() == icon.InstanceId();
    });
  }
  void Remove(const FlyingCurrency& icon) {
    std::erase_if(icons,
                  [&](const Ref<FlyingCurrency>& r) { return r.Serial() == icon.InstanceId(); });
  }
  // The flock leaves the count once, whether it landed or its icons died on the way.
  void Finish() {
    if (done) return;
    done = true;
    if (epoch == processEpoch && FlyingCurrency::activeFlocks > 0) --FlyingCurrency::activeFlocks;
  }
  // Ends a flock with nobody left to land. It only lowers the count; onComplete is called from
  // Arrive alone.
  void FinishIfAbandoned() {
    if (pending == 0 && icons.empty()) Finish();
  }
};

namespace {

// Starts one flock: the shared steps of every Spawn form. `place` gives icon i's world position.
struct FlockStart {
  static void Run(Types currency, int amount, int maxVisual, float totalDelay, Camera* camera,
                  FlyingCurrency::Completion onComplete, Look look,
                  std::function<Vector3(const Camera&)> place) {
    Camera* cam = camera != nullptr ? camera : The::UICamera.Get();
    const Template* original = TemplateOf(currency);
    // A zero reward leaves before the checks below, so it neither logs an error nor shows the bar.
    if (amount == 0) return;
    const int visualCoins = std::min(amount, maxVisual);
    UICurrencies* bar = The::Currency.Get();
    UICurrency* counter = bar != nullptr ? bar->GetCurrency(currency) : nullptr;
    if (cam == nullptr || original == nullptr || counter == nullptr) {
      Log::Error("Cannot fly {} {}: missing {}", amount, EnumReflection::Name(currency),
                 cam == nullptr        ? "camera"
                 : original == nullptr ? "template"
                                       : "counter");
      return;
    }
    bar->QuickShow(currency, kCounterShowSeconds);
    // Kept as a viewport point, which Fly turns back into a world position every frame, so the
    // target follows a moving camera.
    const Vector3 landing = cam->WorldToViewportPoint(counter->GetReferencePos());
    // A negative amount or a maxVisual of 0 gets this far: the bar is shown, but no flock is
    // counted.
    if (visualCoins <= 0) return;
    // The icons' values add up to the amount, the last one taking the rest: 10 over 4 icons gives
    // worth 2 and remainder 2, so 2 + 2 + 2 + 4. With fewer units than maxVisual, each icon is
    // worth 1.
    const int worth = visualCoins < amount ? amount / visualCoins : 1;
    const int remainder = amount - worth * visualCoins;

    // Counted before any icon exists, so another flock landing in the meantime sees this one and
    // leaves the final counter update to it.
    ++FlyingCurrency::activeFlocks;
    auto flock = std::make_shared<FlyingCurrency::Flock>();
    flock->pending = visualCoins;
    flock->onComplete = std::move(onComplete);
    Sequence schedule = Tweens::NewSequence();
    const Ref<Camera> camRef(cam);
    for (int i = 0; i < visualCoins; ++i) {
      const bool final = i == visualCoins - 1;
      const int value = final ? worth + remainder : worth;
      // The delay is divided by the number of icons, so the first appears at once and the last
      // before totalDelay is over: 2 s and 4 icons give 0, 0.5, 1 and 1.5 s.
      schedule.InsertCallback(totalDelay / static_cast<float>(visualCoins) * static_cast<float>(i),
                              [=] {
                                // Lowered whether or not an icon results. If the camera is gone or
                                // the creation fails, the check after it can still end a flock
                                // that has no icons left.
                                --flock->pending;
                                if (camRef) {
                                  CreateIcon(*camRef, *original, currency, flock, landing, look,
                                             place(*camRef), value, final);
                                }
                                flock->FinishIfAbandoned();
                              });
    }
    // Killed with the scene (or at its end): icons never made will not land.
    schedule.SetUnscaled(true).OnKill([flock] {
      // With `pending` at zero, an icon still in the air can count as the last one in Arrive.
      flock->pending = 0;
      flock->FinishIfAbandoned();
    });
  }

  static void CreateIcon(Camera& cam, const Template& original, Types currency,
                         const std::shared_ptr<FlyingCurrency::Flock>& flock,
                         const Vector3& landing, const Look& look, const Vector3& position,
                         int value, bool final) {
    GameObject* object = Utilities::CreateObject(&original, cam.GetTransform(), true, look.layer);
    if (object == nullptr) return;
    object->GetTransform()->SetPosition(position);
    FlyingCurrency* icon = object->GetComponent<FlyingCurrency>();
    if (icon == nullptr) {
      Log::Error("Reward icon {} has no FlyingCurrency", object->Name());
      Destroy(object);
      return;
    }
    // Joined only after the component is found, so a failed icon is never waited for. The icon's
    // shared_ptr keeps the flock alive after the schedule is gone.
    flock->icons.emplace_back(icon);
    icon->flock = flock;
    icon->cam = &cam;
    icon->currency = currency;
    icon->viewportFlyLocation = Vector3(landing.x, landing.y, icon->flyCamZDistance);
    icon->flyAcceleration *= look.accelerationFactor;
    Transform& visual = *icon->visual;
    // The template's own scale has to be read before the next line sets it to zero. With scale 1
    // and popTo 1.5 the icon grows from 0 to 1.5, then settles at 1.
    icon->originalScale =
        look.scale >= 0 ? Vector3(look.scale, look.scale, look.scale) : visual.LocalScale();
    visual.SetLocalScale(Vector3::zero());
    Sequence pop = Tweens::NewSequence();
    pop.Append(TransformTweens::Scale(visual, icon->originalScale * look.popTo, look.popUpSeconds)
                   .SetEase(Ease::InQuart))
        .Append(TransformTweens::Scale(visual, icon->originalScale, look.popDownSeconds)
                    .SetEase(Ease::OutQuart));
    // Flight begins only when the pop ends; until then Update just spins the icon. The reference
    // is checked because the icon may be destroyed during the pop.
    pop.SetUnscaled(true).SetTarget(&visual).OnComplete([ref = Ref<FlyingCurrency>(icon)] {
      if (ref) ref->flying = true;
    });
    icon->rewardAmount = value;
    icon->last = final;
    PlaySpawnSound(look.sound, currency);
  }
};

}  // namespace

void FlyingCurrency::Spawn(Types currency, int amount, const RectTransform& inRect, int maxVisual,
                           float zPos, float totalDelay, bool inbounds, float scale,
                           std::string_view layer, Camera* camera, Completion onComplete) {
  Look look;
  look.layer = std::string(layer);
  look.scale = scale;
  look.sound = SpawnSound::Rectangle;
  // The rectangle may be gone by the time a late icon appears; its last corners stand in.
  const Ref<const RectTransform> rect(&inRect);
  auto corners = std::make_shared<std::array<Vector3, 4>>(inRect.WorldCorners());
  FlockStart::Run(
      currency, amount, maxVisual, totalDelay, camera, std::move(onComplete), look,
      [=](const Camera& cam) {
        // Read again for each icon, so icons that appear later follow a rectangle that has moved.
        if (rect) *corners = rect->WorldCorners();
        Vector3 centre;
        Vector3 low = (*corners)[0];
        Vector3 high = (*corners)[0];
        for (const Vector3& c : *corners) {
          centre = centre + c * 0.25f;
          low = Vector3::Min(low, c);
          high = Vector3::Max(high, c);
        }
        // Corners from (0, 0) to (4, 2) allow x 0..4 and y 0..2 with `inbounds`; otherwise the
        // icon appears within 0.5 of the centre (2, 1) on each axis.
        Vector3 p =
            inbounds ? Vector3(Random::Range(low.x, high.x), Random::Range(low.y, high.y), centre.z)
                     : centre + Vector3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), 0);
        p = Vector3::MoveTowards(p, cam.GetTransform()->Position(), 1);
        // Only a positive depth is replaced by zPos; zero or less stays as the step towards the
        // camera left it.
        if (p.z > 0) p.z = zPos;
        return p;
      });
}

void FlyingCurrency::Spawn(Types currency, int amount, const Vector3& screenPos, Camera* camera,
                           Completion onComplete, int maxVisual, float zPos, float totalDelay,
                           float scale, std::string_view layer, float maxRng,
                           float animateToScale) {
  Look look;
  look.layer = std::string(layer);
  look.scale = scale;
  look.popTo = animateToScale;
  look.sound = SpawnSound::Point;
  FlockStart::Run(currency, amount, maxVisual, totalDelay, camera, std::move(onComplete), look,
                  [=](const Camera& cam) {
                    // The spread is centred on the point: a maxRng of 3 moves an icon by up to 1.5
                    // either way on each axis.
                    const float half = maxRng / 2;
                    Vector3 p = screenPos +
                                Vector3(Random::Range(-half, half), Random::Range(-half, half), 0);
                    p = Vector3::MoveTowards(p, cam.GetTransform()->Position(), 1);
                    // Depth is replaced here in every case, so the step towards the camera affects
                    // x and y only.
                    p.z = zPos;
                    return p;
                  });
}

void FlyingCurrency::Spawn(Types currency, int amount, int maxVisual, float zPos, float totalDelay,
                           float flightAccel) {
  Look look;
  look.layer = "UI";
  look.scale = -1;
  look.popUpSeconds = 0.3f;
  look.popDownSeconds = 0.25f;
  look.accelerationFactor = flightAccel;
  FlockStart::Run(currency, amount, maxVisual, totalDelay, nullptr, nullptr, look,
                  [=](const Camera& cam) {
                    // Keeps the icons away from the edges, within 10 to 90% of the view's width
                    // and 30 to 80% of its height. Here zPos is a distance from the camera, not a
                    // world z.
                    return cam.ViewportToWorldPoint(
                        Vector3(Random::Range(0.1f, 0.9f), Random::Range(0.3f, 0.8f), zPos));
                  });
}

void FlyingCurrency::Awake() {
  if (!visual) visual = GetTransform()->Find("visual");
  // CreateIcon dereferences `visual` without a check, so the icon's own transform stands in when
  // there is no such child.
  if (!visual) visual = GetTransform();
  offset = Vector2(Random::Range(-2.5f, 2.5f), Random::Range(-2.5f, 2.5f));
  rotDirection = Utilities::CoinFlip() ? 1.0f : -1.0f;
}

void FlyingCurrency::Update() {
  if (arrived_) return;
  const float dt = Time::DeltaTime();
  if (flying) {
    Fly(dt);
    if (arrived_) return;
  }
  // The random part is at most as large as the base speed, so the spin varies but never reverses:
  // 270 gives 0 to 540 degrees per second.
  rotY += (rotSpeedY + Random::Range(-rotSpeedY, rotSpeedY)) * dt * rotDirection;
  rotZ += (rotSpeedZ + Random::Range(-rotSpeedZ, rotSpeedZ)) * dt * rotDirection;
  if (Transform* v = visual.Get())
    v->SetLocalEulerAngles(Vector3(v->LocalEulerAngles().x, rotY, rotZ));
}

void FlyingCurrency::Fly(float dt) {
  const Camera* camera = cam.Get();
  if (camera == nullptr) return;
  Transform& transform = *GetTransform();
  Vector3 position = transform.Position();
  targetFlyPosition = camera->ViewportToWorldPoint(viewportFlyLocation);
  // The icon keeps its own depth, so the flight and the landing distance are measured in x and y
  // only.
  targetFlyPosition.z = position.z;
  flySpeed += flyAcceleration * dt;
  position = Vector3::MoveTowards(position, targetFlyPosition, flySpeed * dt);
  const float d = (position - targetFlyPosition).SqrMagnitude();
  // Arrival is judged before the drift: a long frame's drift alone can outrun the landing radius.
  if (d <= kArriveSqrDistance) {
    transform.SetPosition(position);
    Arrive();
    return;
  }
  // At an acceleration of 10 the icon drifts by `offset` units per second. The drift stays
  // constant while flySpeed grows, so the pull to the counter wins in the end.
  const float drift = dt * (flyAcceleration / 10);
  position.x += offset.x * drift;
  position.y += offset.y * drift;
  transform.SetPosition(position);
  // Full size down to a squared distance of 0.3, then proportional to it: 0.15 gives half size.
  if (Transform* v = visual.Get())
    v->SetLocalScale(originalScale * std::clamp(d / kShrinkSqrDistance, 0.0f, 1.0f));
}

void FlyingCurrency::Arrive() {
  // Set first: it stops Update during the delay before destruction and keeps OnDestroy from
  // handling the flock a second time.
  arrived_ = true;
  UICurrencies* bar = The::Currency.Get();
  UICurrency* counter = bar != nullptr ? bar->GetCurrency(currency) : nullptr;
  if (flock) {
    // Worked out again on landing, since the icon created last need not land last. The icon must
    // still be in the list here, so Remove comes after this block.
    last = flock->pending == 0 && flock->icons.size() == 1 && flock->Holds(*this);
    if (!last) {
      if (counter != nullptr) counter->Add(rewardAmount);
    } else {
      // This flock leaves the count before the test, so a count above zero means other flocks are
      // flying. In that case the icon just adds its worth and the completion is not called.
      flock->Finish();
      if (activeFlocks > 0) {
        if (counter != nullptr) counter->Add(rewardAmount);
      } else {
        // The icon's own worth is not added here, because this update covers it.
        if (counter != nullptr) counter->UpdateCurrency(0, 0.2f);
        const Vector3 at =
            counter != nullptr ? counter->GetReferencePos() : GetTransform()->Position();
        // Moved into a local first, so the flock no longer holds the callback while it runs.
        if (Completion done = std::move(flock->onComplete)) done(at);
      }
    }
    flock->Remove(*this);
  }
  PlayArrivalSound(currency);
  if (Transform* t = trail.Get()) {
    // Detached so that it can fade for a second, although the icon itself goes after 0.1 s.
    t->SetParent(nullptr, true);
    TransformTweens::Scale(*t, 0.0f, kTrailFadeSeconds);
    Destroy(t->GetGameObject(), kTrailFadeSeconds);
  }
  Destroy(GetGameObject(), kDestroyDelay);
}

void FlyingCurrency::OnDestroy() {
  // Only an icon lost before landing gets past this line. Its worth is not added, and the flock
  // ends if it was the last one awaited.
  if (arrived_ || !flock) return;
  flock->Remove(*this);
  flock->FinishIfAbandoned();
}

void FlyingCurrency::Reset() {
  activeFlocks = 0;
  ++processEpoch;
}
