// The data-access component on ODBC.
#pragma once

#include <memory>

#include "platform/components.h"

namespace brevantor {

std::shared_ptr<DalLigacao> CriarDalLigacaoOdbc();

}  // namespace brevantor
