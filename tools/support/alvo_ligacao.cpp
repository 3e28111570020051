#include "alvo_ligacao.h"

#include "dal/odbc/odbc_inspection.h"

namespace brevantor::ferramenta {
namespace {

Login LoginDe(odbc::Login login) {
  switch (login) {
    case odbc::Login::kSql:
      return Login::kSql;
    case odbc::Login::kIntegrated:
      return Login::kIntegrada;
    case odbc::Login::kNone:
      break;
  }
  return Login::kNenhum;
}

}  // namespace

std::optional<AlvoLigacao> DescreverAlvo(const Text& sLigacao, DalLigacao& oDal) {
  odbc::Inspection* inspecao = odbc::InspectionOf(oDal);
  if (inspecao == nullptr) return std::nullopt;
  const odbc::Target target = inspecao->TargetFor(sLigacao);

  AlvoLigacao alvo;
  alvo.servidor = target.settings.source;
  alvo.base_dados = target.settings.catalog;
  alvo.fonte = target.data_source.name;
  alvo.fonte_odbc = !alvo.fonte.empty();
  if (!alvo.fonte_odbc) alvo.driver = target.driver;
  alvo.login = LoginDe(target.login);
  if (alvo.login == Login::kSql) alvo.utilizador = target.settings.user;
  return alvo;
}

}  // namespace brevantor::ferramenta
