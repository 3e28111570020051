// The registry reader of the installation's settings, pointed at a key of
// the test's own under HKEY_CURRENT_USER in place of HKLM\Software\Brevantor.
#include "platform/installation_setting.h"

#include <gtest/gtest.h>

#include "platform/windows/registry_text.h"

namespace brevantor {
namespace {

constexpr wchar_t kChave[] = L"Software\\BrevantorTesteDefinicoes";
constexpr REGSAM kVista = sizeof(void*) == 8 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;

class InstallationRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kChave, 0, nullptr, 0, KEY_SET_VALUE | kVista,
                              nullptr, &chave_, nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    RegCloseKey(chave_);
    RegDeleteTreeW(HKEY_CURRENT_USER, kChave);
  }
  void Definir(const wchar_t* nome, DWORD tipo, const void* dados, DWORD bytes) {
    ASSERT_EQ(RegSetValueExW(chave_, nome, 0, tipo, static_cast<const BYTE*>(dados), bytes),
              ERROR_SUCCESS);
  }
  std::optional<Text> Ler(const wchar_t* nome) {
    return RegistryText(HKEY_CURRENT_USER, reinterpret_cast<const char16_t*>(kChave), nome);
  }

  HKEY chave_ = nullptr;
};

TEST_F(InstallationRegistryTest, TheDriverValueAsTheInstallerWritesIt) {
  const wchar_t driver[] = L"ODBC Driver 18 for SQL Server";
  Definir(L"SqlServerDriver", REG_SZ, driver, sizeof driver);
  EXPECT_EQ(Ler(L"SqlServerDriver"), Text(u"ODBC Driver 18 for SQL Server"));
  // A value written without its final NUL reads the same.
  Definir(L"SemNul", REG_SZ, driver, sizeof driver - sizeof(wchar_t));
  EXPECT_EQ(Ler(L"SemNul"), Text(u"ODBC Driver 18 for SQL Server"));
  // Missing, or of another type: not set.
  EXPECT_EQ(Ler(L"Outro"), std::nullopt);
  const DWORD numero = 18;
  Definir(L"Numero", REG_DWORD, &numero, sizeof numero);
  EXPECT_EQ(Ler(L"Numero"), std::nullopt);
  EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, u"Software\\BrevantorNaoExiste", L"SqlServerDriver"),
            std::nullopt);
  // The machine's own setting is not set in the test prefix.
  EXPECT_EQ(InstallationSetting(kSettingSqlServerDriver), u"");
}

}  // namespace
}  // namespace brevantor
