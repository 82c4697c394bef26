#include "AutoPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "camera/Camera.h"
#include "core/GameEvents.h"
#include "core/Gameplay.h"
#include "core/The.h"
#include "core/Var.h"
#include "core/save/SaveData.h"
#include "core/ui/UIController.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ProjectSettings.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "input/Touch.h"
#include "math/Mathf.h"
#include "meta/UIChestRoomBase.h"
#include "meta/UIChestRoomSuitcase.h"
#include "physics/Collider.h"
#include "physics/Physics.h"
#include "physics/Rigidbody.h"
#include "player/Controls.h"
#include "player/ShootControls.h"
#include "player/ShootOnHold.h"
#include "player/UICrosshair.h"
#include "player/UIFocusButton.h"
#include "player/crosshairs/TriangleLauncherCrosshair.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/RectTransform.h"
#include "world/Actor.h"
#include "world/Character.h"
#include "world/Enemy.h"
#include "world/ObjectivesTracker.h"
#include "world/World.h"

namespace {

constexpr int kThumb = 0;
constexpr int kCancelFinger = 1;
// Within this many degrees the view is near enough for the scope to take over.
constexpr float kRoughDegrees = 0.6f;
// Share of the remaining screen distance a thumb covers in a frame, and the most it moves.
constexpr float kDragGain = 0.6f;
// The bounds of what a thumb believes it felt of the view (screen pixels per pixel of drag).
constexpr float kLeastResponse = 0.3f;
constexpr float kMostResponse = 40;
constexpr float kViewStep = 60;
constexpr float kScopeStep = 30;
// Metres around the aim point that count as on it: half a head, a third of a chest.
constexpr float kHeadRadius = 0.05f;
constexpr float kBodyRadius = 0.1f;
constexpr float kLimbRadius = 0.05f;
// The head is aimed at once it shows at least this many pixels across its radius.
constexpr float kHeadPixels = 10;
// Frames the crosshair rests on the aim before the thumb lets go.
constexpr int kSteadyFrames = 3;
// A target the view has not reached in this many frames is out of its turn; another is chosen.
constexpr int kGiveUpFrames = 60 * 12;
// While the view turns toward a hidden target, the eyes look round for one in sight this often.
constexpr int kLookRoundFrames = 12;
// A target a passer-by covers at this many looks along the line of fire is left for this long.
constexpr int kBlockedLooks = 4;
constexpr int64_t kBlockedFrames = 180;
// Game seconds after which a level that has not ended is a fault of the level or the game.
constexpr double kLongestLevel = 600;
// Frames the thumb rests on a target waiting for a lock-on sight to lock it.
constexpr int kLockPatienceFrames = 60 * 3;
constexpr UI kChestRooms[] = {UI::ChestRoom, UI::GemChestRoom};
// Frames between two taps on the lobby's start target.
constexpr int kTapEvery = 10;
// Unscaled seconds the end sequence plays (the loss's ease to a standstill, the result screens'
// delays) before the level is started over.
constexpr double kEndSequence = 2.5;
// Unscaled seconds the result screens get to lead on to the next scene before the level is
// started over through the game's restart instead.
constexpr double kResultScreens = 20;

// What a look meets on its way: everything a bullet is stopped or caught by, people included.
uint32_t SightLayers() {
  static const uint32_t mask = eng::ProjectSettings::GetMask(
      {"Enemy", "Default", "Car", "Ground", "Environment", "Hittable", "Obstacle", "Pedestrian"});
  return mask;
}

const char* ModeName(ShootingMode mode) {
  if (HasFlag(mode, ShootingMode::Automatic)) return "Automatic";
  if (HasFlag(mode, ShootingMode::Explosive)) return "Explosive";
  return "Sniper";
}

const char* ResultName(ObjectivesStatus status) {
  switch (status) {
    case ObjectivesStatus::Win:
      return "Win";
    case ObjectivesStatus::LostKilled:
      return "LostKilled";
    case ObjectivesStatus::LostEsacped:
      return "LostEsacped";
    case ObjectivesStatus::LostWrongKill:
      return "LostWrongKill";
    default:
      return "None";
  }
}

// The start target, where a thumb raises the scope; the lower right of the screen without one.
eng::Vector2 StartTarget() {
  for (const UIFocusButton* button : UIFocusButton::EnabledButtons()) {
    if (const auto* rect = button->GetComponent<eng::RectTransform>())
      return rect->ScreenRect().Center();
  }
  return {eng::Screen::Width() * 0.7f, eng::Screen::Height() * 0.15f};
}

// The centre of the first button of those names, in that order, that a tap would work. One look
// over the screen serves every name: the first in the screen's order of each name is kept.
std::optional<eng::Vector2> FirstWorkable(std::initializer_list<const char*> names) {
  std::vector<const eng::RectTransform*> found(names.size(), nullptr);
  for (const eng::Button* button : eng::Button::EnabledButtons()) {
    const std::string& name = button->GetGameObject()->Name();
    const auto named = std::find(names.begin(), names.end(), name);
    const size_t at = static_cast<size_t>(named - names.begin());
    if (named == names.end() || found[at] != nullptr || !button->CanBeWorked()) continue;
    found[at] = button->GetComponent<eng::RectTransform>();
  }
  for (const eng::RectTransform* rect : found) {
    if (rect != nullptr) return rect->ScreenRect().Center();
  }
  return std::nullopt;
}

// The button a person taps to get on from a level's end, in the order they would: the rating
// request's "later" and a popup's decline over the screen beneath them, the upgrades screen's exit,
// then the next level or the restart.
std::optional<eng::Vector2> WayOn() {
  return FirstWorkable({"Later", "NoThanks", "Exit", "Next", "Restart"});
}

// A pre-level popup over the lobby, closed as a person closes it: the no-ads offer declined, the
// new weapon category acknowledged.
std::optional<eng::Vector2> LobbyPopupClose() {
  return FirstWorkable({"NoThanks", "Continue"});
}

// A lock-on sight shows its fill while it locks what the crosshair rests on: the thumb stays on
// until that target is locked (or the sight holds all it can), for a few seconds at most.
bool AwaitsLock(Actor* target, int steadyFrames) {
  const Controls* controls = The::Controls.Get();
  const auto* sight =
      dynamic_cast<const TriangleLauncherCrosshair*>(controls ? controls->GetCrosshair() : nullptr);
  if (sight == nullptr || target == nullptr || steadyFrames > kLockPatienceFrames) return false;
  const std::vector<eng::Ref<ILockable>>& locked = sight->Lockables();
  if (locked.size() >= TriangleLauncherCrosshair::kMaxLocks) return false;
  const auto* lockable = dynamic_cast<const ILockable*>(target);
  return std::none_of(locked.begin(), locked.end(),
                      [lockable](const eng::Ref<ILockable>& l) { return l.Get() == lockable; });
}

// In a chest room before the lobby, what a person taps: the assembled gun's close, the way out
// once it can be worked, else a closed case where the room's camera shows it.
std::optional<eng::Vector2> ChestRoomTap() {
  const UIController* ui = The::UI.Get();
  if (ui == nullptr) return std::nullopt;
  const bool open = std::any_of(std::begin(kChestRooms), std::end(kChestRooms), [ui](UI id) {
    const UIPanel* panel = ui->GetPanel<UIPanel>(id);
    return panel != nullptr && panel->GetGameObject()->ActiveInHierarchy();
  });
  if (!open) return std::nullopt;
  if (std::optional<eng::Vector2> at = FirstWorkable({"Exit", "NoThanks", "Next"})) return at;
  const eng::Camera* camera = UIChestRoomBase::PerspectiveCamera();
  if (camera == nullptr) return std::nullopt;
  for (const UIChestRoomSuitcase* suitcase :
       eng::GameObject::FindObjectsOfType<UIChestRoomSuitcase>()) {
    if (!suitcase->CanBeOpened()) continue;
    const eng::Vector3 p = camera->WorldToScreenPoint(suitcase->GetTransform()->Position());
    return eng::Vector2(p.x, p.y);
  }
  return std::nullopt;
}

// Where a thumb takes hold of the open view, and the part of the screen it keeps to (the side
// strips turn the view by themselves).
eng::Vector2 ViewGrip() {
  return {eng::Screen::Width() * 0.45f, eng::Screen::Height() * 0.5f};
}

bool InViewStrip(const eng::Vector2& p) {
  const float w = static_cast<float>(eng::Screen::Width());
  const float h = static_cast<float>(eng::Screen::Height());
  return p.x > w * 0.25f && p.x < w * 0.75f && p.y > h * 0.2f && p.y < h * 0.8f;
}

// The chest of a person (a little above the feet without one): where the eyes look first.
eng::Vector3 ChestOf(const Actor& actor) {
  const Character* body = actor.GetCharacter();
  const eng::Transform* chest = body != nullptr ? body->GetBone(Character::Bones::Body) : nullptr;
  return chest != nullptr ? chest->Position()
                          : actor.GetTransform()->Position() + eng::Vector3{0, 1.2f, 0};
}

// Who or what an aim is on, for the log.
std::string Describe(const AutoPlayer::Aim& aim) {
  if (aim.actor == nullptr)
    return fmt::format("the scenery at ({:.1f}, {:.1f}, {:.1f})", aim.point.x, aim.point.y,
                       aim.point.z);
  const eng::Transform* spot = aim.actor->GetTransform()->Parent();
  const eng::Vector3 at = aim.actor->GetTransform()->Position();
  return fmt::format("{} at ({:.1f}, {:.1f}, {:.1f}), {}",
                     (spot != nullptr ? spot : aim.actor->GetTransform())->GetGameObject()->Name(),
                     at.x, at.y, at.z, aim.part);
}

// The first thing a look from the live camera's eye toward `point` meets, up to a little past it.
std::optional<eng::RaycastHit> FirstSeen(const eng::Vector3& point, float& distance) {
  const eng::Camera* camera = eng::Camera::Main();
  if (camera == nullptr) return std::nullopt;
  const eng::Vector3 eye = camera->GetTransform()->Position();
  const eng::Vector3 to = point - eye;
  distance = to.Magnitude();
  if (distance <= 0) return std::nullopt;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(eye, to / distance, hit, distance + 0.5f, SightLayers(),
                             eng::QueryTriggerInteraction::Ignore))
    return std::nullopt;
  return hit;
}

