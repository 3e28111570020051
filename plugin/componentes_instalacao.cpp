#include "plugin/componentes_instalacao.h"

#include "dal/config_ligacao.h"
#include "dal/odbc_dal_ligacao.h"

namespace brevantor {
namespace {

class FactoryInstalacao : public ComponentFactory {
 public:
  std::shared_ptr<PastaBase> CriarPastaBase() override { return PlatformPastaBase(); }
  std::shared_ptr<SistemaFicheiros> CriarSistemaFicheiros() override {
    return PlatformSistemaFicheiros();
  }
  std::shared_ptr<ConfigLigacao> CriarConfigLigacao() override { return CriarConfigLigacaoIni(); }
  std::shared_ptr<DalLigacao> CriarDalLigacao() override { return CriarDalLigacaoOdbc(); }
};

}  // namespace

std::shared_ptr<ComponentFactory> ComponentesDaInstalacao() {
  return std::make_shared<FactoryInstalacao>();
}

}  // namespace brevantor
