#include "platform/windows/registry_text.h"

#include <vector>

namespace brevantor {
namespace {

// The view of this library's bitness, whatever the process's default.
constexpr REGSAM kOwnView = sizeof(void*) == 8 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
constexpr DWORD kMostBytes = 64 * 1024;

class OpenKey {
 public:
  OpenKey(HKEY root, const Text& subkey) {
    if (RegOpenKeyExW(root, reinterpret_cast<const wchar_t*>(subkey.c_str()), 0,
                      KEY_QUERY_VALUE | kOwnView, &key_) != ERROR_SUCCESS) {
      key_ = nullptr;
    }
  }
  ~OpenKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  HKEY Get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

std::optional<Text> RegistryText(HKEY root, const Text& subkey, const wchar_t* name) {
  const OpenKey key(root, subkey);
  if (key.Get() == nullptr) return std::nullopt;
  DWORD type = 0;
  DWORD bytes = 0;
  if (RegQueryValueExW(key.Get(), name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS ||
      type != REG_SZ || bytes > kMostBytes) {
    return std::nullopt;
  }
  std::vector<wchar_t> buffer(bytes / sizeof(wchar_t) + 1, L'\0');
  DWORD size = static_cast<DWORD>((buffer.size() - 1) * sizeof(wchar_t));
  if (RegQueryValueExW(key.Get(), name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()),
                       &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  return Text(reinterpret_cast<const char16_t*>(buffer.data()));
}

}  // namespace brevantor
