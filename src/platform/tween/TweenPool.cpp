#include "tween/TweenPool.h"

namespace eng {

Tween TweenPool::Add() {
  uint32_t slot = 0;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<uint32_t>(records_.size());
    records_.emplace_back();
  }
  TweenRecord& record = records_[slot];
  // A released record already carries its next generation; a new one starts at 1.
  if (record.generation == 0) record.generation = 1;
  record.row = Rows();
  local.push_back(0.0f);
  duration.push_back(0.0f);
  timeScale.push_back(1.0f);
  overshoot.push_back(kDefaultOvershoot);
  loops.push_back(1);
  loop.push_back(0);
  from.push_back(0.0f);
  to.push_back(0.0f);
  out.push_back(nullptr);
  control.push_back(static_cast<uint32_t>(kDefaultEase) | kSlow);
  slotOf.push_back(slot);
  return Tween(slot, record.generation);
}

TweenRecord* TweenPool::Find(Tween tween) {
  if (tween.generation_ == 0 || tween.slot_ >= records_.size()) return nullptr;
  TweenRecord& record = records_[tween.slot_];
  return record.generation == tween.generation_ ? &record : nullptr;
}

Tween TweenPool::HandleAt(uint32_t row) const {
  const uint32_t slot = slotOf[row];
  return Tween(slot, records_[slot].generation);
}

void TweenPool::Release(uint32_t row) {
  const uint32_t slot = slotOf[row];
  TweenRecord& record = records_[slot];
  // Keep only the generation, moved on, so stale handles stay stale; the captures go now.
  // Generations skip 0 on wrapping, so a null handle never matches.
  const uint32_t generation = record.generation + 1 == 0 ? 1 : record.generation + 1;
  record = TweenRecord();
  record.generation = generation;
  freeSlots_.push_back(slot);
}

void TweenPool::MoveRow(uint32_t source, uint32_t destination) {
  local[destination] = local[source];
  duration[destination] = duration[source];
  timeScale[destination] = timeScale[source];
  overshoot[destination] = overshoot[source];
  loops[destination] = loops[source];
  loop[destination] = loop[source];
  from[destination] = from[source];
  to[destination] = to[source];
  out[destination] = out[source];
  control[destination] = control[source];
  slotOf[destination] = slotOf[source];
  records_[slotOf[destination]].row = destination;
}

void TweenPool::Truncate(uint32_t rows) {
  local.resize(rows);
  duration.resize(rows);
  timeScale.resize(rows);
  overshoot.resize(rows);
  loops.resize(rows);
  loop.resize(rows);
  from.resize(rows);
  to.resize(rows);
  out.resize(rows);
  control.resize(rows);
  slotOf.resize(rows);
}

void TweenPool::Clear() {
  // Records stay, with their generations moved on, so a handle kept from before never names a
  // tween made after.
  for (uint32_t row = 0; row < Rows(); ++row)
    Release(row);
  Truncate(0);
}

}  // namespace eng