// A shot flies on through the people it meets until something else stops it: a passer-by before
// the target, behind it on that way, or this near the line keeps the finger on the screen.
constexpr float kShotReach = 200;
constexpr float kPasserByMargin = 0.2f;

// The targets still alive, where they are and what hides each from the eye, for the line that
// says a level has not ended.
std::string TargetsLeft() {
  std::string left;
  const ObjectivesTracker* tracker = The::Tracker.Get();
  if (tracker == nullptr) return left;
  for (const ObjectivesTracker::Target& target : tracker->Enemies()) {
    Enemy* enemy = target.first.Get();
    if (enemy == nullptr || !enemy->IsAlive()) continue;
    const AutoPlayer::Aim aim = AutoPlayer::AimAt(*enemy);
    std::string seen = "in sight";
    float distance = 0;
    if (!aim.inSight) {
      const std::optional<eng::RaycastHit> hit = FirstSeen(aim.point, distance);
      seen = hit && hit->collider != nullptr
                 ? fmt::format("hidden by {} {:.1f} m from the eye",
                               hit->collider->GetGameObject()->Name(), hit->distance)
                 : "hidden";
    }
    left += fmt::format("{} {} ({})", left.empty() ? ": left" : ";", Describe(aim), seen);
  }
  return left;
}

}  // namespace

