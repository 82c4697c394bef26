#pragma once

#include <cstdint>
#include <functional>

#include "tween/Easing.h"

namespace eng {

class Object;

// What a tween does at the end of each loop but the last. Content stores these as integers.
enum class LoopType : uint8_t {
  // Jumps back to the start value and plays again.
  Restart,
  // Plays backwards, then forwards again (each way is one loop).
  Yoyo,
  // Plays again from where it ended, so each loop adds the change once more.
  Incremental,
};

// A handle to a tween, a sequence or a delayed call made by Tweens. It never owns: the tween
// lives until it completes (with auto-kill) or is killed, after which every query reads
// inactive and every setter does nothing. A default-constructed handle is never active.
//
// Setters return the handle so they chain. Delay, relative, loops and the start value matter
// only until the tween starts; set them in the frame the tween is made. A tween added to a
// sequence follows the sequence's clock: its own unscaled setting and time scale are ignored,
// Pause, Play, Restart and Complete do nothing on it, and killing by target or id passes it by
// (it goes with its sequence).
class Tween {
 public:
  Tween() = default;

  // Exists and has not been killed (a completed tween without auto-kill stays active).
  bool IsActive() const;
  // Active, not paused, not completed (a tween waiting out its delay is playing).
  bool IsPlaying() const;
  bool IsComplete() const;

  Tween& SetDelay(float seconds);
  // Ease::Default, and a number naming no ease, stand for kDefaultEase. The overshoot is used by
  // the back eases.
  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  // loops: the number of plays, or -1 for endless; values below -1 count as -1, 0 as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The end value is an offset from the start value read when the tween starts.
  Tween& SetRelative(bool relative = true);
  // Advances by unscaled frame time, ignoring Time::timeScale.
  Tween& SetUnscaled(bool unscaled = true);
  // With auto-kill (the default) the tween is killed right after it completes; without, it
  // stays, completed, until killed or restarted.
  Tween& SetAutoKill(bool autoKill);
  // Once the target is destroyed the tween dies without calling anything; Tweens::KillTarget
  // finds it by this target. Null clears it.
  Tween& SetTarget(const Object* target);
  Tween& SetId(int id);
  // Multiplies the time this tween advances by; negative values count as 0.
  Tween& SetTimeScale(float scale);
  float TimeScale() const;

  // Callbacks run on the main thread inside Tweens::Advance. A callback may kill any tween
  // (this one too) and make new ones; a tween made there first advances on the next frame.
  // After its delay, once the start value is read.
  Tween& OnStart(std::function<void()> call);
  // After each new value is written.
  Tween& OnUpdate(std::function<void()> call);
  // Path tweens: each time the path reaches a point; the start counts as 0, the k-th waypoint
  // as k. Indices come in order, before OnUpdate of the same step.
  Tween& OnWaypoint(std::function<void(int index)> call);
  // Once the last loop has ended (after the final OnUpdate).
  Tween& OnComplete(std::function<void()> call);
  // When the tween is killed, also by auto-kill after completing; not when its target died.
  Tween& OnKill(std::function<void()> call);

  void Pause();
  void Play();
  // Back to the start value and the start of the delay; the start value is not read again.
  void Restart();
  // Jumps to the end value (an endless tween to the end of its current loop) and completes.
  void Complete();
  // With complete, first Complete() (its callbacks run); then the tween dies and OnKill runs.
  void Kill(bool complete = false);

  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  friend class Tweens;
  friend class TweenPool;
  friend class TweenRuntime;
  Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}

 private:
  uint32_t slot_ = 0;
  // 0 never names a live tween.
  uint32_t generation_ = 0;
};

}  // namespace eng
