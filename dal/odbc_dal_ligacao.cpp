// Placeholder until the ODBC component lands.
#include "dal/odbc_dal_ligacao.h"

namespace brevantor {
namespace {
class Pendente : public DalLigacao {
 public:
  void FecharLigacao() override {}
  void ExecutarComando(const Text&, const Text&, const std::vector<Variant>&) override {
    throw Failure(-1, u"", u"not connected");
  }
  void ExecutarConsulta(const Text&, const Text&, const std::vector<Variant>&,
                        std::shared_ptr<Recordset>&, int32_t, int32_t) override {
    throw Failure(-1, u"", u"not connected");
  }
  bool AbrirLigacao(const Text&) override { return false; }
};
}  // namespace
std::shared_ptr<DalLigacao> CriarDalLigacaoOdbc() { return std::make_shared<Pendente>(); }
}  // namespace brevantor
