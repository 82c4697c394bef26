/*
 * Simulates playback: Play schedules a StandInClock call that marks the player prepared and
 * playing, and Stop cancels it.
 */
#include "services/PublisherSdkVideoPlayer.h"

#include "engine/Ref.h"

namespace eng {

ENG_REGISTER(PublisherSdkVideoPlayer);

void PublisherSdkVideoPlayer::Play(std::filesystem::path file) {
  Stop();
  file_ = std::move(file);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file_, ec)) return;
  const Ref<PublisherSdkVideoPlayer> self = this;
  preparing_ = StandInClock::After(0, [self] {
    if (!self) return;
    self->preparing_ = 0;
    self->prepared_ = true;
    self->playing_ = true;
    // Raised last, so handlers already see IsPrepared() and IsPlaying() as true.
    self->prepared.Raise();
  });
}

void PublisherSdkVideoPlayer::Stop() {
  StandInClock::Cancel(preparing_);
  preparing_ = 0;
  prepared_ = false;
  playing_ = false;
}

void PublisherSdkVideoPlayer::OnDestroy() {
  Stop();
}

}  // namespace eng
