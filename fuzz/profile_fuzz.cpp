// The profile functions on a file of random bytes, through a random sequence
// of their six operations: reads always stay inside exact-size buffers and
// end in a NUL, lists are cut the Windows way, and a value read right after
// it was written reads back as written.
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "platform/profile_functions.h"

namespace {

using brevantor::fuzz::Require;

// A folder of our own for the file under test, removed with the file at the
// end of the run.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/profile_fuzz.XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    folder_ = pattern;
    file_ = folder_ + "/test.ini";
  }
  ~TemporaryFolder() {
    ::unlink(file_.c_str());
    ::rmdir(folder_.c_str());
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& File() const { return file_; }

 private:
  std::string folder_;
  std::string file_;
};

const TemporaryFolder& Folder() {
  static const TemporaryFolder folder;
  return folder;
}

// Bytes of an INI file: mostly the characters that shape its lines.
std::string RandomBytes(FuzzedDataProvider& input, size_t max_length) {
  static constexpr std::string_view kAlphabet = "[]=;\"' \t\r\naAbBkKsS1\xe7\xc7\xe3\xc3";
  const size_t length = input.ConsumeIntegralInRange<size_t>(0, max_length);
  std::string bytes;
  for (size_t i = 0; i < length && input.remaining_bytes() > 0; ++i) {
    const auto pick = input.ConsumeIntegral<uint8_t>();
    bytes += pick < 0xE0 ? kAlphabet[pick % kAlphabet.size()]
                         : static_cast<char>(input.ConsumeIntegral<uint8_t>());
  }
  return bytes;
}

// A section or key name, or a value: the text a C string can carry.
std::string RandomCText(FuzzedDataProvider& input, size_t max_length) {
  // A few fixed names, in two letter cases, so that operations meet.
  static constexpr const char* kNames[] = {"a", "A", "Liga\xe7\xe3o", "LIGA\xc7\xc3O", "k", " k "};
  std::string text;
  if (input.ConsumeBool()) {
    text = kNames[input.ConsumeIntegralInRange<size_t>(0, std::size(kNames) - 1)];
  } else {
    text = RandomBytes(input, max_length);
  }
  std::erase(text, '\0');
  return text;
}

DWORD RandomCapacity(FuzzedDataProvider& input) {
  switch (input.ConsumeIntegralInRange(0, 5)) {
    case 0:
      return input.ConsumeIntegralInRange<DWORD>(0, 3);
    case 1:
      return 255;
    case 2:
      return 8192;
    default:
      return input.ConsumeIntegralInRange<DWORD>(0, 300);
  }
}

// Blanks as the profile functions trim them.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool HasLineBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; }

bool HasBlankEnds(std::string_view s) { return !s.empty() && Trim(s).size() != s.size(); }

// Names whose written line reads back as that name: no line break, no
// blanks at the ends, no "]" in a section name; a key name with no "=", not
// starting as a comment (";") or as a section header ("[").
bool ReadableSection(std::string_view s) {
  return !HasLineBreak(s) && !HasBlankEnds(s) && s.find(']') == std::string_view::npos;
}

bool ReadableKey(std::string_view s) {
  return !HasLineBreak(s) && !HasBlankEnds(s) && s.find('=') == std::string_view::npos &&
         (s.empty() || (s.front() != ';' && s.front() != '['));
}

