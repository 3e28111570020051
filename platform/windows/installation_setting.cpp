#include "platform/installation_setting.h"

#include "platform/windows/registry_text.h"

namespace brevantor {
namespace {

constexpr char16_t kInstallationSettingsKey[] = u"Software\\Brevantor";

}  // namespace

Text InstallationSetting(const char16_t* name) {
  return RegistryText(HKEY_LOCAL_MACHINE, kInstallationSettingsKey,
                      reinterpret_cast<const wchar_t*>(name))
      .value_or(Text());
}

Text InstallationSettingPlace(const char16_t* name) {
  return Text(sizeof(void*) == 8 ? u"the 64-bit" : u"the 32-bit") + u" registry value HKLM\\" +
         kInstallationSettingsKey + u"\\" + name;
}

}  // namespace brevantor
