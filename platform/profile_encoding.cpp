#include "platform/profile_encoding.h"

#include "platform/code_page.h"

namespace brevantor::profile {
namespace {

constexpr std::string_view kUtf16LittleEndianMark = "\xFF\xFE";

}  // namespace

bool IsUtf16LittleEndian(std::string_view bytes) {
  return bytes.substr(0, kUtf16LittleEndianMark.size()) == kUtf16LittleEndianMark;
}

std::string AnsiFromUtf16LittleEndian(std::string_view bytes) {
  bytes.remove_prefix(kUtf16LittleEndianMark.size());
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return ToAnsi(text);
}

std::string AnsiTextOfFile(std::string bytes) {
  return IsUtf16LittleEndian(bytes) ? AnsiFromUtf16LittleEndian(bytes) : bytes;
}

}  // namespace brevantor::profile
