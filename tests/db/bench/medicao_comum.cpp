/*
 * Lets the benchmarks run one statement with its values bound on a handle that lives only for the
 * call, and turns a Failure into a line on stderr and exit code 1.
 */
#include "medicao_comum.h"

#include <cstdio>

#include "dal/odbc/odbc_parameters.h"

namespace brevantor::medicao {

void ExecutarDireto(SQLHDBC dbc, Text sql, const std::vector<Variant>& valores,
                    const std::function<void(const odbc::Handle&)>& ler) {
  odbc::Handle st = odbc::Handle::Allocate(SQL_HANDLE_STMT, dbc);
  odbc::BoundParameters bound(st, valores, {});
  SQLRETURN rc = SQLExecDirectW(st.Get(), odbc::Wide(sql), static_cast<SQLINTEGER>(sql.size()));
  // SQL_NO_DATA is let through: an UPDATE or DELETE that matches no row returns it.
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) throw odbc::FailureFrom(st, {}, u"direct");
  ler(st);
}

int Correr(int (*principal)(int, char**), int argc, char** argv) {
  try {
    return principal(argc, argv);
  } catch (const Failure& f) {
    std::fprintf(stderr, "failure %d: %s\n", f.Number(), ToUtf8(f.Description()).c_str());
    return 1;
  }
}

}  // namespace brevantor::medicao
