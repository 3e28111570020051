// The file of the installation's settings on Linux (platform/installation_setting.h).
#pragma once

#include <string>

#include "platform/variant.h"

namespace brevantor {

inline constexpr char kInstallationSettingsFile[] = "/etc/brevantor/brevantor.conf";

// The setting `name` of the file at `path`: only a regular file of at most
// 64 KiB is read; otherwise, or when the file lacks the name, empty.
Text InstallationSettingOfFile(const std::string& path, const char16_t* name);

}  // namespace brevantor
