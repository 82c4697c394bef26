#pragma once

#include <cstdint>

namespace eng {

class TypeInfo;

// Base of everything the scene owns (game objects and components). Code outside the scene never
// owns an Object: it keeps a Ref<T>, which reads empty once the object is destroyed.
class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // The reflected type of this object; every concrete type names itself with ENG_OBJECT.
  virtual const TypeInfo& GetType() const = 0;

  // Unique for the whole process, never reused, also across engine resets.
  uint64_t InstanceId() const { return serial_; }
  uint32_t Slot() const { return slot_; }
  // Destroy has been asked for; it takes effect at the end of the frame.
  virtual bool IsDestroyPending() const { return false; }

  // Whether the object of that slot and serial still exists; Refs read empty once it does not.
  // Inline: every Ref read asks it, thousands of times a frame.
  static bool IsAlive(uint32_t slot, uint64_t serial) {
    return serial != 0 && slot < slotCount_ && slotSerials_[slot] == serial;
  }

 protected:
  Object();

 private:
  uint32_t slot_;
  uint64_t serial_;

  // A view of the slot table's serials (0 for a free slot), kept in step as it grows.
  static inline const uint64_t* slotSerials_ = nullptr;
  static inline uint32_t slotCount_ = 0;
};

}  // namespace eng
