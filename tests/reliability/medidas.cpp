/*
 * Takes snapshots of this process from /proc and the heap allocator; one compile-time macro
 * decides both the heap counter and ComSanitizador's answer, so they agree.
 */
#include "medidas.h"

#include <malloc.h>

#include <filesystem>
#include <fstream>

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro under ASan; Clang may answer through __has_feature instead.
#define BREVANTOR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREVANTOR_ASAN 1
#endif
#endif
#ifdef BREVANTOR_ASAN
// The sanitizer's count of live heap bytes (quarantined blocks left out).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace brevantor::reliability {

size_t DescritoresAbertos() {
  size_t n = 0;
  // The iterator's own open descriptor is counted too, which cancels out between two readings.
  for ([[maybe_unused]] const auto& entrada : std::filesystem::directory_iterator("/proc/self/fd"))
    ++n;
  return n;
}

size_t PaginasResidentes() {
  std::ifstream statm("/proc/self/statm");
  size_t total = 0, residentes = 0;
  // The second field is resident pages, not bytes; an unreadable file gives 0.
  statm >> total >> residentes;
  return residentes;
}

size_t BytesAlocados() {
#ifdef BREVANTOR_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

bool ComSanitizador() {
#ifdef BREVANTOR_ASAN
  return true;
#else
  return false;
#endif
}

}  // namespace brevantor::reliability
