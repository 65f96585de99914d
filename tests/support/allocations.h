#pragma once
// Counts the allocations made through operator new while a counter stands: the C++ code of
// the program (ours, the standard library's on our behalf, Box2D's objects), not the C
// libraries underneath, which allocate with malloc. Tests of steady frames hold one around
// the frames they check.
#include <cstddef>

namespace testing_support {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  size_t count() const;
  // False in sanitizer builds, which keep their own operator new.
  static bool available();
};

}  // namespace testing_support
