#pragma once
// The tracing fixture pack (tests/fixtures/traceshapes): a 400 x 200 bar in "book/shapes/"
// whose mask (at half size) is open where |x| < 180 and |y| < 60, with a path of four points
// along y = 0 and a second path of one point at (100, 40); its point marks in "book/"; the
// flag of the country "c1".
#include "engine/runtime/runtime.h"
#include "tests/support/testing.h"

namespace trace_test {

inline engine::RuntimeOptions fixtureRuntime() {
  engine::RuntimeOptions o;
  o.resources = testing_support::fixtures() / "traceshapes";
  return o;
}

}  // namespace trace_test
