#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Transform.h"

// The railgun crosshair's sound-wave bars: two rows (the children of its first and of its second
// child) whose bars, in pairs, jump to random heights while the snap holds and drop flat when it
// lets go.
class SoundWaves : public eng::Behaviour {
  ENG_OBJECT(SoundWaves, eng::Behaviour)

 public:
  static constexpr float kCancelTime = 0.2f;

  // Starts the bars, with the snap sound; nothing while they play.
  void Resume();
  // Drops the bars, with the unsnap sound; nothing while they are still.
  void Cancel();
  bool Playing() const { return playing; }
  const std::vector<eng::Ref<eng::Transform>>& Left() const { return left; }
  const std::vector<eng::Ref<eng::Transform>>& Right() const { return right; }

 protected:
  // Collects the bars (and drops them if they were playing).
  void OnEnable() override;

 private:
  // Pair `i` (bars i and i + 1 of both rows) jumps, and jumps again when it lands; a pause stops
  // it until the next Resume.
  void AnimatePair(size_t i);
  // Pairs exist while both rows have bars i and i + 1.
  size_t PairLimit() const;

  std::vector<eng::Ref<eng::Transform>> left;
  std::vector<eng::Ref<eng::Transform>> right;
  bool playing = false;
};
