#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace eng {

// Atomic file writes (Files::WriteAtomically) on a thread of their own: the disk syncs that make
// a write survive a power cut take milliseconds, and a save must not hold up a frame. The writes
// of one file land in the order they were asked for; one asked for while an earlier write of the
// same file has not started replaces it, since only the newest content counts. Callers are on
// the main thread; only the writes run on the other.
class BackgroundWriter {
 public:
  BackgroundWriter();
  // Lands every write asked for, then stops the thread.
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  void Write(const std::filesystem::path& file, std::string text);

  // Returns once every write asked for so far has landed (or failed).
  void Flush();

  // How the last write of `file` that landed since the last call went: empty when it succeeded,
  // else the reason; nothing when none landed.
  std::optional<std::string> TakeResult(const std::filesystem::path& file);

 private:
  struct Job {
    std::filesystem::path file;
    std::string text;
  };

  void Run();

  std::mutex mutex_;
  std::condition_variable work_;
  std::condition_variable idle_;
  std::deque<Job> queue_;
  std::map<std::filesystem::path, std::string> results_;
  bool writing_ = false;
  bool stopping_ = false;
  // Last: it starts once everything it uses exists.
  std::thread thread_;
};

}  // namespace eng
