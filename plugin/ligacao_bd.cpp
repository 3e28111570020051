// Opening and closing the company database.
#include "plugin/ligacao_bd.h"

#include "dal/odbc/string_ligacao.h"
#include "platform/withheld_message.h"
#include "plugin/configuracao.h"

namespace brevantor {

namespace {

// Asks the connection-settings component for the settings of the state's
// configuration file, a second time, anew, when the server, the database or
// the user is missing. A file that FicheiroALer refuses is given to the
// component as the empty text, which names no file.
void LerDefinicoesLigacao(ComponentFactory& factory, Solucao::Estado& e) {
  auto config = factory.CriarConfigLigacao();
  config->CarregarFicheiro(FicheiroALer(e.msFicheiroConfig, e.msEmpresa));
  auto ler_definicoes = [&] {
    e.msServidor = config->ObterServidor();
    e.msBaseDados = config->ObterBaseDados();
    e.msUtilizadorBD = config->ObterUtilizador();
    e.msPasswordBD = config->ObterPassword();
  };
  ler_definicoes();
  if (e.msServidor.empty() || e.msBaseDados.empty() || e.msUtilizadorBD.empty()) {
    config->DefinirModo(false);
    config->RecolherDefinicoes();
    ler_definicoes();
  }
}

}  // namespace

bool LigarBaseDados(ComponentFactory& factory, Solucao::Estado& e,
                    const std::function<void(const Text& sLigacao)>& ligacao_vista) {
  e.moDal = factory.CriarDalLigacao();
  LerDefinicoesLigacao(factory, e);
  const Text ligacao = ComporStringLigacao(u"MSDataShape", u"SQLOLEDB", e.msServidor, e.msBaseDados,
                                           e.msUtilizadorBD, e.msPasswordBD);
  if (ligacao_vista) ligacao_vista(ligacao);
  try {
    if (FicheiroALer(e.msFicheiroConfig, e.msEmpresa).empty()) return false;
    return e.moDal->AbrirLigacao(ligacao);
  } catch (const Failure& falha) {
    // Whatever the component says, the user never sees the password or the
    // connection string.
    throw Failure(falha.Number(), falha.Source(),
                  WithholdSecrets(falha.Description(), e.msPasswordBD, ligacao), falha.SqlState());
  }
}

bool DesligarBaseDados(Solucao::Estado& e) {
  try {
    if (e.moDal) e.moDal->FecharLigacao();
  } catch (...) {
    // A close that fails leaves nothing to do.
  }
  e.moDal.reset();
  return true;
}

bool Solucao::pLigarBaseDados() { return LigarBaseDados(*factory_, *estado_); }

bool Solucao::pDesligarBaseDados() { return DesligarBaseDados(*estado_); }

}  // namespace brevantor
