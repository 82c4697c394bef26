#pragma once

#include <cstddef>
#include <deque>
#include <string>

#include "math/Vector3.h"

namespace eng {

// One sound that started: what it was and how it was set when it began to sound.
struct AudioPlay {
  std::string clip;    // resource path of the clip
  std::string source;  // name of the source's object
  std::string group;   // mixer group it was routed to; empty for none
  float volume = 1;
  float pitch = 1;
  float pan = 0;
  float spatialBlend = 0;
  float delay = 0;  // seconds it waited after PlayDelayed
  bool loop = false;
  bool oneShot = false;
  Vector3 position;  // world position of the source
  double time = 0;   // unscaled seconds since the start of the run, when it began to sound
};

// What played, in order, so tests and the autoplay driver can read it back. Keeps the latest
// kMaxEntries plays; the count of every play since the last clear is kept too.
class AudioPlayLog {
 public:
  static constexpr size_t kMaxEntries = 4096;

  static const std::deque<AudioPlay>& Entries() { return entries_; }
  static size_t TotalCount() { return total_; }
  // Plays of the clip at `path` among the kept entries.
  static size_t CountOf(const std::string& clipPath);

  static void Add(AudioPlay play);
  static void Clear();
  static void Reset() { Clear(); }

 private:
  static inline std::deque<AudioPlay> entries_;
  static inline size_t total_ = 0;
};

}  // namespace eng
