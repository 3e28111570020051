#include "avisos_ligacao.h"

#include "platform/odbc_visibility.h"
#include "texto_seguro.h"

namespace brevantor::ferramenta {
namespace {

constexpr char16_t kLigacao[] = u"Ligação";
constexpr size_t kFontesNomeadas = 5;

std::string Bits(const OdbcDaInstalacao& odbc) { return std::to_string(odbc.bits) + "-bit"; }

std::string Nomes(const std::vector<odbc::DataSource>& fontes) {
  std::string nomes;
  for (size_t i = 0; i < fontes.size() && i < kFontesNomeadas; ++i) {
    nomes += (i == 0 ? "" : ", ") + Aspas(fontes[i].name);
  }
  if (fontes.size() > kFontesNomeadas) nomes += ", ...";
  return nomes;
}

}  // namespace

std::vector<AvisoConfiguracao> AvisosDaLigacao(const Text& sServidor, const Text& sBaseDados,
                                               const OdbcDaInstalacao& odbc) {
  std::vector<AvisoConfiguracao> avisos;
  auto avisar = [&](const char16_t* chave, std::string texto) {
    avisos.push_back({0, std::move(texto), kLigacao, chave});
  };
  const std::string como_servidor =
      "the plug-in takes it for a SQL Server host through the ODBC driver " +
      Aspas(odbc.controlador_sql_server);
  if (sServidor.empty()) {
    avisar(u"Servidor", "is empty: the plug-in asks the ODBC driver " +
                            Aspas(odbc.controlador_sql_server) +
                            " for no server, and the open fails");
  } else if (const odbc::DataSource fonte = odbc.Fonte(sServidor); fonte.name.empty()) {
    const std::optional<Text> aviso_fontes = DataSourceVisibilityNotice();
    if (!odbc.fontes.empty()) {
      avisar(u"Servidor", Aspas(sServidor) + " names no ODBC data source of " + Bits(odbc) +
                              " programs, though there are " + std::to_string(odbc.fontes.size()) +
                              " (" + Nomes(odbc.fontes) + "), so " + como_servidor);
    } else if (aviso_fontes) {
      avisar(u"Servidor", Aspas(sServidor) + " names no ODBC data source, and " +
                              ToUtf8(*aviso_fontes) + ": " + como_servidor);
    }
  } else if (!odbc.ControladorInstalado(fonte.driver)) {
    avisar(u"Servidor", Aspas(sServidor) + " is the ODBC data source " + Aspas(fonte.name) +
                            ", whose driver " + Aspas(fonte.driver) + " is not installed for " +
                            Bits(odbc) + " programs: the open fails");
  }
  if (sBaseDados.empty()) {
    avisar(u"Empresa",
           "is empty: the plug-in names no database (a SQL Server host gives the login's default "
           "database, a data source its own)");
  }
  return avisos;
}

}  // namespace brevantor::ferramenta
