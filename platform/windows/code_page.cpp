// The system's ANSI code page (CP_ACP). A character that it cannot hold
// becomes "?", without best-fit replacements.
#include "platform/code_page.h"

#include <windows.h>

namespace brevantor {

std::string ToAnsi(std::u16string_view text) {
  if (text.empty()) return std::string();
  const auto* wide = reinterpret_cast<const wchar_t*>(text.data());
  int length = static_cast<int>(text.size());
  int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, length, nullptr, 0, "?",
                                 nullptr);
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