// What a read of a written value yields: without the blanks at its ends and
// without one pair of matching quotes around it.
std::string_view AsRead(std::string_view value) {
  value = Trim(value);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// A capacity that holds anything the fuzzer writes: at most 2048 bytes of
// file and 32 writes of at most 330 bytes each.
constexpr DWORD kBig = 1 << 16;

struct ReadResult {
  DWORD count;
  std::string bytes;  // the buffer after the read, up to two bytes past the count
};

// One read into a heap buffer of exactly `capacity` bytes, filled with a
// marker first so that a missing NUL shows.
ReadResult Read(const char* section, const char* key, const char* default_text, DWORD capacity,
                const std::string& file) {
  auto buffer = std::make_unique<char[]>(capacity);
  std::memset(buffer.get(), 0x7F, capacity);
  const DWORD count =
      GetPrivateProfileStringA(section, key, default_text, buffer.get(), capacity, file.c_str());
  if (capacity == 0) {
    Require(count == 0, "a read into no buffer copies nothing");
    return {0, {}};
  }
  Require(count < capacity, "a read returns less than its capacity");
  Require(buffer[count] == '\0', "a read ends in a NUL");
  return {count, std::string(buffer.get(), std::min<size_t>(capacity, size_t{count} + 2))};
}

// The value read with capacity `capacity` is the read of a big enough
// buffer, cut to capacity - 1.
void CheckValueRead(const ReadResult& read, std::string_view expected, DWORD capacity) {
  if (capacity == 0) return;
  const std::string_view cut = expected.substr(0, capacity - 1);
  Require(read.count == cut.size(), "a value read returns the length of the cut value");
  Require(std::string_view(read.bytes).substr(0, cut.size()) == cut, "a value read is cut");
}

// A list read with capacity `capacity` against the same list read whole
// (`whole`: each name followed by a NUL, without the final NUL).
void CheckListRead(const ReadResult& read, std::string_view whole, DWORD capacity) {
  if (capacity == 0) return;
  const std::string_view bytes = read.bytes;
  if (capacity == 1) {
    Require(read.count == 0 && bytes[0] == '\0', "a list in one byte is one NUL");
    return;
  }
  if (whole.size() + 1 <= capacity) {
    // It fits: the names and one more NUL. Where it fits exactly, a count of
    // capacity - 2 as for a cut list is taken too: the bytes are the same.
    const bool exact_fit_as_cut = whole.size() + 1 == capacity && read.count == capacity - 2;
    Require(read.count == whole.size() || exact_fit_as_cut, "a list that fits is not cut");
    Require(bytes.substr(0, whole.size()) == whole && bytes[whole.size()] == '\0',
            "a list that fits is copied whole with a final NUL");
    return;
  }
  Require(read.count == capacity - 2, "a cut list returns capacity - 2");
  Require(bytes.substr(0, capacity - 2) == whole.substr(0, capacity - 2),
          "a cut list starts with the whole list");
  Require(bytes[capacity - 2] == '\0' && bytes[capacity - 1] == '\0',
          "a cut list ends in two NULs");
}

// Reads a list, once whole and once into the random capacity.
void ReadList(const char* section, const char* default_text, DWORD capacity,
              const std::string& file) {
  const ReadResult read = Read(section, nullptr, default_text, capacity, file);
  // A missing section reads as the default: only an empty one reads as a list.
  if (default_text != nullptr && Trim(default_text).size() > 0) return;
  const ReadResult whole = Read(section, nullptr, default_text, kBig, file);
  Require(whole.count == 0 || (whole.bytes[whole.count - 1] == '\0'),
          "every name of a whole list ends in a NUL");
  CheckListRead(read, std::string_view(whole.bytes).substr(0, whole.count), capacity);
}

void WriteFile(const std::string& file, const std::string& bytes) {
  std::unique_ptr<FILE, decltype(&std::fclose)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
  Require(out != nullptr, "the test file can be created");
  Require(std::fwrite(bytes.data(), 1, bytes.size(), out.get()) == bytes.size(),
          "the test file can be written");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string& file = Folder().File();
  if (input.ConsumeBool()) {
    WriteFile(file, RandomBytes(input, 2048));
  } else {
    ::unlink(file.c_str());
  }

  int operations = 0;
  while (input.remaining_bytes() > 0 && ++operations <= 32) {
    const int operation = input.ConsumeIntegralInRange(0, 5);
    const std::string section = RandomCText(input, 12);
    const std::string key = RandomCText(input, 12);
    const std::string text = RandomCText(input, 300);
    const bool text_absent = input.ConsumeBool();
    const DWORD capacity = RandomCapacity(input);
    const char* const default_text = text_absent ? nullptr : text.c_str();

    switch (operation) {
      case 0: {  // read one value
        const ReadResult read = Read(section.c_str(), key.c_str(), default_text, capacity, file);
        const ReadResult whole = Read(section.c_str(), key.c_str(), default_text, kBig, file);
        CheckValueRead(read, std::string_view(whole.bytes).substr(0, whole.count), capacity);
        break;
      }
      case 1:  // list key names
        ReadList(section.c_str(), default_text, capacity, file);
        break;
      case 2:  // list section names
        ReadList(nullptr, default_text, capacity, file);
        break;
      case 3: {  // write one value, and read it back
        const BOOL written =
            WritePrivateProfileStringA(section.c_str(), key.c_str(), text.c_str(), file.c_str());
        Require(written != 0, "a write in a writable folder succeeds");
        const ReadResult read = Read(section.c_str(), key.c_str(), "", capacity, file);
        if (ReadableSection(section) && ReadableKey(key) && !HasLineBreak(text)) {
          CheckValueRead(read, AsRead(text), capacity);
        }
        break;
      }
      case 4:  // delete one key
        Require(
            WritePrivateProfileStringA(section.c_str(), key.c_str(), nullptr, file.c_str()) != 0,
            "a delete in a writable folder succeeds");
        break;
      case 5:  // delete a section
        Require(
            WritePrivateProfileStringA(section.c_str(), nullptr, default_text, file.c_str()) != 0,
            "a section delete in a writable folder succeeds");
        break;
    }
  }
  return 0;
}
