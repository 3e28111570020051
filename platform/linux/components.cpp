// The installation's components on Linux.
#include "platform/components.h"

#include <sys/stat.h>

#include "dal/config_ligacao.h"
#include "dal/odbc_dal_ligacao.h"

namespace brevantor {
namespace {

// The machine-wide configuration folder.
class PastaBaseLinux : public PastaBase {
 public:
  Text ObterPasta() override { return u"/etc"; }
};

class SistemaFicheirosLinux : public SistemaFicheiros {
 public:
  bool PastaExiste(const Text& sPasta) override {
    struct stat info {};
    return stat(ToUtf8(sPasta).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  }
};

class FactoryLinux : public ComponentFactory {
 public:
  std::shared_ptr<PastaBase> CriarPastaBase() override {
    return std::make_shared<PastaBaseLinux>();
  }
  std::shared_ptr<SistemaFicheiros> CriarSistemaFicheiros() override {
    return std::make_shared<SistemaFicheirosLinux>();
  }
  std::shared_ptr<ConfigLigacao> CriarConfigLigacao() override { return CriarConfigLigacaoIni(); }
  std::shared_ptr<DalLigacao> CriarDalLigacao() override { return CriarDalLigacaoOdbc(); }
};

}  // namespace

std::shared_ptr<ComponentFactory> PlatformComponentFactory() {
  return std::make_shared<FactoryLinux>();
}

}  // namespace brevantor
