#pragma once

#include <cstdint>

namespace eng {

// Counts the live objects of the class that derives from Counted<itself>, so the code that
// serves them can skip its work while there are none, and those ever made, so a cache of where
// they are knows when to look again.
template <class T>
class Counted {
 public:
  static int Live() { return live_; }
  static uint64_t Made() { return made_; }

 protected:
  Counted() {
    ++live_;
    ++made_;
  }
  Counted(const Counted&) {
    ++live_;
    ++made_;
  }
  Counted& operator=(const Counted&) = default;
  ~Counted() { --live_; }

 private:
  inline static int live_ = 0;
  inline static uint64_t made_ = 0;
};

}  // namespace eng
