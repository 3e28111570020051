// The operating system's part of the installation's components on Linux.
#include "platform/components.h"

#include <sys/stat.h>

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

}  // namespace

std::shared_ptr<PastaBase> PastaBaseDaPlataforma() { return std::make_shared<PastaBaseLinux>(); }

std::shared_ptr<SistemaFicheiros> SistemaFicheirosDaPlataforma() {
  return std::make_shared<SistemaFicheirosLinux>();
}

}  // namespace brevantor