std::string AutoPlayer::LevelEnd::Line() const {
  return fmt::format(
      "level {} {} world {} {} {} kills {} headshots {} shots {} game {:.2f} s frames {}{}", level,
      name, world, mode, ResultName(result), kills, headshots, shots, gameSeconds, frames,
      restarted ? " (the result screens led nowhere: started over by the game's restart)" : "");
}

AutoPlayer::AutoPlayer() : _chooser(&AutoPlayer::NearestVisibleTarget) {
  _shot = Controls::onShoot.Subscribe([this](eng::Vector3) { ++_shots; });
}

AutoPlayer::~AutoPlayer() {
  Lift();
}

void AutoPlayer::Press(const eng::Vector2& at) {
  _finger = at;
  _fingerDown = true;
  eng::Touch::SetFinger(kThumb, at);
}

void AutoPlayer::Lift() {
  if (_fingerDown) eng::Touch::LiftFinger(kThumb);
  _fingerDown = false;
  _moved = false;
  _steady = 0;
}

void AutoPlayer::Update() {
  Gameplay* gameplay = The::Gameplay.Get();
  if (gameplay != _gameplay.Get()) {
    // A new scene: whatever the fingers did belongs to the old one.
    Lift();
    _gameplay = gameplay;
    _phase = Phase::Waiting;
    _target = nullptr;
    _restartAsked = false;
    _reported = false;
  }
  if (gameplay == nullptr) return;
  if (const World* world = gameplay->GetWorld(); world != nullptr && world->HasFailed()) {
    _stuck = "the level failed to load";
    return;
  }
  switch (_phase) {
    case Phase::Waiting:
      if (gameplay->IsGameReady() && The::Controls.Get() != nullptr) _phase = Phase::Lobby;
      break;
    case Phase::Lobby:
      if (gameplay->IsGameRunning()) {
        Lift();
        Begin(*gameplay);
      } else if (_fingerDown) {
        Lift();
      } else if (eng::Time::FrameCount() % kTapEvery == 0) {
        // Taps on the lobby's start target until the level starts (while the lobby is still
        // coming up a tap does nothing, as on a phone); a chest room on the way is gone through,
        // a popup in front of it closed.
        std::optional<eng::Vector2> at = ChestRoomTap();
        if (!at) at = LobbyPopupClose();
        Press(at ? *at : StartTarget());
      }
      break;
    case Phase::Playing:
      if (gameplay->Status() != ObjectivesStatus::None) {
        EndSequence(*gameplay);
      } else if (eng::Time::TimeSinceStart() - _startTime > kLongestLevel) {
        _stuck = fmt::format("level {} ({}) has not ended in {:.0f} s of game time{}", _levelNumber,
                             _ended.name, kLongestLevel, TargetsLeft());
      } else {
        Play();
      }
      break;
    case Phase::Ended:
      EndSequence(*gameplay);
      break;
  }
}

