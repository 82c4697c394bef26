#pragma once

#include <filesystem>

namespace eng {

// The running application: where its content and data live, and whether it was asked to quit.
class Application {
 public:
  static const std::filesystem::path& ContentFolder() { return content_; }
  static const std::filesystem::path& DataFolder() { return data_; }
  static void SetFolders(std::filesystem::path content, std::filesystem::path data);

  // Asks the run to end after the current frame.
  static void Quit() { quitRequested_ = true; }
  static bool QuitRequested() { return quitRequested_; }
  static bool IsPaused() { return paused_; }

  static void Reset();

 private:
  friend class Engine;
  static inline std::filesystem::path content_;
  static inline std::filesystem::path data_;
  static inline bool quitRequested_ = false;
  static inline bool paused_ = false;
};

}  // namespace eng
