// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include "server_path.h"

namespace brevantor::wine_tests {
namespace {

std::wstring Environment(const wchar_t* name) {
  DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0) return std::wstring();
  std::wstring value(size, L'\0');
  DWORD length = GetEnvironmentVariableW(name, value.data(), size);
  value.resize(length);
  return value;
}

}  // namespace

std::wstring ServerPath() { return Environment(L"BREVANTOR_DLL"); }

Registry ExpectedRegistry() {
  std::wstring value = Environment(L"BREVANTOR_REGISTRY");
  if (value == L"present") return Registry::Present;
  if (value == L"absent") return Registry::Absent;
  return Registry::Unknown;
}

}  // namespace brevantor::wine_tests
