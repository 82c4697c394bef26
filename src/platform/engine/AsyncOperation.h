#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace eng {

// Work that completes on a later frame (scene loads, background resource loads). Routines can
// co_await a std::shared_ptr to one.
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool IsDone() const { return done_; }
  // 0..1; a scene load held back from activation stays at 0.9.
  float Progress() const { return progress_; }
  // Runs once when the operation completes (at once when it already has).
  void OnCompleted(std::function<void()> callback);

 protected:
  void SetProgress(float p) { progress_ = p; }
  void Complete();

 private:
  bool done_ = false;
  float progress_ = 0;
  std::vector<std::function<void()>> callbacks_;
};

}  // namespace eng
