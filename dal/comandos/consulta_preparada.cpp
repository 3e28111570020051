#include "dal/comandos/consulta_preparada.h"

#include <utility>

namespace brevantor {
namespace {

class ConsultaDireta : public ConsultaPreparada {
 public:
  ConsultaDireta(std::shared_ptr<DalLigacao> oDal, Text sConsulta)
      : dal_(std::move(oDal)), consulta_(std::move(sConsulta)) {}

  std::shared_ptr<Recordset> Executar(const std::vector<Variant>& aParametros) override {
    std::shared_ptr<Recordset> oRecordset;
    dal_->ExecutarConsulta(Text(), consulta_, aParametros, oRecordset, -1, 0);
    return oRecordset;
  }

 private:
  std::shared_ptr<DalLigacao> dal_;
  Text consulta_;
};

}  // namespace

std::unique_ptr<ConsultaPreparada> PrepararConsultaEm(const std::shared_ptr<DalLigacao>& oDal,
                                                      const Text& sConsulta) {
  if (auto* preparacao = dynamic_cast<PreparacaoDeConsultas*>(oDal.get())) {
    return preparacao->PrepararConsulta(sConsulta);
  }
  return std::make_unique<ConsultaDireta>(oDal, sConsulta);
}

}  // namespace brevantor
