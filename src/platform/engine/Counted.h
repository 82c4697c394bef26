#pragma once

namespace eng {

// Counts the live objects of the class that derives from Counted<itself>, so the code that
// serves them can skip its work while there are none.
template <class T>
class Counted {
 public:
  static int Live() { return live_; }

 protected:
  Counted() { ++live_; }
  Counted(const Counted&) { ++live_; }
  Counted& operator=(const Counted&) = default;
  ~Counted() { --live_; }

 private:
  inline static int live_ = 0;
};

}  // namespace eng
