// The database open and close of a company, as the plug-in runs them; the
// support tool runs the very same steps.
#pragma once

#include <functional>

#include "platform/components.h"
#include "plugin/solucao.h"

namespace brevantor {
// pLigarBaseDados: a new data-access component in moDal, the connection
// settings asked of the connection-settings component (a second time, anew,
// when the server, the database or the user is missing) and stored in the
// state, the connection string composed and opened. True when the open
// succeeded; when the company code names no configuration file no database
// is tried and the answer is false. A failure passes to the caller, its
// description without the connection string or the password. ligacao_vista,
// when given, is shown the connection string just before the open.
bool LigarBaseDados(ComponentFactory& factory, Solucao::Estado& estado,
                    const std::function<void(const Text& sLigacao)>& ligacao_vista = nullptr);

// pDesligarBaseDados: asks moDal to close, ignoring any failure, and empties
// it; always true.
bool DesligarBaseDados(Solucao::Estado& estado);

}  // namespace brevantor
