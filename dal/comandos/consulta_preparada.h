// A query that its caller runs many times with other values, prepared once
// where the component can keep it prepared and true. A component that does
// not offer preparing (an outside one, a test's) runs each time through
// ExecutarConsulta.
#pragma once

#include <memory>
#include <vector>

#include "platform/components.h"

namespace brevantor {

class ConsultaPreparada {
 public:
  virtual ~ConsultaPreparada() = default;
  // The rows of the query for these values, all read, positioned on the
  // first; a failure is a Failure, after which the query can run again.
  virtual std::shared_ptr<Recordset> Executar(const std::vector<Variant>& aParametros) = 0;
};

// The capability of a data-access component that prepares queries. What it
// prepares holds nothing between runs (no rows, no lock) and answers for
// the tables as they are at each run.
class PreparacaoDeConsultas {
 public:
  virtual ~PreparacaoDeConsultas() = default;
  virtual std::unique_ptr<ConsultaPreparada> PrepararConsulta(const Text& sConsulta) = 0;
};

// sConsulta prepared on oDal, or run on it each time when it does not
// prepare. The query holds oDal while it lives.
std::unique_ptr<ConsultaPreparada> PrepararConsultaEm(const std::shared_ptr<DalLigacao>& oDal,
                                                      const Text& sConsulta);

}  // namespace brevantor
