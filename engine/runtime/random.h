#pragma once
// The runtime's seeded random generator. Every shuffle, particle and random pick of the
// program draws from it, so a test that passes a seed sees the same run every time.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(uint32_t seed = 1) : gen_(seed) {}

  void seed(uint32_t seed) { gen_.seed(seed); }

  // A number in [0, 1).
  double uniform();

  // A whole number in [lo, hi], both included; lo when hi < lo.
  int range(int lo, int hi);

  // A number in [lo, hi).
  double between(double lo, double hi) { return lo + (hi - lo) * uniform(); }

 private:
  std::mt19937 gen_;
};

}  // namespace engine
