/*
 * Records frame times twice: exactly for the level under way, and as counts in logarithmic buckets
 * for the whole run. Level quantiles must be read before EndLevel drops the exact times; run
 * quantiles are estimates from the counts.
 */
#include "FrameTimes.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFirstBucket = 1e-6;  // seconds
constexpr double kBucketRatio = 1.001;
constexpr size_t kBuckets = 16200;

}  // namespace

FrameTimes::FrameTimes() : run_(kBuckets) {}

void FrameTimes::Add(double seconds) {
  level_.push_back(seconds);
  ++frames_;
  total_ += seconds;
  // Times at or below the first bucket go to index 0, since their logarithm would be negative or
  // zero. A frame of 1 ms gives ln(1000) / ln(1.001), about 6911.2, so bucket 6911.
  const double at =
      seconds > kFirstBucket ? std::log(seconds / kFirstBucket) / std::log(kBucketRatio) : 0;
  ++run_[std::min(static_cast<size_t>(at), kBuckets - 1)];
}

void FrameTimes::EndLevel() {
  // Clearing keeps the capacity, so later levels reuse the memory and HeldBytes does not shrink.
  level_.clear();
}

double FrameTimes::LevelQuantile(double q) const {
  if (level_.empty()) return 0;
  // nth_element reorders its input, so it works on a copy. The index rounds down: 100 frames at
  // 0.99 give 98.01, so index 98.
  std::vector<double> sorted(level_);
  const auto at = sorted.begin() + static_cast<std::ptrdiff_t>(q * (sorted.size() - 1));
  std::nth_element(sorted.begin(), at, sorted.end());
  return *at;
}

double FrameTimes::RunQuantile(double q) const {
  if (frames_ == 0) return 0;
  const auto rank = static_cast<size_t>(q * static_cast<double>(frames_ - 1));
  size_t seen = 0;
  size_t i = 0;
  // Stops at the first bucket whose running count exceeds the zero-based rank, or at the last
  // bucket.
  while (i + 1 < kBuckets && (seen += run_[i]) <= rank)
    ++i;
  // The middle of the bucket, on the same scale.
  return kFirstBucket * std::pow(kBucketRatio, static_cast<double>(i) + 0.5);
}

size_t FrameTimes::HeldBytes() const {
  return level_.capacity() * sizeof(double) + run_.capacity() * sizeof(uint32_t);
}
