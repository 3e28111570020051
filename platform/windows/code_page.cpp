// The system's ANSI code page (CP_ACP). A character that it cannot hold
// becomes "?", without best-fit replacements.
// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include "platform/code_page.h"

namespace brevantor {

std::string ToAnsi(std::u16string_view text) {
  if (text.empty()) return std::string();
  // No single-byte code page holds a character beyond the first plane: a
  // surrogate pair becomes one "?", not one for each half.
  Text single;
  single.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      single.push_back(u'?');
      ++i;
    } else {
      single.push_back(c);
    }
  }
  const auto* wide = reinterpret_cast<const wchar_t*>(single.data());
  int length = static_cast<int>(single.size());
  int size =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, "?", nullptr);
  std::string result(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, result.data(), size, "?",
                      nullptr);
  return result;
}

Text FromAnsi(std::string_view bytes) {
  if (bytes.empty()) return Text();
  int length = static_cast<int>(bytes.size());
  int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, nullptr, 0);
  Text result(static_cast<size_t>(size), u'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), length, reinterpret_cast<wchar_t*>(result.data()),
                      size);
  return result;
}

}  // namespace brevantor
