/*
 * Animates the bars as self-renewing pairs. OnEnable collects both rows, Resume starts the pairs,
 * and each AnimatePair call schedules the next through the completion of its first bar, until
 * Cancel kills the tweens and flattens the bars. `playing` makes repeated Resume and Cancel calls
 * harmless, so they can be made every frame.
 */
#include "player/crosshairs/SoundWaves.h"

#include <algorithm>

#include "core/audio/Sounds.h"
#include "core/util/MiscExtensions.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "tween/TransformTweens.h"
#include "tween/Tweens.h"

ENG_REGISTER(SoundWaves)

namespace {

void CollectChildren(const eng::Transform* row, std::vector<eng::Ref<eng::Transform>>& into) {
  // Cleared first, so enabling again does not list bars twice.
  into.clear();
  if (row == nullptr) return;
  for (int k = 0; k < row->ChildCount(); ++k)
    into.emplace_back(row->GetChild(k));
}

}  // namespace

void SoundWaves::OnEnable() {
  const eng::Transform* self = GetTransform();
  CollectChildren(self->ChildCount() > 0 ? self->GetChild(0) : nullptr, left);
  CollectChildren(self->ChildCount() > 1 ? self->GetChild(1) : nullptr, right);
  // Comes after the collecting, so that the bars just listed are the ones dropped.
  Cancel();
}

size_t SoundWaves::PairLimit() const {
  return std::min(left.size(), right.size());
}

void SoundWaves::Resume() {
  if (playing) return;
  Sounds::Play(&Sounds::railGunSnap);
  playing = true;
  // Written as i + 1 < limit because the limit is unsigned and may be 0. Rows of 5 and 4 bars give
  // a limit of 4, so pairs start at 0 and 2 and the fifth bar stays still.
  for (size_t i = 0; i + 1 < PairLimit(); i += 2)
    AnimatePair(i);
}

void SoundWaves::Cancel() {
  if (!playing) return;
  Sounds::Play(&Sounds::railGunUnsnap);
  for (const std::vector<eng::Ref<eng::Transform>>* row : {&left, &right}) {
    for (const eng::Ref<eng::Transform>& bar : *row) {
      if (eng::Transform* t = bar.Get()) {
        // AnimatePair does not look at `playing`; killing the jumps is what ends the loop.
        eng::Tweens::KillTarget(t);
        eng::TransformTweens::ScaleY(*t, 0, kCancelTime);
      }
    }
  }
  playing = false;
}

void SoundWaves::AnimatePair(size_t i) {
  // The index is checked again because a completion may arrive after OnEnable has collected
  // shorter rows.
  if (MiscExtensions::Approx(eng::Time::timeScale, 0) || i + 1 >= PairLimit()) return;
  eng::Transform* bars[] = {left[i].Get(), left[i + 1].Get(), right[i].Get(), right[i + 1].Get()};
  if (std::any_of(std::begin(bars), std::end(bars), [](eng::Transform* t) { return t == nullptr; }))
    return;
  for (eng::Transform* bar : bars)
    eng::Tweens::KillTarget(bar);
  // Later pairs reach higher: for i = 8 the share is 0.2, giving heights from 0.21 to 1.2. All
  // four bars share one height and time, which keeps the rows mirrored.
  const float height = eng::Random::Range(0.01f, 1.0f) + static_cast<float>(i) / 40;
  const float time = eng::Random::Range(0.1f, 0.4f);
  for (eng::Transform* bar : bars) {
    eng::Tween jump = eng::TransformTweens::ScaleY(*bar, height, time);
    // One bar carries the callback for all four; a callback on each would restart the pair four
    // times per jump.
    if (bar == bars[0])
      jump.OnComplete([self = eng::Ref<SoundWaves>(this), i] {
        if (SoundWaves* waves = self.Get()) waves->AnimatePair(i);
      });
  }
}
