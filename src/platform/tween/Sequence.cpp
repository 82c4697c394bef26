/*
 * Turns building calls into times on the sequence's record, which is looked up through
 * TweenRuntime on each call. Appending places at the current Duration, joining at the last item's
 * start, inserting at a given time. Negative times count as 0, and a sequence with no live record
 * has a duration of 0.
 */
#include "tween/Sequence.h"

#include <algorithm>
#include <utility>

#include "tween/TweenRuntime.h"

namespace eng {
Sequence& Sequence::Append(Tween tween) {
  TweenRuntime::Instance().Place(*this, tween, Duration(), true);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  const TweenRecord* record = TweenRuntime::Instance().Live(*this);
  if (record != nullptr) TweenRuntime::Instance().Place(*this, tween, record->lastItemStart, true);
  return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
  TweenRuntime::Instance().Place(*this, tween, std::max(seconds, 0.0f), true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenRecord* record = TweenRuntime::Instance().Buildable(*this);
  if (record == nullptr) return *this;
  // An end time, not a length: 0.5 seconds after a timeline of 2 gives 2.5.
  record->intervalEnd = Duration() + std::max(seconds, 0.0f);
  TweenRuntime::Instance().TimelineLength(*record);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  TweenRecord* record = TweenRuntime::Instance().Buildable(*this);
  if (record == nullptr) return *this;
  const float shift = std::max(seconds, 0.0f);
  for (SequenceItem& item : record->items)
    item.start += shift;
  // This and intervalEnd are times on the same timeline, so they shift with the items; otherwise a
  // later Join would land too early.
  record->lastItemStart += shift;
  record->intervalEnd += shift;
  TweenRuntime::Instance().TimelineLength(*record);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
  return InsertCallback(Duration(), std::move(call));
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> call) {
  // Checked before NewCall, so a refused sequence leaves no callback tween behind.
  if (TweenRuntime::Instance().Buildable(*this) == nullptr) return *this;
  const Tween callback = TweenRuntime::Instance().NewCall(0.0f, std::move(call));
  TweenRuntime::Instance().Place(*this, callback, std::max(seconds, 0.0f), false);
  return *this;
}

float Sequence::Duration() const {
  TweenRecord* record = TweenRuntime::Instance().Live(*this);
  return record != nullptr ? TweenRuntime::Instance().TimelineLength(*record) : 0.0f;
}

}  // namespace eng