void AutoPlayer::Begin(Gameplay& gameplay) {
  _phase = Phase::Playing;
  _shots = 0;
  _aimFrames = 0;
  _levelNumber = Var::save ? Var::save->level : 0;
  _world = Var::save ? Var::save->world.current_world : 0;
  _startTime = eng::Time::TimeSinceStart();
  _startFrame = eng::Time::FrameCount();
  const World* world = gameplay.GetWorld();
  eng::Log::Info("autoplay: level {} started by a tap on the start target at ({:.0f}, {:.0f})",
                 _levelNumber, _finger.x, _finger.y);
  _ended = LevelEnd{};
  _ended.level = _levelNumber;
  _ended.world = _world;
  if (world != nullptr) {
    _ended.name = world->Info().currentLevel;
    _ended.mode = ModeName(world->Info().mode);
  }
}

void AutoPlayer::EndSequence(Gameplay& gameplay) {
  if (_phase == Phase::Playing) {
    Lift();
    _phase = Phase::Ended;
    _ended.result = gameplay.Status();
    if (const ObjectivesTracker* tracker = The::Tracker.Get()) {
      _ended.kills = tracker->GetTotalKills();
      _ended.headshots = tracker->GetKillsByCause(Actor::DeathCause::Headshot);
    }
    _ended.shots = _shots;
    _ended.gameSeconds = eng::Time::TimeSinceStart() - _startTime;
    _ended.frames = eng::Time::FrameCount() - _startFrame;
    _endUnscaled = eng::Time::UnscaledTimeSinceStart();
    if (!_restarts) Report();
    return;
  }
  if (!_restarts || _restartAsked) return;
  const double waited = eng::Time::UnscaledTimeSinceStart() - _endUnscaled;
  if (waited < kEndSequence) return;
  if (_fingerDown) {
    Lift();
    return;
  }
  if (waited < kEndSequence + kResultScreens) {
    if (eng::Time::FrameCount() % kTapEvery != 0) return;
    if (const std::optional<eng::Vector2> at = WayOn()) {
      if (!_reported) Report();
      Press(*at);
    }
    return;
  }
  eng::Log::Warning("autoplay: the result screens led nowhere in {:.0f} s; the level starts over",
                    kResultScreens);
  _restartAsked = true;
  if (!_reported) {
    _ended.restarted = true;
    Report();
  }
  Gameplay::RestartWithFade();
}

