// A test that cannot run on this machine skips, with the reason, except in
// CI (CI=true): there everything a test needs is installed, so the same
// reason is a failure.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string_view>

namespace brevantor::test_support {

inline bool InCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string_view(ci) == "true";
}

}  // namespace brevantor::test_support

// Skips the test with the message (text and values joined by <<), or in CI
// fails it with the same message.
#define BREVANTOR_SKIP_OUTSIDE_CI(message)                                \
  do {                                                                    \
    if (::brevantor::test_support::InCi()) {                              \
      GTEST_FAIL() << "in CI (CI=true) a test may not skip: " << message; \
    }                                                                     \
    GTEST_SKIP() << message;                                              \
  } while (false)
