#include "platform/profile_file_bytes.h"

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include "platform/code_page.h"

namespace brevantor {
namespace {

// A file handle closed when it goes.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle) : handle_(handle) {}
  ~FileHandle() {
    if (Valid()) CloseHandle(handle_);
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }

 private:
  HANDLE handle_;
};

}  // namespace

ProfileFileBytes ReadProfileFileBytes(const Text& file_name) {
  // The profile functions are called with the ANSI name, so a character
  // that the code page cannot hold names another file, as it does for them.
  const std::string name = ToAnsi(file_name);
  FileHandle file(CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file.Valid()) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    return {ProfileFileState::kNotRead, {}};
  }
  if (GetFileType(file.Get()) != FILE_TYPE_DISK) return {ProfileFileState::kNotRead, {}};
  ProfileFileBytes read{ProfileFileState::kRead, {}};
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.Get(), buffer, sizeof buffer, &got, nullptr)) {
      return {ProfileFileState::kNotRead, {}};
    }
    if (got == 0) break;
    read.bytes.append(buffer, got);
  }
  return read;
}

}  // namespace brevantor