void AutoPlayer::Report() {
  _reported = true;
  ++_levelsEnded;
  if (_onEnded) _onEnded(_ended);
}

void AutoPlayer::Play() {
  Controls* controls = The::Controls.Get();
  if (controls == nullptr) return;
  if (_cancelDown) {
    eng::Touch::LiftFinger(kCancelFinger);
    _cancelDown = false;
  }
  std::optional<Aim> aim = _chooser(*this);
  Actor* actor = aim ? aim->actor : nullptr;
  if (actor != _target.Get()) {
    _target = actor;
    _aimFrames = 0;
    _blockedLooks = 0;
    _part = -1;
  }
  if (actor != nullptr && _part >= 0) {
    // The part taken to miss a passer-by is kept while the eye sees it.
    std::optional<Aim> part = PartOf(*actor, _part);
    if (part && part->inSight) {
      aim = part;
    } else {
      _part = -1;
    }
  }
  if (!aim) {
    Lift();
    return;
  }
  ++_aimFrames;
  const Focus focus = controls->GetFocus();
  // The gun is between shots or reloading: the thumb waits off the screen.
  if (focus == Focus::Hold || !controls->CanShoot()) {
    Lift();
    return;
  }
  const float angle = AngleTo(aim->point);
  const bool scoped = _fingerDown && (focus == Focus::Focused || focus == Focus::Return);
  if (!scoped) {
    if (focus == Focus::Return && !_fingerDown && angle > kRoughDegrees) {
      // Touching now would take the scope up again: let it come down first.
      return;
    }
    if (angle > kRoughDegrees) {
      if (!_fingerDown || !InViewStrip(_finger)) {
        // Take hold of the view again where there is room to drag.
        if (_fingerDown) {
          Lift();
        } else {
          Press(ViewGrip());
        }
        return;
      }
      DragToward(aim->point, 0, kViewStep);
      return;
    }
    if (_fingerDown) {
      Lift();
      return;
    }
    _moved = false;
    // Near enough: the scope goes up under the thumb (in the grace after a shot any touch keeps
    // it up), also on one the open view cannot see: the scope's eye stands further forward, and
    // may see past the edge of a roof that hides him.
    Press(focus == Focus::Return ? _finger : StartTarget());
    return;
  }
  const float radius = PixelsOf(aim->point, aim->radius);
  if (DragToward(aim->point, std::max(1.5f, radius), kScopeStep)) {
    ++_steady;
  } else {
    _steady = 0;
  }
  const ShootControls* trigger = controls->Shooting();
  // A gun that fires while held fires as soon as the crosshair lies on the target (and the
  // thumb lets go of one that hides).
  if (trigger == nullptr || dynamic_cast<const ShootOnHold*>(trigger) != nullptr) {
    if (!aim->inSight || PasserByInLine(*aim)) {
      // It lets go before the crosshair crosses over to a part of him clear of the passer-by.
      if (aim->inSight && actor != nullptr) {
        if (const std::optional<int> part = PartClearOfPassersBy(*actor, _part)) _part = *part;
      }
      Lift();
    }
    return;
  }
  if (!aim->inSight || _steady < kSteadyFrames || trigger->DelayProgress() < trigger->Delay() ||
      AwaitsLock(aim->actor, _steady))
    return;
  // Ready to let go: a look along the line of fire first.
  if (PasserByInLine(*aim)) {
    if (const std::optional<int> part =
            actor != nullptr ? PartClearOfPassersBy(*actor, _part) : std::nullopt) {
      // Another part of him shows with a line of fire clear of the passer-by: the crosshair
      // moves onto it.
      _part = *part;
      _steady = 0;
      return;
    }
    // A passer-by in the line of fire: the scope comes down without a shot, and the view waits
    // for him to pass before it goes up again, or turns to another target if he stays.
    if (++_blockedLooks >= kBlockedLooks) {
      _blocked = aim->actor;
      _blockedUntil = eng::Time::FrameCount() + kBlockedFrames;
      _blockedLooks = 0;
    }
    if (const std::optional<eng::Vector2> cancel = FirstWorkable({"Cancel"})) {
      eng::Touch::SetFinger(kCancelFinger, *cancel);
      _cancelDown = true;
    }
    _steady = 0;
    return;
  }
  eng::Log::Info("autoplay: lets go to fire at {}, {:.2f} degrees off the crosshair",
                 Describe(*aim), AngleTo(aim->point));
  Lift();
  _aimFrames = 0;
}

