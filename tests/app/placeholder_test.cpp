/*
 * Passes once the test program builds, links and starts, with no app code run.
 */
#include <gtest/gtest.h>
TEST(App, Builds) { SUCCEED(); }
