/*
 * Keeps the run's folders, and registers a reset that clears the quit request, exit code and pause
 * but leaves the folders set.
 */
#include "engine/Application.h"

#include "engine/ResetRegistry.h"

namespace eng {
namespace {
const bool kApplicationReset = (ResetRegistry::Add(&Application::Reset), true);
}

void Application::SetFolders(std::filesystem::path content, std::filesystem::path data) {
  content_ = std::move(content);
  data_ = std::move(data);
}

void Application::Reset() {
  quitRequested_ = false;
  exitCode_ = 0;
  paused_ = false;
}

}  // namespace eng