bool AutoPlayer::DragToward(const eng::Vector3& point, float tolerancePixels, float maxStep) {
  eng::Vector2 crosshair;
  eng::Vector2 at;
  if (!ScreenPoints(point, crosshair, at)) {
    // Behind the eye: turn the long way round, sideways.
    _moved = false;
    Press(_finger + eng::Vector2{maxStep, 0});
    return false;
  }
  const eng::Vector2 error = at - crosshair;
  // The feel of the view: how far the target's place moved for the thumb's last move.
  const auto learn = [](float& response, float moved, float before, float now) {
    if (std::abs(moved) < 2) return;
    const float seen = (before - now) / moved;
    if (seen > kLeastResponse && seen < kMostResponse) response = (response + seen) * 0.5f;
  };
  if (_moved) {
    learn(_response.x, _lastMove.x, _lastError.x, error.x);
    learn(_response.y, _lastMove.y, _lastError.y, error.y);
  }
  _lastError = error;
  // The view follows the thumb: dragging toward the target's place brings it to the crosshair,
  // and keeps it there while the target walks.
  const auto step = [maxStep](float e, float response) {
    return std::clamp(e * kDragGain / response, -maxStep, maxStep);
  };
  _lastMove = {step(error.x, _response.x), step(error.y, _response.y)};
  _moved = true;
  Press(_finger + _lastMove);
  return std::abs(error.x) <= tolerancePixels && std::abs(error.y) <= tolerancePixels;
}

bool AutoPlayer::ScreenPoints(const eng::Vector3& point, eng::Vector2& crosshair,
                              eng::Vector2& at) {
  const eng::Camera* camera = eng::Camera::Main();
  const Controls* controls = The::Controls.Get();
  const UICrosshair* live = controls != nullptr ? controls->GetCrosshair() : nullptr;
  if (camera == nullptr || live == nullptr) return false;
  const eng::Vector3 screen = camera->WorldToScreenPoint(point);
  if (screen.z <= 0) return false;
  crosshair = live->GetScreenPos();
  at = {screen.x, screen.y};
  return true;
}

float AutoPlayer::AngleTo(const eng::Vector3& point) {
  const eng::Camera* camera = eng::Camera::Main();
  const Controls* controls = The::Controls.Get();
  const UICrosshair* live = controls != nullptr ? controls->GetCrosshair() : nullptr;
  if (camera == nullptr || live == nullptr) return 180;
  const eng::Ray ray = camera->ScreenPointToRay(live->GetScreenPos());
  const eng::Vector3 to = (point - ray.origin).Normalized();
  const float cosine = std::clamp(eng::Vector3::Dot(ray.direction, to), -1.0f, 1.0f);
  return std::acos(cosine) * eng::Mathf::kRad2Deg;
}

