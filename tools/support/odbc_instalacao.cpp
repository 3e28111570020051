/*
 * Takes a snapshot of the ODBC set-up and answers questions about it. LerOdbcDaInstalacao fills
 * the structure once; the methods then search its lists without asking the driver manager again.
 * Names are compared without regard to ASCII case.
 */
#include "odbc_instalacao.h"

#include <filesystem>
#include <system_error>

#include "dal/odbc/odbc_dal_ligacao.h"
#include "dal/odbc/odbc_inspection.h"
#include "platform/ascii_case.h"
#include "platform/installation_setting.h"
#include "plugin/componentes_instalacao.h"

namespace brevantor::ferramenta {

std::vector<Text> OdbcDaInstalacao::ControladoresSqlServer() const {
  std::vector<Text> sql_server;
  for (const Text& driver : controladores) {
    const Text nome = AsciiLower(driver);
    // "ODBC Driver 18 for SQL Server" matches by its lowered name; "FreeTDS" holds neither phrase
    // and is left to DriverNamed.
    if (nome.find(u"sql server") != Text::npos || nome.find(u"sql native client") != Text::npos ||
        odbc::DriverNamed(driver) == odbc::Driver::kFreeTds) {
      sql_server.push_back(driver);
    }
  }
  return sql_server;
}

bool OdbcDaInstalacao::ControladorInstalado(const Text& driver) const {
  for (const Text& instalado : controladores) {
    if (SameAsciiLetters(instalado, driver)) return true;
  }
  // unixODBC takes a data source's driver as a library file too.
  std::error_code erro;
  // With an error code passed, a path that cannot be examined counts as not installed instead of
  // throwing.
  return driver.find(u'/') != Text::npos &&
         std::filesystem::is_regular_file(std::filesystem::path(driver), erro);
}

odbc::DataSource OdbcDaInstalacao::Fonte(const Text& nome) const {
  if (nome.empty()) return {};
  for (const odbc::DataSource& fonte : fontes) {
    if (SameAsciiLetters(fonte.name, nome)) return fonte;
  }
  return {};
}

OdbcDaInstalacao LerOdbcDaInstalacao() {
  OdbcDaInstalacao o;
  // Pointers of 8 bytes give 64.
  o.bits = static_cast<int>(sizeof(void*) * 8);
  o.controlador_definido = !InstallationSetting(kSettingSqlServerDriver).empty();
  o.controlador_sql_server = DefinicoesOdbcDaInstalacao().controlador_sql_server;
  o.lugar_definicao = InstallationSettingPlace(kSettingSqlServerDriver);
  // Asked of a component of the installation's own, as a host's open meets
  // the driver manager.
  const std::shared_ptr<DalLigacao> componente = CriarDalLigacaoOdbc(DefinicoesOdbcDaInstalacao());
  // Reached through componente, which is therefore held until the function returns.
  odbc::Inspection& inspecao = *odbc::InspectionOf(*componente);
  try {
    o.fontes = inspecao.DataSources();
    // If this call fails, the data sources already read are kept.
    o.controladores = inspecao.InstalledDrivers();
  } catch (const Failure&) {
    // No ODBC environment: nothing is offered.
  }
  return o;
}

}  // namespace brevantor::ferramenta
