#include "engine/runtime/random.h"

namespace engine {

double Random::uniform() {
  // 53 bits from two draws, so the result never reaches 1.
  const uint64_t a = gen_() >> 5, b = gen_() >> 6;
  return (static_cast<double>(a) * 67108864.0 + static_cast<double>(b)) * (1.0 / 9007199254740992.0);
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  std::uniform_int_distribution<int> dist(lo, hi);
  return dist(gen_);
}

}  // namespace engine