float AutoPlayer::PixelsOf(const eng::Vector3& point, float size) {
  const eng::Camera* camera = eng::Camera::Main();
  if (camera == nullptr) return 0;
  const eng::Vector3 a = camera->WorldToScreenPoint(point);
  const eng::Vector3 b = camera->WorldToScreenPoint(point + camera->GetTransform()->Right() * size);
  return a.z > 0 ? std::abs(b.x - a.x) : 0;
}

AutoPlayer::Aim AutoPlayer::AimAt(Actor& actor) {
  const Character* body = actor.GetCharacter();
  const eng::Transform* head = body != nullptr ? body->GetBone(Character::Bones::Head) : nullptr;
  Aim aim{ChestOf(actor), kBodyRadius, &actor};
  if (head != nullptr && PixelsOf(head->Position(), kHeadRadius * 2) >= kHeadPixels) {
    Aim atHead{head->Position(), kHeadRadius, &actor};
    atHead.part = "head";
    atHead.inSight = InSight(atHead);
    if (atHead.inSight) return atHead;
    // A head under a roof's edge leaves the chest below it to shoot at.
    aim.inSight = InSight(aim);
    if (aim.inSight) return aim;
    return LimbInSight(actor).value_or(atHead);
  }
  aim.inSight = InSight(aim);
  if (aim.inSight) return aim;
  return LimbInSight(actor).value_or(aim);
}

std::optional<AutoPlayer::Aim> AutoPlayer::LimbInSight(Actor& actor) {
  // One who shoots from behind a pillar shows an arm or a leg past it, and may never step out:
  // what shows of him is shot at. One who has not seen the player yet is waited for.
  ::Character* body = actor.GetCharacter();
  if (body == nullptr || actor.Mental() != Actor::MentalState::Alerted) return std::nullopt;
  for (const eng::Ref<eng::Rigidbody>& limb : body->GetRigidBodies()) {
    if (!limb) continue;
    Aim aim{limb->WorldCenterOfMass(), kLimbRadius, &actor};
    aim.part = "limb";
    aim.inSight = InSight(aim);
    if (aim.inSight) return aim;
  }
  return std::nullopt;
}

std::optional<AutoPlayer::Aim> AutoPlayer::PartOf(Actor& actor, int part) {
  ::Character* body = actor.GetCharacter();
  Aim aim{ChestOf(actor), kBodyRadius, &actor};
  if (part < 0 || (part != 1 && body == nullptr)) return std::nullopt;
  if (part == 0) {
    const eng::Transform* head = body->GetBone(Character::Bones::Head);
    if (head == nullptr) return std::nullopt;
    aim = {head->Position(), kHeadRadius, &actor};
    aim.part = "head";
  } else if (part > 1) {
    const std::vector<eng::Ref<eng::Rigidbody>>& limbs = body->GetRigidBodies();
    const size_t limb = static_cast<size_t>(part - 2);
    if (limb >= limbs.size() || !limbs[limb]) return std::nullopt;
    aim = {limbs[limb]->WorldCenterOfMass(), kLimbRadius, &actor};
    aim.part = "limb";
  }
  aim.inSight = InSight(aim);
  return aim;
}

std::optional<int> AutoPlayer::PartClearOfPassersBy(Actor& actor, int skip) {
  // A limb only of one who is alerted, as past cover: a calm one walks on and is waited for.
  ::Character* body = actor.GetCharacter();
  const bool limbs = body != nullptr && actor.Mental() == Actor::MentalState::Alerted;
  const int parts = 2 + (limbs ? static_cast<int>(body->GetRigidBodies().size()) : 0);
  for (int part = 0; part < parts; ++part) {
    if (part == skip) continue;
    const std::optional<Aim> aim = PartOf(actor, part);
    if (aim && aim->inSight && !PasserByInLine(*aim)) return part;
  }
  return std::nullopt;
}

