// The components of the plug-in's installation: the operating system's base
// folder and folder test, the connection settings of the configuration
// file, and the data-access component on ODBC.
#pragma once

#include <memory>

#include "platform/components.h"

namespace brevantor {

std::shared_ptr<ComponentFactory> ComponentesDaInstalacao();

}  // namespace brevantor
