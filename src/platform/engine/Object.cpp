#include "engine/Object.h"

#include "engine/ObjectCount.h"

#include <vector>

namespace eng {
namespace {

// Slots are reused; serials are not, so a stale handle can never read a newer object.
struct SlotTable {
  std::vector<uint64_t> serials;  // 0 = free
  std::vector<uint32_t> freeSlots;
  uint64_t nextSerial = 1;
};

// Never destroyed: objects that other statics own (loaded assets) may end after it at exit.
SlotTable& Table() {
  static auto* table = new SlotTable;
  return *table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  serial_ = t.nextSerial++;
  if (!t.freeSlots.empty()) {
    slot_ = t.freeSlots.back();
    t.freeSlots.pop_back();
    t.serials[slot_] = serial_;
  } else {
    slot_ = static_cast<uint32_t>(t.serials.size());
    t.serials.push_back(serial_);
    slotSerials_ = t.serials.data();
    slotCount_ = static_cast<uint32_t>(t.serials.size());
  }
}

Object::~Object() {
  SlotTable& t = Table();
  t.serials[slot_] = 0;
  t.freeSlots.push_back(slot_);
}

size_t LiveObjectCount() {
  const SlotTable& t = Table();
  return t.serials.size() - t.freeSlots.size();
}

}  // namespace eng
