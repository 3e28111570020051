// The file side of the profile functions: the Windows-1252 file name turned
// into a Linux path, reading a whole INI file, and replacing it safely.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brevantor::profile {

// The UTF-8 path for a file name given in Windows-1252. The five bytes that
// have no character in Windows-1252 stand for the control characters of the
// same number, as on Windows.
std::string PathFrom1252(std::string_view name);

// The largest file that is read, in bytes. Real INI files are a few
// kilobytes; the cap keeps a read short and its memory small whatever the
// name points to.
constexpr size_t kMaxFileBytes = 4 * 1024 * 1024;

enum class ReadStatus {
  kRead,     // bytes holds the whole file
  kMissing,  // no file (or no folder) of that name
  kFailed,   // there is something, but not a regular file of at most
             // kMaxFileBytes bytes that can be read
};

struct FileContents {
  ReadStatus status;
  std::string bytes;
};

// Reads a regular file whole. Anything else (a folder, a FIFO, a device, a
// socket) is not read at all, and a file that holds more than kMaxFileBytes
// bytes is not read beyond them: both answer kFailed at once.
FileContents ReadWholeFile(const std::string& path);

// Whether the existing file may be written: it is a regular file with a write
// permission bit set (a file without any is read-only, as a file with the
// read-only attribute on Windows, even for the superuser) that this process
// may write.
bool MayWrite(const std::string& path);

// Makes the file hold exactly `bytes`, creating it when it is missing (its
// folder must exist). The new contents go to a temporary file beside the
// target, which is then renamed over it, so the file is always either the
// old or the new whole; a symbolic link is followed and stays a link. When
// the folder does not allow a new file but the file itself is writable, the
// file is rewritten in place instead. Returns false when nothing was
// changed because the file could not be written.
bool ReplaceWholeFile(const std::string& path, std::string_view bytes);

}  // namespace brevantor::profile
