/*
 * Points the player at the enemies that were in the objectives list when Start ran. Start pairs
 * markers with enemies by index, copies one bar into a ring and sets the bars pulsing; each
 * finished pulse then starts the next, while Update moves the markers and tests the view centre.
 * The bars take their direction from where the markers stand on the canvas, not from the enemies
 * themselves, so the ring follows what FollowEnemies last did.
 */
#include "player/crosshairs/Tracker_Crosshair.h"

#include <algorithm>
#include <cmath>

#include "camera/Camera.h"
#include "core/The.h"
#include "core/audio/Sounds.h"
#include "core/util/MiscExtensions.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/ProjectSettings.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "physics/Physics.h"
#include "tween/ColorTweens.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"
#include "world/Enemy.h"
#include "world/ObjectivesTracker.h"

ENG_REGISTER(Tracker_Crosshair)

namespace {

constexpr float kPulseMin = 1.3f;
constexpr float kPulseMax = 1.75f;
// Bars per degree of the enemy's angle.
constexpr float kBarsPerDegree = 0.333f;

}  // namespace

// CheckLock calls this on each Update, so the sound hangs on the change and not on the value.
void Tracker_Crosshair::SetLocked(bool value) {
  if (value && !locked) Sounds::Play(&Sounds::sportSnap);
  locked = value;
}

void Tracker_Crosshair::Start() {
  _cam = eng::Camera::Main();
  _trackers.clear();
  _trackerImages.clear();
  if (eng::Transform* holder = trackerHolder.Get()) {
    for (int k = 0; k < holder->ChildCount(); ++k) {
      eng::GameObject* marker = holder->GetChild(k)->GetGameObject();
      auto* rect = marker->GetComponent<eng::RectTransform>();
      // A skipped child adds to neither list, so _trackers and _trackerImages keep matching
      // indices.
      if (rect == nullptr) continue;
      _trackers.emplace_back(rect);
      _trackerImages.emplace_back(marker->GetComponentInChildren<eng::Image>(true));
    }
  }
  _enemies.clear();
  if (const ObjectivesTracker* tracker = The::Tracker.Get()) {
    for (const ObjectivesTracker::Target& target : tracker->Enemies())
      _enemies.push_back(target.first);
  }
  // Only indices present in both lists form a pair; with 3 enemies and 5 markers, markers 3 and 4
  // are hidden.
  const size_t marked = std::min(_enemies.size(), _trackers.size());
  for (size_t k = 0; k < _trackers.size(); ++k)
    if (eng::RectTransform* marker = _trackers[k].Get())
      marker->GetGameObject()->SetActive(k < marked);
  BuildRing();
  for (size_t bar = 0; bar < _waves.size(); ++bar)
    Pulse(bar);
}

void Tracker_Crosshair::BuildRing() {
  _waves.clear();
  eng::RectTransform* bar = wave.Get();
  if (bar == nullptr) return;
  _waves.emplace_back(bar);
  // With waveCount 120 this makes 121 copies about 2.98 degrees apart, 122 bars with the template;
  // a negative count still gives one copy.
  const int copies = std::max(0, waveCount) + 1;
  const eng::Vector3 centre = GetTransform()->Position();
  eng::Transform* parent = bar->GetTransform()->Parent();
  for (int k = 1; k <= copies; ++k) {
    eng::GameObject* copy = eng::Instantiate(bar->GetGameObject(), parent);
    eng::Transform* t = copy->GetTransform();
    // Each copy starts at the template's position, unrotated, so rounding does not add up from bar
    // to bar.
    t->SetPositionAndRotation(bar->GetTransform()->Position(), eng::Quaternion::identity());
    t->RotateAround(centre, eng::Vector3::forward(), static_cast<float>(k) * 360.0f / copies);
    _waves.emplace_back(copy->GetComponent<eng::RectTransform>());
  }
}

float Tracker_Crosshair::WaveFraction(int bar, int bars, float angle) {
  const float a = angle * kBarsPerDegree;
  float x = static_cast<float>(bar);
  const float n = static_cast<float>(bars);
  // Near the seam the bar shifts by a whole ring to sit beside the angle. With 122 bars and 9
  // degrees, a is about 3, so bar 120 becomes -2, 5 bars off, and the result is about 0.5.
  if (a - kWaveRange < 0 && x > n - kWaveRange) {
    x -= n;
  } else if (a - kWaveRange >= 0 && x < kWaveRange && a + kWaveRange > n) {
    x += n;
  }
  if (x < a - kWaveRange || x > a + kWaveRange) return 0;
  return x >= a ? MiscExtensions::Map(x, a, a + kWaveRange, 1, 0)
                : MiscExtensions::Map(x, a - kWaveRange, a, 0, 1);
}

