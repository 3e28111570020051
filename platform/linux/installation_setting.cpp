#include "platform/installation_setting.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/ascii_case.h"
#include "platform/linux/installation_file.h"

namespace brevantor {
namespace {

constexpr off_t kMaxSettingsBytes = 64 * 1024;

std::string_view WithoutBlanks(std::string_view t) {
  const size_t begin = t.find_first_not_of(" \t\r");
  if (begin == std::string_view::npos) return {};
  return t.substr(begin, t.find_last_not_of(" \t\r") - begin + 1);
}

}  // namespace

Text InstallationSettingOfFile(const std::string& path, const char16_t* name) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      info.st_size > kMaxSettingsBytes) {
    return Text();
  }
  std::ifstream file(path, std::ios::binary);
  std::string line;
  Text value;
  while (std::getline(file, line)) {
    const std::string_view text = WithoutBlanks(line);
    if (text.empty() || text.front() == '#' || text.front() == ';') continue;
    const size_t equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    if (AsciiLower(FromUtf8(WithoutBlanks(text.substr(0, equals)))) != AsciiLower(Text(name))) {
      continue;
    }
    value = FromUtf8(WithoutBlanks(text.substr(equals + 1)));
  }
  return value;
}

Text InstallationSetting(const char16_t* name) {
  return InstallationSettingOfFile(kInstallationSettingsFile, name);
}

Text InstallationSettingPlace(const char16_t* name) {
  return Text(u"the line ") + name + u"= of \"" + FromUtf8(kInstallationSettingsFile) + u"\"";
}

}  // namespace brevantor
