/*
 * Hands out, behind the abstract ComponentFactory, the concrete parts that the plug-in runs on;
 * callers see only the interfaces, so replacing a part means changing one method here. The ODBC
 * part needs its settings first, so the factory gathers them in the same call that creates it.
 */
#include "plugin/componentes_instalacao.h"

#include "dal/odbc/odbc_handle.h"
#include "platform/installation_setting.h"
#include "plugin/config_ligacao.h"

namespace brevantor {
namespace {

class FactoryInstalacao : public ComponentFactory {
 public:
  std::shared_ptr<PastaBase> CriarPastaBase() override { return PastaBaseDaPlataforma(); }
  std::shared_ptr<SistemaFicheiros> CriarSistemaFicheiros() override {
    return SistemaFicheirosDaPlataforma();
  }
  std::shared_ptr<ConfigLigacao> CriarConfigLigacao() override { return CriarConfigLigacaoIni(); }
  std::shared_ptr<DalLigacao> CriarDalLigacao() override {
    return CriarDalLigacaoOdbc(DefinicoesOdbcDaInstalacao());
  }
};

}  // namespace

std::shared_ptr<ComponentFactory> ComponentesDaInstalacao() {
  return std::make_shared<FactoryInstalacao>();
}

DefinicoesOdbc DefinicoesOdbcDaInstalacao() {
  DefinicoesOdbc definicoes;
  definicoes.controlador_sql_server = InstallationSetting(kSettingSqlServerDriver);
  // Only an empty text brings in the default; any other driver name is passed on as it stands.
  if (definicoes.controlador_sql_server.empty()) {
    definicoes.controlador_sql_server = odbc::kDefaultSqlServerDriver;
  }
  return definicoes;
}

}  // namespace brevantor
