/*
 * Hands file writes from callers to one worker thread through a queue guarded by a mutex, with the
 * disk work done outside the lock. Results wait per file until they are taken.
 */
#include "engine/BackgroundWriter.h"

#include <algorithm>
#include <utility>

#include "engine/Files.h"

namespace eng {

BackgroundWriter::BackgroundWriter() : thread_([this] { Run(); }) {}

BackgroundWriter::~BackgroundWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_.notify_one();
  thread_.join();
}

void BackgroundWriter::Write(const std::filesystem::path& file, std::string text) {
  {
    const std::lock_guard lock(mutex_);
    const auto waiting = std::find_if(queue_.begin(), queue_.end(),
                                      [&](const Job& job) { return job.file == file; });
    // A job the worker has taken is no longer in the queue, so this never touches text that is
    // being written.
    if (waiting != queue_.end()) {
      waiting->text = std::move(text);
      return;
    }
    queue_.push_back(Job{file, std::move(text)});
  }
  work_.notify_one();
}

void BackgroundWriter::Flush() {
  std::unique_lock lock(mutex_);
  // The queue is already empty while its last job is being written, hence the second condition.
  idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

std::optional<std::string> BackgroundWriter::TakeResult(const std::filesystem::path& file) {
  const std::lock_guard lock(mutex_);
  const auto it = results_.find(file);
  if (it == results_.end()) return std::nullopt;
  std::string result = std::move(it->second);
  results_.erase(it);
  return result;
}

void BackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Reached only when stopping: while jobs are left the loop goes on, so the destructor lands
    // them all first.
    if (queue_.empty()) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    writing_ = true;
    lock.unlock();
    std::string result = Files::WriteAtomically(job.file, job.text);
    lock.lock();
    writing_ = false;
    results_[job.file] = std::move(result);
    if (queue_.empty()) idle_.notify_all();
  }
}

}  // namespace eng
