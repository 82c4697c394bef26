#pragma once

#include <filesystem>

namespace eng {

// The running application: where its content and data live, and whether it was asked to quit.
class Application {
 public:
  static const std::filesystem::path& ContentFolder() { return content_; }
  static const std::filesystem::path& DataFolder() { return data_; }
  static void SetFolders(std::filesystem::path content, std::filesystem::path data);

  // Asks the run to end after the current frame, with the process's exit code (non-zero: the
  // run failed). A failure's code is kept over a later plain quit.
  static void Quit(int exitCode = 0) {
    quitRequested_ = true;
    if (exitCode_ == 0) exitCode_ = exitCode;
  }
  static bool QuitRequested() { return quitRequested_; }
  static int ExitCode() { return exitCode_; }
  static bool IsPaused() { return paused_; }

  static void Reset();

 private:
  friend class Engine;
  static inline std::filesystem::path content_;
  static inline std::filesystem::path data_;
  static inline bool quitRequested_ = false;
  static inline int exitCode_ = 0;
  static inline bool paused_ = false;
};

}  // namespace eng
