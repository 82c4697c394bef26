#pragma once

namespace eng {

// Process-wide state says here how to return to its first-start value, so a test can begin a fresh
// "process" with one call. A source registers its reset from a static initialiser:
//   const bool kFooReset = (eng::ResetRegistry::Add(&Foo::Reset), true);
// (static libraries are linked whole, so such an initialiser is always kept).
class ResetRegistry {
 public:
  using ResetFn = void (*)();

  // Safe from any static initialiser. Adding the same function again changes nothing.
  static void Add(ResetFn fn);

  // Runs every registered function once, in registration order.
  static void ResetAll();
};

}  // namespace eng