float Tracker_Crosshair::MarkerAngle(const eng::Transform& marker) const {
  const eng::Transform* holder = trackerHolder.Get();
  const eng::Vector3 h = holder != nullptr ? holder->Position() : GetTransform()->Position();
  const eng::Vector3 m = marker.Position();
  const eng::Vector2 from(m.x - h.x, m.y - h.y);
  // The reference runs from the holder to the point (-1, 0). SignedAngle gives -180 to 180, so
  // taking off 180 and dropping the sign yields 0 to 360; a marker lying along the reference gets
  // 180.
  const eng::Vector2 to(-1 - h.x, -h.y);
  return std::abs(eng::Vector2::SignedAngle(from, to) - 180);
}

void Tracker_Crosshair::Pulse(size_t bar) {
  eng::RectTransform* shown = bar < _waves.size() ? _waves[bar].Get() : nullptr;
  if (shown == nullptr || MiscExtensions::Approx(eng::Time::timeScale, 0)) return;
  float most = 0;
  const size_t marked = std::min(_enemies.size(), _trackers.size());
  for (size_t j = 0; j < marked; ++j) {
    const Enemy* enemy = _enemies[j].Get();
    const eng::RectTransform* marker = _trackers[j].Get();
    if (enemy == nullptr || marker == nullptr || !enemy->IsAlive()) continue;
    most = std::max(most, WaveFraction(static_cast<int>(bar), static_cast<int>(_waves.size()),
                                       MarkerAngle(*marker->GetTransform())));
  }
  // A bar squarely facing an enemy scales to between 1.3 + 0.15 = 1.45 and 1.75 + 0.15 = 1.9, one
  // out of range to 0.15.
  const float swell = most * eng::Random::Range(kPulseMin, kPulseMax) + kWaveBase;
  // The completion callback holds a Ref and not a bare pointer, because the tween may outlive the
  // crosshair.
  eng::TransformTweens::ScaleX(*shown->GetTransform(), swell, kWavePulse)
      .OnComplete([self = eng::Ref<Tracker_Crosshair>(this), bar] {
        if (Tracker_Crosshair* crosshair = self.Get()) crosshair->Pulse(bar);
      });
}

void Tracker_Crosshair::Update() {
  FollowEnemies(eng::Time::DeltaTime());
  CheckLock();
}

void Tracker_Crosshair::FollowEnemies(float delta) {
  const eng::Transform* holder = trackerHolder.Get();
  const size_t marked = std::min(_enemies.size(), _trackers.size());
  for (size_t i = 0; i < marked; ++i) {
    eng::RectTransform* marker = _trackers[i].Get();
    if (marker == nullptr) continue;
    Enemy* enemy = _enemies[i].Get();
    if (enemy == nullptr || !enemy->IsAlive()) {
      marker->GetGameObject()->SetActive(false);
      continue;
    }
    eng::Transform* t = marker->GetTransform();
    MoveToward(*t, CanvasPoint(enemy->ReturnTarget(), trackingMinMax.y), delta * kFollowSpeed);
    eng::Image* image = _trackerImages[i].Get();
    if (image == nullptr || holder == nullptr) continue;
    const float alpha =
        eng::Vector3::Distance(t->Position(), holder->Position()) < trackingMinMax.x ? 0.0f : 1.0f;
    // A new fade starts each frame; without this the earlier ones would go on driving the same
    // alpha.
    eng::Tweens::KillTarget(image);
    eng::ColorTweens::Fade(*image, alpha, kFade);
  }
}

void Tracker_Crosshair::CheckLock() {
  static const uint32_t mask = eng::ProjectSettings::GetMask({"Enemy", "Hittable"});
  const eng::Camera* cam = _cam.Get();
  eng::RaycastHit hit;
  const bool onTarget = cam != nullptr && CentreRay(*cam, mask, hit);
  eng::RectTransform* mark = targetLock.Get();
  if (mark != nullptr) {
    if (onTarget && !locked) {
      mark->GetGameObject()->SetActive(true);
      eng::TransformTweens::Scale(*mark->GetTransform(), kLockScale, kWavePulse);
    } else if (!onTarget) {
      // The tween has to end before the scale is reset, or it would go on changing the hidden
      // mark.
      eng::Tweens::KillTarget(mark->GetTransform());
      mark->GetGameObject()->SetActive(false);
      mark->GetTransform()->SetLocalScale(eng::Vector3::one());
    }
  }
  // This comes last because the branches above compare with the previous frame's lock to start the
  // tween once.
  SetLocked(onTarget);
}
