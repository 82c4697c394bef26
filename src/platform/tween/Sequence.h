#pragma once

#include <functional>

#include "tween/Tween.h"

namespace eng {

// A tween made of tweens placed on one timeline (Tweens::NewSequence). The sequence's clock
// drives every tween in it: each one starts (and reads its start value) when the timeline
// reaches it, and a tween's own delay and loops count as part of its length there (endless
// loops count once). The sequence's own ease warps the whole timeline; it is Linear unless set.
// Restart loops of the sequence rewind its tweens to their start values and run the callbacks
// again; Incremental loops count as Restart.
//
// Build it in the frame it is made, before it starts; later additions are refused (logged).
// A tween can join one sequence, only before it starts; anything else is refused (logged).
class Sequence : public Tween {
 public:
  Sequence() = default;

  // At the current end of the timeline.
  Sequence& Append(Tween tween);
  // At the same time as the tween added last (by Append, Join or Insert).
  Sequence& Join(Tween tween);
  // At `seconds` from the start of the timeline; the timeline grows to hold it.
  Sequence& Insert(float seconds, Tween tween);
  // Empty time at the end.
  Sequence& AppendInterval(float seconds);
  // Empty time at the start: everything already in moves later.
  Sequence& PrependInterval(float seconds);
  // Runs `call` when the timeline reaches its current end, or `seconds`.
  Sequence& AppendCallback(std::function<void()> call);
  Sequence& InsertCallback(float seconds, std::function<void()> call);

  // Length of one loop of the timeline in seconds.
  float Duration() const;

 private:
  friend class Tweens;
  explicit Sequence(const Tween& tween) : Tween(tween) {}
};

}  // namespace eng
