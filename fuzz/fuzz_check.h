// What the fuzz targets share: a check that ends the run with a message, so
// that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace brevantor::fuzz {

inline void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::abort();
}

// The same, with the details of the case, worked out only when it fails.
template <typename Details>
void Require(bool condition, const char* what, Details details) {
  if (condition) return;
  const std::string text = details();
  std::fprintf(stderr, "check failed: %s\n%s\n", what, text.c_str());
  std::abort();
}

}  // namespace brevantor::fuzz
