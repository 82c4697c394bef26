#include "tween/Sequence.h"

#include <algorithm>
#include <utility>

#include "tween/TweenRuntime.h"

namespace eng {
namespace {

TweenRuntime& Runtime() {
  return TweenRuntime::Instance();
}

}  // namespace

Sequence& Sequence::Append(Tween tween) {
  Runtime().Place(*this, tween, Duration(), true);
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  const TweenRecord* record = Runtime().Live(*this);
  if (record != nullptr) Runtime().Place(*this, tween, record->lastItemStart, true);
  return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
  Runtime().Place(*this, tween, std::max(seconds, 0.0f), true);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenRecord* record = Runtime().Buildable(*this);
  if (record == nullptr) return *this;
  record->intervalEnd = Duration() + std::max(seconds, 0.0f);
  Runtime().TimelineLength(*record);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  TweenRecord* record = Runtime().Buildable(*this);
  if (record == nullptr) return *this;
  const float shift = std::max(seconds, 0.0f);
  for (SequenceItem& item : record->items)
    item.start += shift;
  record->lastItemStart += shift;
  record->intervalEnd += shift;
  Runtime().TimelineLength(*record);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> call) {
  return InsertCallback(Duration(), std::move(call));
}

Sequence& Sequence::InsertCallback(float seconds, std::function<void()> call) {
  if (Runtime().Buildable(*this) == nullptr) return *this;
  const Tween callback = Runtime().NewCall(0.0f, std::move(call));
  Runtime().Place(*this, callback, std::max(seconds, 0.0f), false);
  return *this;
}

float Sequence::Duration() const {
  TweenRecord* record = Runtime().Live(*this);
  return record != nullptr ? Runtime().TimelineLength(*record) : 0.0f;
}

}  // namespace eng
