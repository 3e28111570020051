#include "support/windows/mkdtemp.h"

#include <direct.h>

#include <cerrno>
#include <cstring>
#include <random>

namespace {

constexpr char kSuffix[] = "XXXXXX";
constexpr size_t kSuffixLength = sizeof(kSuffix) - 1;
constexpr int kAttempts = 100;

}  // namespace

extern "C" char* mkdtemp(char* pattern) {
  size_t length = std::strlen(pattern);
  if (length < kSuffixLength || std::strcmp(pattern + length - kSuffixLength, kSuffix) != 0) {
    errno = EINVAL;
    return nullptr;
  }
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<size_t> pick(0, sizeof(kDigits) - 2);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    for (size_t i = length - kSuffixLength; i < length; ++i) pattern[i] = kDigits[pick(random)];
    if (_mkdir(pattern) == 0) return pattern;
    if (errno != EEXIST) return nullptr;
  }
  errno = EEXIST;
  return nullptr;
}
