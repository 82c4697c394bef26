/*
 * Builds a table of running lengths along the curve once, in the constructor, then answers queries
 * from it: At searches the table for the distance wanted and turns the sample it finds back into a
 * segment and a t for OnSegment, while PointFraction reads the entry that falls on a point.
 * Nothing here changes the points afterwards, so the table stays valid.
 */
#include "tween/CatmullRomPath.h"

#include <algorithm>
#include <utility>

namespace eng {

CatmullRomPath::CatmullRomPath(std::vector<Vector3> points, int samplesPerSegment)
    : points_(std::move(points)), samples_(std::max(samplesPerSegment, 1)) {
  // The front() below and the lookups need at least one point.
  if (points_.empty()) points_.push_back(Vector3::zero());
  const int segments = PointCount() - 1;
  // Three points at 10 samples give 2 * 10 + 1 = 21 entries.
  lengths_.reserve(static_cast<size_t>(segments * samples_ + 1));
  lengths_.push_back(0.0f);
  Vector3 previous = points_.front();
  for (int s = 0; s < segments; ++s) {
    for (int k = 1; k <= samples_; ++k) {
      const Vector3 p = OnSegment(s, static_cast<float>(k) / static_cast<float>(samples_));
      lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
      previous = p;
    }
  }
}

Vector3 CatmullRomPath::OnSegment(int segment, float t) const {
  const Vector3& p1 = points_[static_cast<size_t>(segment)];
  const Vector3& p2 = points_[static_cast<size_t>(segment) + 1];
  // Past either end the curve runs on along its last chord, so it starts and ends without a kink.
  const Vector3 p0 = segment > 0 ? points_[static_cast<size_t>(segment) - 1] : p1 * 2.0f - p2;
  const Vector3 p3 =
      segment + 2 < PointCount() ? points_[static_cast<size_t>(segment) + 2] : p2 * 2.0f - p1;
  const float t2 = t * t;
  const float t3 = t2 * t;
  return 0.5f * (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
                 (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3);
}

Vector3 CatmullRomPath::At(float fraction) const {
  const float total = Length();
  if (PointCount() == 1 || total <= 0.0f) return points_.front();
  const float target = std::clamp(fraction, 0.0f, 1.0f) * total;
  // The first sample at or past the target; the point lies on the piece just before it.
  const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), target);
  // The search starts at entry 1, so sample - 1 is a valid index; the min keeps the result inside
  // the table if no entry reaches the target.
  const size_t sample = std::min(static_cast<size_t>(it - lengths_.begin()), lengths_.size() - 1);
  const float before = lengths_[sample - 1];
  const float piece = lengths_[sample] - before;
  // Coincident points make pieces of length 0, which must not be divided by.
  const float within = piece > 0.0f ? (target - before) / piece : 0.0f;
  const size_t samples = static_cast<size_t>(samples_);
  // At 10 samples per segment, sample 14 ends piece 13: segment 1, t between 0.3 and 0.4.
  const int segment = static_cast<int>((sample - 1) / samples);
  const float t =
      (static_cast<float>((sample - 1) % samples) + within) / static_cast<float>(samples_);
  return OnSegment(segment, t);
}

float CatmullRomPath::PointFraction(int index) const {
  const float total = Length();
  if (total <= 0.0f) return 0.0f;
  const int clamped = std::clamp(index, 0, PointCount() - 1);
  // Point k falls on entry k * samples_: point 2 at 10 samples is entry 20.
  return lengths_[static_cast<size_t>(clamped * samples_)] / total;
}

}  // namespace eng
