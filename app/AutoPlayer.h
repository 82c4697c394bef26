#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Connection.h"
#include "engine/Ref.h"
#include "math/Vector2.h"
#include "math/Vector3.h"
#include "world/ObjectivesStatus.h"

class Actor;
class Gameplay;

// A headless player: before each frame it looks at the screen and puts its fingers on it, as a
// person holding the phone would. It taps the lobby's start target to start a level, drags the view
// onto the nearest target it can see (targets' world positions projected through the live camera, a
// ray from the eye deciding whether one is in sight), raises the scope on the start target, lays
// the crosshair on the target, holds still and lets go to fire (or keeps holding where the gun
// fires on hold; a lock-on sight is first let lock the target). It acts through the touch layer
// only: what it reads of the game (the targets, the crosshair, the focus, the result) is what the
// screen shows a player.
//
// When a level ends it reports the level and, once the end sequence has played, taps through the
// result screens by their buttons (a popup's decline, the next level, the restart); where they lead
// nowhere it starts the level over through the game's own restart. A lost level is played again, a
// won one has already moved the save on to the next.
//
// Deterministic: it draws no random numbers, so the same seed and save give the same run.
class AutoPlayer {
 public:
  // What to lay the crosshair on: a point in the world, the metres around it that count as on it,
  // and the person it belongs to (none for a point of the scenery, which is then in sight when
  // nothing stands before it).
  struct Aim {
    eng::Vector3 point;
    float radius = 0.1f;
    Actor* actor = nullptr;
    // Out of sight, the view turns toward it but no shot leaves.
    bool inSight = true;
    // The part of the person it is on, for the log.
    const char* part = "chest";
  };
  // Chooses the aim of this frame; none leaves the fingers off the screen.
  using Chooser = std::function<std::optional<Aim>(const AutoPlayer&)>;

  // One ended level, as the command prints it.
  struct LevelEnd {
    int level = 0;
    std::string name;
    int world = 0;
    std::string mode;
    ObjectivesStatus result = ObjectivesStatus::None;
    int kills = 0;
    int headshots = 0;
    int shots = 0;
    // Game time and frames from the level's first touch to its result.
    double gameSeconds = 0;
    int64_t frames = 0;
    // Started over by the game's restart after the end sequence.
    bool restarted = false;

    std::string Line() const;
  };
  using EndListener = std::function<void(const LevelEnd&)>;

  AutoPlayer();
  ~AutoPlayer();
  AutoPlayer(const AutoPlayer&) = delete;
  AutoPlayer& operator=(const AutoPlayer&) = delete;

  // Replaces the choice of targets (tests aim at a pedestrian or at the scenery with the same
  // hands).
  void SetChooser(Chooser chooser) { _chooser = std::move(chooser); }
  // Called once for each level that ends.
  void OnLevelEnded(EndListener listener) { _onEnded = std::move(listener); }
  // Whether the player starts a level over by itself once its end sequence has played.
  void SetRestarts(bool restarts) { _restarts = restarts; }

  // Looks and moves the fingers for the coming frame; call before every engine step.
  void Update();

  int LevelsEnded() const { return _levelsEnded; }
  // Why the game cannot go on (its level failed to load, or a level has not ended in ten minutes
  // of game time: a fault of the level or the game); empty while it can.
  const std::string& Stuck() const { return _stuck; }
  int ShotsThisLevel() const { return _shots; }

  // The default choice: of the living targets the player can see, the one the view turns to
  // soonest (the smallest angle from the crosshair), preferring one that runs; with none in
  // sight, the nearest one hidden, to look for. It stays on its choice while that shows, and
  // while it hides looks round only every few tenths of a second, as a person's eyes do. One a
  // passer-by keeps covering is left for a while for the others, while there are others.
  static std::optional<Aim> NearestVisibleTarget(const AutoPlayer& player);
  // Where to aim on a person: the head when it shows large enough in the scope, else the chest;
  // the chest too when the eye sees it but not the head, and a limb that shows when neither does
  // of one who is alerted. Whether the eye sees it there.
  static Aim AimAt(Actor& actor);
  // The first of an alerted person's limbs the eye sees, if any.
  static std::optional<Aim> LimbInSight(Actor& actor);
  // The parts of a person to aim at, by number: the head, the chest, then each limb; none past
  // the last. Whether the eye sees it there.
  static std::optional<Aim> PartOf(Actor& actor, int part);
  // The number of the first part of `actor` other than `skip` that the eye sees and whose line of
  // fire meets no passer-by (the limbs only of one who is alerted), if any.
  static std::optional<int> PartClearOfPassersBy(Actor& actor, int skip);
  // Whether a shot at `aim` would go on into a passer-by, before the target or behind it.
  static bool PasserByInLine(const Aim& aim);
  // Whether a ray from the live camera's eye reaches `aim` without meeting anything else first.
  static bool InSight(const Aim& aim);
  // Where the crosshair of the live view lies on the screen, and where `point` lies; false when
  // there is no live crosshair or the point is behind the eye.
  static bool ScreenPoints(const eng::Vector3& point, eng::Vector2& crosshair, eng::Vector2& at);
  // Degrees between the crosshair's line of sight and the line to `point`.
  static float AngleTo(const eng::Vector3& point);

 private:
  enum class Phase { Waiting, Lobby, Playing, Ended };

  void Begin(Gameplay& gameplay);
  void Play();
  void EndSequence(Gameplay& gameplay);
  // Counts the ended level and hands its line on.
  void Report();
  // The finger at `at` for the next frame; `id` 0 is the thumb that aims.
  void Press(const eng::Vector2& at);
  void Lift();
  // A drag of the finger toward the target's place on the screen; false when it is not on it.
  bool DragToward(const eng::Vector3& point, float tolerancePixels, float maxStep);
  // Pixels the screen gives to `size` metres at `point` through the live camera.
  static float PixelsOf(const eng::Vector3& point, float size);

  Chooser _chooser;
  EndListener _onEnded;
  bool _restarts = true;
  Phase _phase = Phase::Waiting;
  eng::Ref<Gameplay> _gameplay;
  eng::Ref<Actor> _target;
  bool _fingerDown = false;
  eng::Vector2 _finger;
  // A second finger on the scope's cancel button, lifted the frame after.
  bool _cancelDown = false;
  // What the thumb has felt of the view (screen pixels per pixel of drag, per axis; a first guess
  // on the quick side), and its last move with the target's place on the screen before it.
  eng::Vector2 _response{8, 8};
  bool _moved = false;
  eng::Vector2 _lastMove;
  eng::Vector2 _lastError;
  // Frames the crosshair has rested on the aim while the scope is up.
  int _steady = 0;
  // Frames spent on the current aim without a shot: a target the view cannot reach is given up.
  int _aimFrames = 0;
  // Looks along the line of fire with the gun ready that found a passer-by before or behind the
  // current target; one that stays covered is left (`_blocked`) until `_blockedUntil` while
  // others can be shot.
  int _blockedLooks = 0;
  eng::Ref<Actor> _blocked;
  int64_t _blockedUntil = 0;
  // The part of the current target aimed at instead of the chosen one, whose line of fire a
  // passer-by covered; -1 for the chosen one.
  int _part = -1;
  int _levelsEnded = 0;
  int _shots = 0;
  int _levelNumber = 0;
  int _world = 0;
  double _startTime = 0;
  int64_t _startFrame = 0;
  double _endUnscaled = 0;
  bool _restartAsked = false;
  // The ended level's line went out.
  bool _reported = false;
  LevelEnd _ended;
  std::string _stuck;
  eng::ScopedConnection _shot;
};
