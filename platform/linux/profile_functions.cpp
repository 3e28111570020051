// GetPrivateProfileStringA and WritePrivateProfileStringA on Linux, with the
// behaviour of the Windows functions: every call reads the file anew, and a
// write changes only the lines it must.
//
// All texts passed in are Windows-1252 bytes, and so are the file's
// contents, unless the file is UTF-16 text with its byte-order mark: a read
// takes that text in Windows-1252. The file name is turned into a UTF-8
// path. A relative file name is taken from the current folder (there is no
// Windows folder to look in).
#include "platform/profile_functions.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/profile_text.h"
#include "profile_file.h"

namespace {

namespace profile = brevantor::profile;

// Copies one text: cut to capacity - 1 characters and ended by a NUL.
DWORD CopyText(std::string_view text, LPSTR buffer, DWORD capacity) {
  const size_t count = std::min<size_t>(text.size(), capacity - 1);
  if (count > 0) std::memcpy(buffer, text.data(), count);
  buffer[count] = '\0';
  return static_cast<DWORD>(count);
}

// Copies a list of names, each followed by a NUL, and a second NUL after the
// last. What does not fit in capacity - 2 characters is cut off and two NULs
// follow the cut; the result is then capacity - 2. An empty list is one NUL.
DWORD CopyList(const std::vector<std::string_view>& names, LPSTR buffer, DWORD capacity) {
  std::string joined;
  for (std::string_view name : names) {
    joined += name;
    joined += '\0';
  }
  if (joined.empty() || capacity == 1) {
    buffer[0] = '\0';
    return 0;
  }
  if (joined.size() + 2 <= capacity) {
    std::memcpy(buffer, joined.data(), joined.size());
    buffer[joined.size()] = '\0';
    return static_cast<DWORD>(joined.size());
  }
  const size_t count = capacity - 2;
  std::memcpy(buffer, joined.data(), count);
  buffer[count] = '\0';
  buffer[count + 1] = '\0';
  return static_cast<DWORD>(count);
}

// What a read of a missing key yields: the default without its trailing
// blanks (the default's own bytes stay untouched).
std::string_view DefaultText(LPCSTR default_text) {
  return default_text ? profile::TrimTrailingBlanks(default_text) : std::string_view();
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpDefault,
                               LPSTR lpReturnedString, DWORD nSize, LPCSTR lpFileName) {
  if (lpReturnedString == nullptr || nSize == 0) return 0;
  profile::FileContents file{profile::ReadStatus::kMissing, {}};
  if (lpFileName != nullptr && lpFileName[0] != '\0') {
    file = profile::ReadWholeFile(profile::PathFrom1252(lpFileName));
  }
  // A file that cannot be read, is no regular file or is larger than the
  // cap reads as a missing one.
  const profile::ProfileFileText read(std::move(file.bytes));
  const profile::ProfileText& text = read.Lines();

  if (lpAppName == nullptr) return CopyList(text.SectionNames(), lpReturnedString, nSize);
  if (lpKeyName == nullptr) {
    const auto names = text.KeyNames(lpAppName);
    if (!names || names->empty()) return CopyText(DefaultText(lpDefault), lpReturnedString, nSize);
    return CopyList(*names, lpReturnedString, nSize);
  }
  const auto value = text.Value(lpAppName, lpKeyName);
  if (!value) return CopyText(DefaultText(lpDefault), lpReturnedString, nSize);
  return CopyText(profile::StripQuotes(*value), lpReturnedString, nSize);
}

BOOL WritePrivateProfileStringA(LPCSTR lpAppName, LPCSTR lpKeyName, LPCSTR lpString,
                                LPCSTR lpFileName) {
  if (lpFileName == nullptr || lpFileName[0] == '\0') return 0;
  // With no section at all there is nothing to change. Windows takes the
  // call with no key and no text either as a request to flush its cache,
  // and answers 0 after a flush; there is no cache here to flush.
  if (lpAppName == nullptr) return 0;

  const std::string path = profile::PathFrom1252(lpFileName);
  // What cannot be read whole is never rewritten: a write would lose the
  // rest of it, or replace a FIFO or a device with a file.
  const profile::FileContents file = profile::ReadWholeFile(path);
  if (file.status == profile::ReadStatus::kFailed) return 0;
  // A UTF-16 file is left as it is: its lines would have to be edited in
  // UTF-16, and Windows-1252 cannot hold all of its text.
  if (profile::IsUtf16LittleEndian(file.bytes)) return 0;
  const profile::ProfileText text(file.bytes);

  std::string changed;
  if (lpKeyName == nullptr) {
    changed = text.WithoutSection(lpAppName);
  } else if (lpString == nullptr) {
    changed = text.WithoutKey(lpAppName, lpKeyName);
  } else {
    changed = text.WithValue(lpAppName, lpKeyName, lpString);
  }
  // Windows opens the file for writing in every case, so a delete that finds
  // nothing still fails on a read-only file and creates a missing one.
  if (file.status == profile::ReadStatus::kRead && changed == file.bytes) {
    return profile::MayWrite(path) ? 1 : 0;
  }
  return profile::ReplaceWholeFile(path, changed) ? 1 : 0;
}
