#pragma once

#include <filesystem>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "services/StandInClock.h"

namespace eng {

// The video surface of the publisher SDK stand-in's cross-promotion: plays a cached creative.
// There is no decoder; a file that exists prepares on a later frame and then plays until Stop.
class PublisherSdkVideoPlayer : public Behaviour {
  ENG_OBJECT(PublisherSdkVideoPlayer, Behaviour)

 public:
  // Prepares `file` and plays it once prepared; `prepared` is raised then. A missing file never
  // prepares. Replaces what was playing.
  void Play(std::filesystem::path file);
  void Stop();
  bool IsPrepared() const { return prepared_; }
  bool IsPlaying() const { return playing_; }
  const std::filesystem::path& File() const { return file_; }

  Event<> prepared;

  void OnDestroy() override;

  static void Reflect(TypeBuilder<PublisherSdkVideoPlayer>&) {}

 private:
  std::filesystem::path file_;
  bool prepared_ = false;
  bool playing_ = false;
  StandInClock::CallId preparing_ = 0;
};

}  // namespace eng
