// Opening and closing the company database.
#include "platform/withheld_message.h"
#include "plugin/passos.h"
#include "plugin/string_ligacao.h"

namespace brevantor {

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

bool AbrirLigacaoDaEmpresa(Solucao::Estado& e, const Text& sLigacao) {
  if (FicheiroALer(e.msFicheiroConfig, e.msEmpresa).empty()) return false;
  return e.moDal->AbrirLigacao(sLigacao);
}

Text StringLigacaoDoEstado(const Solucao::Estado& e) {
  return ComporStringLigacao(u"MSDataShape", u"SQLOLEDB", e.msServidor, e.msBaseDados,
                             e.msUtilizadorBD, e.msPasswordBD);
}

Text Solucao::pStringLigacao(const Text& sProvider, const Text& sDataProvider,
                             const Text& sServidor, const Text& sBaseDados, const Text& sUtilizador,
                             const Text& sPassword) {
  return ComporStringLigacao(sProvider, sDataProvider, sServidor, sBaseDados, sUtilizador,
                             sPassword);
}

bool Solucao::pLigarBaseDados() {
  Estado& e = *estado_;
  e.moDal = factory_->CriarDalLigacao();
  LerDefinicoesLigacao(*factory_, e);
  Text ligacao = pStringLigacao(u"MSDataShape", u"SQLOLEDB", e.msServidor, e.msBaseDados,
                                e.msUtilizadorBD, e.msPasswordBD);
  try {
    return AbrirLigacaoDaEmpresa(e, ligacao);
  } catch (const Failure& falha) {
    // Whatever the component says, the user never sees the password or the
    // connection string.
    throw Failure(falha.Number(), falha.Source(),
                  WithholdSecrets(falha.Description(), e.msPasswordBD, ligacao));
  }
}

bool Solucao::pDesligarBaseDados() {
  try {
    if (estado_->moDal) estado_->moDal->FecharLigacao();
  } catch (...) {
    // A close that fails leaves nothing to do.
  }
  estado_->moDal.reset();
  return true;
}

}  // namespace brevantor