bool AutoPlayer::PasserByInLine(const Aim& aim) {
  const eng::Camera* camera = eng::Camera::Main();
  if (camera == nullptr) return false;
  const eng::Vector3 eye = camera->GetTransform()->Position();
  const eng::Vector3 to = aim.point - eye;
  const float distance = to.Magnitude();
  if (distance <= 0) return false;
  const eng::Vector3 direction = to / distance;
  const auto personOf = [](const eng::RaycastHit& hit) {
    return hit.collider != nullptr ? hit.collider->GetGameObject()->GetComponentInParent<Actor>()
                                   : nullptr;
  };
  float reach = kShotReach;
  for (const eng::RaycastHit& hit : eng::Physics::RaycastAll(
           eye, direction, kShotReach, SightLayers(), eng::QueryTriggerInteraction::Ignore)) {
    if (personOf(hit) == nullptr) {
      reach = hit.distance;
      break;
    }
  }
  for (const eng::RaycastHit& hit :
       eng::Physics::CapsuleCastAll(eye, eye, kPasserByMargin, direction, reach, SightLayers(),
                                    eng::QueryTriggerInteraction::Ignore)) {
    const Actor* person = personOf(hit);
    if (person != nullptr && person != aim.actor && person->IsAlive() && !person->IsEnemy())
      return true;
  }
  return false;
}

bool AutoPlayer::InSight(const Aim& aim) {
  float distance = 0;
  const std::optional<eng::RaycastHit> hit = FirstSeen(aim.point, distance);
  if (distance <= 0) return false;
  if (!hit) return aim.actor == nullptr;
  if (aim.actor == nullptr) return hit->distance >= distance - 0.3f;
  const Actor* seen = hit->collider != nullptr
                          ? hit->collider->GetGameObject()->GetComponentInParent<Actor>()
                          : nullptr;
  return seen == aim.actor;
}

std::optional<AutoPlayer::Aim> AutoPlayer::NearestVisibleTarget(const AutoPlayer& player) {
  const ObjectivesTracker* tracker = The::Tracker.Get();
  if (tracker == nullptr) return std::nullopt;
  // Stay on the one being aimed at while it lives, shows and the view can reach it; while it
  // hides, keep turning toward it between looks round.
  Actor* current = player._target.Get();
  const bool givenUp = player._aimFrames >= kGiveUpFrames;
  Actor* blocked = eng::Time::FrameCount() < player._blockedUntil ? player._blocked.Get() : nullptr;
  std::optional<Aim> currentAim;
  if (current != nullptr && current->IsAlive() && !givenUp && current != blocked) {
    currentAim = AimAt(*current);
    if (currentAim->inSight || player._aimFrames % kLookRoundFrames != 0) return currentAim;
  }
  // Nearest to the crosshair first: the first in sight is the one (one running for an exit
  // before the rest: it is about to be lost). With none in sight, the nearest hidden, to look for.
  struct Candidate {
    Enemy* enemy;
    float angle;
  };
  std::vector<Candidate> candidates;
  for (const ObjectivesTracker::Target& target : tracker->Enemies()) {
    Enemy* enemy = target.first.Get();
    if (enemy == nullptr || !enemy->IsAlive() || (enemy == current && givenUp) || enemy == blocked)
      continue;
    candidates.push_back({enemy, AngleTo(ChestOf(*enemy))});
  }
  // The only one left waits for the passer-by to move on.
  if (candidates.empty() && blocked != nullptr && blocked->IsAlive()) return AimAt(*blocked);
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) {
                     if (a.enemy->Running() != b.enemy->Running()) return a.enemy->Running();
                     return a.angle < b.angle;
                   });
  std::optional<Aim> hidden;
  float hiddenAngle = std::numeric_limits<float>::max();
  for (const Candidate& candidate : candidates) {
    const Aim aim =
        candidate.enemy == current && currentAim ? *currentAim : AimAt(*candidate.enemy);
    if (aim.inSight) return aim;
    if (const float angle = AngleTo(aim.point); angle < hiddenAngle) {
      hiddenAngle = angle;
      hidden = aim;
    }
  }
  return hidden;
}
