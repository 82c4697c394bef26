/*
 * Draws a sight line and its dot to the point under the screen centre, and decides when both are
 * visible. Start picks the camera to aim with, Update and the two event handlers switch visibility
 * through Show, and OnBeforeRender places the line and dot. The static helpers Aim, Ahead and Span
 * hold the geometry and keep no state, so laser beams share them. The shutDown flag outlives a
 * single Show call because the later decisions to show read it again.
 */
#include "player/LaserPointer.h"

#include "core/GameEvents.h"
#include "core/The.h"
#include "core/util/TransformExtensions.h"
#include "math/Quaternion.h"
#include "math/Vector2.h"
#include "physics/Physics.h"
#include "player/Player.h"
#include "world/AIDirector.h"

ENG_REGISTER(LaserPointer);

void LaserPointer::Awake() {
  _line = GetComponent<eng::LineRenderer>();
}

void LaserPointer::Start() {
  _cam = eng::Camera::Main();
  const eng::Transform* handsView =
      _cam ? TransformExtensions::GetFirstChild(_cam->GetTransform()) : nullptr;
  // The hands camera is looked for on the main camera's first child, so the order of the children
  // there matters. If none is found, a pointer without a Player above it has no camera and
  // OnBeforeRender leaves it alone.
  _60fovCam = handsView != nullptr ? handsView->GetComponent<eng::Camera>() : nullptr;
  _is1stPerson = GetComponentInParent<Player>(true) != nullptr;
  _useCam = _is1stPerson ? _cam : _60fovCam;
  if (FindPlayer() == nullptr) return;
  if (eng::GameObject* dot = target.Get()) dot->SetActive(true);
}

void LaserPointer::OnEnable() {
  camChange_ = CinemaCameraController::onCamChange.Subscribe(this, &LaserPointer::OnCameraChange);
  escaped_ = GameEvents::onActorEscaped.Subscribe(this, &LaserPointer::ShutDown);
  if (eng::LineRenderer* line = _line.Get()) line->SetEnabled(true);
}

void LaserPointer::OnDisable() {
  camChange_.Disconnect();
  escaped_.Disconnect();
  if (eng::LineRenderer* line = _line.Get()) line->SetEnabled(false);
}

Player* LaserPointer::FindPlayer() {
  if (!_player) {
    if (const AIDirector* director = The::Director.Get()) _player = director->GetPlayer();
  }
  return _player.Get();
}

void LaserPointer::Show(bool on) {
  if (eng::GameObject* dot = target.Get()) dot->SetActive(on);
  if (eng::LineRenderer* line = _line.Get()) line->SetEnabled(on);
}

void LaserPointer::ShutDown(Actor* actor) {
  (void)actor;
  // Set as well as hiding, since Update would otherwise show the sight again on its next run.
  shutDown = true;
  Show(false);
}

void LaserPointer::OnCameraChange(Cameras camType) {
  if (_is1stPerson) Show(camType == Cameras::ThirdPerson && !shutDown);
}

void LaserPointer::Update() {
  const Player* player = FindPlayer();
  if (player == nullptr) return;
  const eng::Camera* handsCam = _60fovCam.Get();
  // With the hands camera active this step is skipped, and the sight keeps its state unless the
  // player is dead.
  if (handsCam == nullptr || !handsCam->GetGameObject()->ActiveInHierarchy())
    Show(!player->IsReloading() && !shutDown);
  if (!player->GetHealth().IsAlive()) Show(false);
}

bool LaserPointer::Aim(const eng::Camera& cam, float reach, eng::Vector3& point) {
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(cam.ViewportPointToRay(eng::Vector2(0.5f, 0.5f)), hit, reach,
                             kLayerMask))
    return false;
  // On a miss the point is left untouched, so callers fill it from Ahead.
  point = hit.point;
  return true;
}

eng::Vector3 LaserPointer::Ahead(const eng::Camera& cam, float distance) {
  const eng::Transform* view = cam.GetTransform();
  return view->Position() + view->Forward() * distance;
}

void LaserPointer::Span(eng::LineRenderer& line, const eng::Vector3& from, const eng::Vector3& to) {
  if (line.PositionCount() < 2) line.SetPositionCount(2);
  line.SetPosition(0, from);
  // With five points, indices 0 and 4 are written.
  line.SetPosition(line.PositionCount() - 1, to);
}

void LaserPointer::OnBeforeRender() {
  const eng::Camera* cam = _useCam.Get();
  if (cam == nullptr || !_player) return;
  const eng::Transform* self = GetTransform();
  const eng::Transform* from = self->Parent() != nullptr ? self->Parent() : self;
  eng::Vector3 end;
  const bool hit = Aim(*cam, kReach, end);
  if (!hit) end = Ahead(*cam, kMissLength);
  if (eng::GameObject* dot = target.Get()) {
    eng::Transform* placed = dot->GetTransform();
    placed->SetPosition(end);
    const eng::Vector3 look = end - self->Position();
    // A zero vector gives no direction to look in. On a miss the dot moves but keeps its last
    // rotation.
    if (hit && look.SqrMagnitude() > 0)
      placed->SetRotation(eng::Quaternion::LookRotation(look, eng::Vector3::up()));
  }
  if (eng::LineRenderer* line = _line.Get()) Span(*line, from->Position(), end);
}
