// What both benchmarks share: a statement run directly through ODBC, as the
// component ran every statement before it kept the last query prepared, and
// the end of a run that fails.
#pragma once

#include <functional>
#include <vector>

#include "dal/odbc/odbc_handle.h"

namespace brevantor::medicao {

// Runs `sql` on a statement handle of its own on `dbc` with `valores` bound,
// then `ler` on it while the values are still bound. A Failure when the
// statement fails.
void ExecutarDireto(SQLHDBC dbc, Text sql, const std::vector<Variant>& valores,
                    const std::function<void(const odbc::Handle&)>& ler);

// Runs a benchmark's main; a Failure that ends it is printed and exits with 1.
int Correr(int (*principal)(int, char**), int argc, char** argv);

}  // namespace brevantor::medicao
