// The connection-settings component of the installation: the "Ligação" keys
// of the company's configuration file.
#pragma once

#include <memory>

#include "platform/components.h"

namespace brevantor {

std::shared_ptr<ConfigLigacao> CriarConfigLigacaoIni();

}  // namespace brevantor
