// The components of the plug-in's installation: the operating system's base
// folder and folder test, the connection settings of the configuration
// file, and the data-access component on ODBC.
#pragma once

#include <memory>

#include "dal/odbc/odbc_dal_ligacao.h"
#include "platform/components.h"

namespace brevantor {

std::shared_ptr<ComponentFactory> ComponentesDaInstalacao();

// The data-access component's settings as the installation gives them, read
// anew at each call (the factory calls it for every component, so once per
// open): the SQL Server driver that the installation's setting names
// (platform/installation_setting.h), or the platform's default driver when
// it is not set.
DefinicoesOdbc DefinicoesOdbcDaInstalacao();

}  // namespace brevantor
