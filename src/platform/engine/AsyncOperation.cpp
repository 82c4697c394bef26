/*
 * Queues callbacks until completion, then runs each once in the order added.
 */
#include "engine/AsyncOperation.h"

namespace eng {

void AsyncOperation::OnCompleted(std::function<void()> callback) {
  if (done_) {
    callback();
    return;
  }
  callbacks_.push_back(std::move(callback));
}

void AsyncOperation::Complete() {
  if (done_) return;
  // Set before the callbacks run, so one that adds another has it run at once.
  done_ = true;
  progress_ = 1;
  std::vector<std::function<void()>> callbacks;
  callbacks.swap(callbacks_);
  for (auto& c : callbacks)
    c();
}

}  // namespace eng
