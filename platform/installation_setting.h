// The settings of the plug-in's installation: set once for the machine by
// whoever installs the plug-in (its installer), apart from every company's
// configuration file, and read anew at each call.
// - Windows: the REG_SZ value NAME of HKLM\Software\Brevantor in the
//   registry view of the library's own bitness (a 32-bit library reads the
//   32-bit view), which the Windows Installer package writes from its
//   properties (SQLSERVERDRIVER for kSettingSqlServerDriver).
// - Linux: the line "NAME=value" of kInstallationSettingsFile (UTF-8; the
//   name without regard to ASCII case, blanks around name and value
//   dropped, lines beginning with "#" or ";" ignored, the last line of a
//   name counts).
// A setting that is not set, or cannot be read, is the empty text.
#pragma once

#include "platform/variant.h"

namespace brevantor {

// The ODBC driver through which the plug-in reaches a SQL Server host.
inline constexpr char16_t kSettingSqlServerDriver[] = u"SqlServerDriver";

Text InstallationSetting(const char16_t* name);

// Where the setting is read, as the reports name it.
Text InstallationSettingPlace(const char16_t* name);

}  // namespace brevantor
