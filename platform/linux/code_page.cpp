// Windows-1252 stands for the ANSI code page on Linux. The conversion runs
// through iconv; a character that the code page cannot hold becomes "?".
//
// Five bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) have no character in
// Windows-1252. Windows gives them back as the control characters of the
// same number, and so do we, both ways, so that every byte survives a round
// trip through a Text.
#include "platform/code_page.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <stdexcept>
#include <string>

namespace brevantor {
namespace {

constexpr const char* kAnsiCodePage = "WINDOWS-1252";
constexpr const char* kUtf16 = std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE";

// One iconv conversion descriptor, closed when it goes out of scope.
class IconvHandle {
 public:
  IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {
    if (handle_ == reinterpret_cast<iconv_t>(-1)) {
      throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    }
  }
  ~IconvHandle() { iconv_close(handle_); }
  IconvHandle(const IconvHandle&) = delete;
  IconvHandle& operator=(const IconvHandle&) = delete;

  // Converts as much of the input as it can; returns false and leaves
  // errno set when it stops early.
  bool Convert(char*& in, size_t& in_left, char*& out, size_t& out_left) {
    return iconv(handle_, &in, &in_left, &out, &out_left) != static_cast<size_t>(-1);
  }

 private:
  iconv_t handle_;
};

bool IsUndefinedByte(unsigned char byte) {
  return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string ToAnsi(std::u16string_view text) {
  IconvHandle converter(kAnsiCodePage, kUtf16);
  std::string result;
  result.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    // ASCII and the five undefined bytes map to themselves; every other
    // character (a surrogate pair is one) goes to iconv alone, so that a
    // refused one costs no more than its own "?".
    size_t units = 1;
    if (IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      units = 2;
    }
    char16_t c = text[i];
    if (units == 1 && c < 0x80) {
      result.push_back(static_cast<char>(c));
    } else if (units == 1 && c <= 0xFF && IsUndefinedByte(static_cast<unsigned char>(c))) {
      result.push_back(static_cast<char>(c));
    } else {
      char16_t in_units[2] = {text[i], units == 2 ? text[i + 1] : u'\0'};
      char* in = reinterpret_cast<char*>(in_units);
      size_t in_left = units * sizeof(char16_t);
      char out_bytes[8];
      char* out = out_bytes;
      size_t out_left = sizeof(out_bytes);
      if (converter.Convert(in, in_left, out, out_left) && out != out_bytes) {
        result.append(out_bytes, out);
      } else {
        result.push_back('?');
      }
    }
    i += units;
  }
  return result;
}

Text FromAnsi(std::string_view bytes) {
  IconvHandle converter(kUtf16, kAnsiCodePage);
  Text result;
  result.reserve(bytes.size());
  for (char ch : bytes) {
    auto byte = static_cast<unsigned char>(ch);
    if (byte < 0x80 || IsUndefinedByte(byte)) {
      result.push_back(static_cast<char16_t>(byte));
      continue;
    }
    char in_byte = ch;
    char* in = &in_byte;
    size_t in_left = 1;
    char16_t out_units[2];
    char* out = reinterpret_cast<char*>(out_units);
    size_t out_left = sizeof(out_units);
    if (converter.Convert(in, in_left, out, out_left) && out_left == sizeof(char16_t)) {
      result.push_back(out_units[0]);
    } else {
      result.push_back(u'?');
    }
  }
  return result;
}

}  // namespace brevantor
