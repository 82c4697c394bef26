/*
 * Keeps a gun's beam lit for a short while after a shot and lays it from muzzle to aim point
 * before rendering. SetGun takes the beam, its lines and the end effect from the current gun;
 * PlayShoot starts a timer, and Update runs it down and then switches the beam off. OnBeforeRender
 * reads the same timer to choose where the lines end.
 */
#include "player/LaserHands.h"

#include "engine/Time.h"
#include "player/Gun.h"
#include "player/LaserPointer.h"

ENG_REGISTER(LaserHands);

void LaserHands::Start() {
  _cam = GetComponentInParent<eng::Camera>(true);
}

void LaserHands::SetGun(Gun* gun) {
  FirstPersonHands::SetGun(gun);
  _laserRenderers.clear();
  const Gun* copy = GetCurrentGun();
  _laser = copy != nullptr ? copy->specialEffect.Get() : nullptr;
  _endPointEffect = copy != nullptr ? copy->specialEffect2.Get() : nullptr;
  // The lines are gathered once per gun, so OnBeforeRender need not search the hierarchy.
  if (const eng::GameObject* laser = _laser.Get()) {
    for (eng::LineRenderer* line : laser->GetComponentsInChildren<eng::LineRenderer>(true))
      _laserRenderers.emplace_back(line);
  }
  _gunAnimator = CopyAnimator();
  // Beam time left over from the previous gun must not carry over to this one.
  _timer = 0;
}

void LaserHands::PlayShoot() {
  _timer = kBeamTime;
  eng::GameObject* laser = _laser.Get();
  if (laser == nullptr || laser->ActiveSelf()) return;
  if (eng::Animator* gun = _gunAnimator.Get()) gun->SetBool(kShoot, true);
  laser->SetActive(true);
}

void LaserHands::Update() {
  if (_timer <= 0) return;
  _timer -= eng::Time::DeltaTime();
  if (_timer > 0) return;
  if (eng::Animator* gun = _gunAnimator.Get()) gun->SetBool(kShoot, false);
  if (eng::GameObject* laser = _laser.Get()) laser->SetActive(false);
}

void LaserHands::OnBeforeRender() {
  const Gun* copy = GetCurrentGun();
  const eng::Camera* cam = _cam.Get();
  if (copy == nullptr || cam == nullptr) return;
  eng::Vector3 end;
  // Aim fills end on a hit even when the timer has run out, so the next line overwrites it
  // whenever aimed is false.
  const bool aimed = LaserPointer::Aim(*cam, kReach, end) && _timer > 0;
  if (!aimed) end = LaserPointer::Ahead(*cam, kMissLength);
  eng::GameObject* laser = _laser.Get();
  if (aimed && laser != nullptr) laser->SetActive(true);
  if (eng::GameObject* endPoint = _endPointEffect.Get()) {
    endPoint->SetActive(aimed);
    if (aimed) endPoint->GetTransform()->SetPosition(end);
  }
  const eng::Vector3 start = copy->GetShootPoint();
  for (const eng::Ref<eng::LineRenderer>& ref : _laserRenderers) {
    if (eng::LineRenderer* line = ref.Get()) LaserPointer::Span(*line, start, end);
  }
}
