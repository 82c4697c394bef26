#include "audio/AudioPlayLog.h"

#include "engine/ResetRegistry.h"

namespace eng {
namespace {
const bool kAudioPlayLogReset = (ResetRegistry::Add(&AudioPlayLog::Reset), true);
}

size_t AudioPlayLog::CountOf(const std::string& clipPath) {
  size_t n = 0;
  for (const AudioPlay& p : entries_) {
    if (p.clip == clipPath) ++n;
  }
  return n;
}

void AudioPlayLog::Add(AudioPlay play) {
  // A long autoplay run plays without end; only the recent past is worth keeping.
  if (entries_.size() == kMaxEntries) entries_.pop_front();
  entries_.push_back(std::move(play));
  ++total_;
}

void AudioPlayLog::Clear() {
  entries_.clear();
  total_ = 0;
}

}  // namespace eng
