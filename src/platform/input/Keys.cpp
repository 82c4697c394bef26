/*
 * Keeps presses in two masks, one bit per key: Press collects into one and BeginFrame hands it to
 * the one WentDown reads, so repeated presses between frames merge.
 */
#include "input/Keys.h"

#include "engine/ResetRegistry.h"

namespace eng {
namespace {

const bool kKeysReset = (ResetRegistry::Add(&Keys::Reset), true);

uint32_t Bit(Key key) {
  return 1u << static_cast<uint32_t>(key);
}

}  // namespace

void Keys::Press(Key key) {
  pressed_ |= Bit(key);
}

bool Keys::WentDown(Key key) {
  return (down_ & Bit(key)) != 0;
}

void Keys::BeginFrame() {
  down_ = pressed_;
  pressed_ = 0;
}

void Keys::Reset() {
  pressed_ = 0;
  down_ = 0;
}

}  // namespace eng
