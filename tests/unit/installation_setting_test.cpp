// The installation's settings file on Linux, read from a file of the test's
// own in place of /etc/brevantor/brevantor.conf.
#include "platform/installation_setting.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/linux/installation_file.h"
#include "support/temp_folder.h"

namespace brevantor {
namespace {

TEST(InstallationSettingTest, TheDriverLineOfTheFileAsAnIntegratorWritesIt) {
  struct Caso {
    std::string conteudo;
    const char16_t* esperado;
  };
  const Caso casos[] = {
      {"SqlServerDriver=ODBC Driver 18 for SQL Server\n", u"ODBC Driver 18 for SQL Server"},
      {"# the SQL Server driver\r\n  sqlserverdriver =  FreeTDS  \r\n", u"FreeTDS"},
      {"SqlServerDriver=A\nOther=B\nSQLSERVERDRIVER=C\n", u"C"},
      {"; SqlServerDriver=A\n#SqlServerDriver=B\nSqlServerDriverX=C\nSqlServerDriver\n", u""},
      {"SqlServerDriver=Driver a=b €\n", u"Driver a=b €"},
      {"SqlServerDriver=\n", u""},
      {"SqlServerDriver=big\n" + std::string(70 * 1024, '#'), u""},
  };
  test_support::TempFolder pasta;
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.conteudo.substr(0, 80));
    pasta.Write("brevantor.conf", caso.conteudo);
    EXPECT_EQ(InstallationSettingOfFile(pasta.PathOf("brevantor.conf"), kSettingSqlServerDriver),
              caso.esperado);
  }
  // No file, or a folder in its place: not set.
  EXPECT_EQ(InstallationSettingOfFile(pasta.PathOf("none.conf"), kSettingSqlServerDriver), u"");
  std::filesystem::create_directory(pasta.PathOf("folder.conf"));
  EXPECT_EQ(InstallationSettingOfFile(pasta.PathOf("folder.conf"), kSettingSqlServerDriver), u"");
}

}  // namespace
}  // namespace brevantor
