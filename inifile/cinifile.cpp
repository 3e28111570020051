// The INI members of cInifile: every read and write is one call of the two
// profile functions, with names, values and the path in the ANSI code page.
//
// Empty texts go to the platform as empty texts, never as absent arguments:
// only the arguments that an operation leaves out on purpose (the key of a
// list or of a section delete, the text of a key delete) are passed as null.
#include "inifile/cinifile.h"

#include <cstddef>
#include <optional>
#include <string>

#include "platform/code_page.h"
#include "platform/profile_functions.h"

namespace brevantor {
namespace {

constexpr DWORD kValueCapacity = kIniValueCapacity;
constexpr DWORD kListCapacity = 8192;

// A text on its way to a profile function: its bytes in the ANSI code page,
// or no argument at all.
class AnsiArgument {
 public:
  AnsiArgument() = default;  // absent
  explicit AnsiArgument(const Text& text) : bytes_(ToAnsi(text)) {}
  LPCSTR get() const { return bytes_ ? bytes_->c_str() : nullptr; }

 private:
  std::optional<std::string> bytes_;
};

// A read into an area of the given capacity; returns the characters the
// platform reports as copied, the terminating NUL left out.
Text ReadProfile(const AnsiArgument& section, const AnsiArgument& key, const AnsiArgument& fallback,
                 DWORD capacity, const AnsiArgument& path) {
  std::string area(capacity, '\0');
  DWORD copied = GetPrivateProfileStringA(section.get(), key.get(), fallback.get(), area.data(),
                                          capacity, path.get());
  if (copied > capacity) copied = capacity;
  area.resize(copied);
  return FromAnsi(area);
}

// A name or value that holds a line break would let a write add lines of its
// own to the file (a second key, a new section header). Such writes and
// deletes are refused before the platform sees them: LastReturnCode becomes
// 0, as for any write the platform refuses, and the file stays as it was.
bool BreaksLine(const Text& text) { return text.find_first_of(u"\r\n") != Text::npos; }

}  // namespace

bool NomeDeFicheiroUtilizavel(const Text& sPath) {
  constexpr size_t kMaiorCaminho = 32767;
  return sPath.size() <= kMaiorCaminho && sPath.find(u'\0') == Text::npos;
}

Text cInifile::get_Value() const {
  return ReadProfile(AnsiArgument(section_), AnsiArgument(key_), AnsiArgument(default_),
                     kValueCapacity, AnsiArgument(path_));
}

void cInifile::let_Value(const Text& sValue) {
  Text cleaned;
  cleaned.reserve(sValue.size());
  for (char16_t c : sValue) {
    if (c != u'\0') cleaned.push_back(c);
  }
  if (BreaksLine(section_) || BreaksLine(key_) || BreaksLine(cleaned)) {
    last_return_code_ = 0;
    return;
  }
  last_return_code_ =
      WritePrivateProfileStringA(AnsiArgument(section_).get(), AnsiArgument(key_).get(),
                                 AnsiArgument(cleaned).get(), AnsiArgument(path_).get());
}

void cInifile::DeleteKey() {
  if (BreaksLine(section_) || BreaksLine(key_)) {
    last_return_code_ = 0;
    return;
  }
  last_return_code_ = WritePrivateProfileStringA(
      AnsiArgument(section_).get(), AnsiArgument(key_).get(), nullptr, AnsiArgument(path_).get());
}

void cInifile::DeleteSection() {
  if (BreaksLine(section_)) {
    last_return_code_ = 0;
    return;
  }
  last_return_code_ = WritePrivateProfileStringA(AnsiArgument(section_).get(), nullptr, nullptr,
                                                 AnsiArgument(path_).get());
}

Text cInifile::get_INISection() const {
  return ReadProfile(AnsiArgument(section_), AnsiArgument(), AnsiArgument(default_), kListCapacity,
                     AnsiArgument(path_));
}

// The text goes to the platform with no key name, which removes the section;
// the platform ignores the text itself, so only the section name can break a
// line here.
void cInifile::let_INISection(const Text& sSection) {
  if (BreaksLine(section_)) {
    last_return_code_ = 0;
    return;
  }
  last_return_code_ =
      WritePrivateProfileStringA(AnsiArgument(section_).get(), nullptr,
                                 AnsiArgument(sSection).get(), AnsiArgument(path_).get());
}

Text cInifile::get_Sections() const {
  return ReadProfile(AnsiArgument(), AnsiArgument(), AnsiArgument(default_), kListCapacity,
                     AnsiArgument(path_));
}

namespace {

// Adds the names of a list, each followed by a NUL, to names and count;
// characters after the last NUL are no name. Empty pieces become entries
// only when keep_empty is set.
void SplitNames(const Text& list, bool keep_empty, std::vector<Text>& names, int32_t& count) {
  if (list.empty()) return;
  size_t pos = 0;
  size_t next = list.find(u'\0', pos);
  while (next != Text::npos) {
    if (keep_empty || next > pos) {
      ++count;
      names.push_back(list.substr(pos, next - pos));
    }
    pos = next + 1;
    next = list.find(u'\0', pos);
  }
}

}  // namespace

void cInifile::EnumerateCurrentSection(std::vector<Text>& sKey, int32_t& iCount) const {
  iCount = 0;
  sKey.assign(1, Text());
  SplitNames(get_INISection(), /*keep_empty=*/true, sKey, iCount);
}

void cInifile::EnumerateAllSections(std::vector<Text>& sSections, int32_t& iCount) const {
  iCount = 0;
  sSections.assign(1, Text());
  SplitNames(get_Sections(), /*keep_empty=*/false, sSections, iCount);
}

}  // namespace brevantor
