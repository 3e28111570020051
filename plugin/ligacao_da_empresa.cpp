// The route of an open company to its database: open, save, close.
#include "plugin/ligacao_da_empresa.h"

#include "dal/comandos/dal_comandos.h"
#include "dal/odbc/string_ligacao.h"
#include "platform/coercion.h"
#include "platform/withheld_message.h"
#include "plugin/listas_documentos.h"

namespace brevantor {

LigacaoDaEmpresa::LigacaoDaEmpresa(ComponentFactory& factory) {
  estado_.moDal = factory.CriarDalLigacao();
}

// --- Open -------------------------------------------------------------------

void LigacaoDaEmpresa::Abrir(ComponentFactory& factory, const Text& sEmpresa,
                             const Text& sUserLogin, bool& bAberta,
                             const ObservacaoAbertura& observacao) {
  bAberta = false;
  estado_.msUserLogin = sUserLogin;
  estado_.msEmpresa = sEmpresa;
  const LocalizacaoConfiguracao local = pLerConfiguracao(factory);
  if (observacao.configuracao_lida) observacao.configuracao_lida(local);
  if (pLigarBaseDados(factory, observacao.ligacao_vista)) {
    DalComandos::ConnectionSet(estado_.moDal);
    bAberta = true;
  }
  pCompatibilizarBaseDados();
}

LocalizacaoConfiguracao LigacaoDaEmpresa::pLerConfiguracao(ComponentFactory& factory) {
  return LerConfiguracaoDaEmpresa(factory, estado_);
}

// A new component in moDal (the one it held is released without being
// closed), the settings, the connection string composed and opened. When
// the company code names no configuration file no database is tried and
// the answer is false. A failure's description never holds the connection
// string or the password.
bool LigacaoDaEmpresa::pLigarBaseDados(
    ComponentFactory& factory, const std::function<void(const Text& sLigacao)>& ligacao_vista) {
  Solucao::Estado& e = estado_;
  e.moDal = factory.CriarDalLigacao();
  pLerDefinicoesLigacao(factory);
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

// The connection-settings component asked for the settings of the
// configuration file, a second time, anew, when the server, the database or
// the user is missing. A file that FicheiroALer refuses is given to it as
// the empty text, which names no file.
void LigacaoDaEmpresa::pLerDefinicoesLigacao(ComponentFactory& factory) {
  Solucao::Estado& e = estado_;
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

// The place where the company database is brought up to what the plug-in
// needs; it needs nothing yet.
void LigacaoDaEmpresa::pCompatibilizarBaseDados() {
  try {
  } catch (const Failure& falha) {
    throw Failure(falha.Number(), u"pCompatibilizarBaseDados", falha.Description(),
                  falha.SqlState());
  }
}

// --- Save -------------------------------------------------------------------

bool LigacaoDaEmpresa::DocumentoRetificativo(const Text& sTipoDoc, const Text& sSerie) const {
  return DocumentoNaLista(estado_.msDocumentos, sTipoDoc, sSerie);
}

// The commands of a save reach this company's own database, also when
// another company on this thread was opened after it.
void LigacaoDaEmpresa::pUsarComponente() const { DalComandos::ConnectionSet(estado_.moDal); }

std::shared_ptr<Recordset> LigacaoDaEmpresa::LerCabecalho(const ChaveDocumento& chave) const {
  pUsarComponente();
  auto cabecalho = DalComandos::HlpDb_DocGcCab(chave.tipo, chave.numero, chave.serie, chave.ano);
  if (cabecalho->RecordCount() <= 0) return nullptr;
  return cabecalho;
}

Text LigacaoDaEmpresa::MotivoLido(const Recordset& cabecalho) {
  return CoerceToText(cabecalho.Fields(u"REASON"));
}

Gravacao LigacaoDaEmpresa::ComoGravar(const ChaveDocumento& chave, const Text& sTerceiro,
                                      const Text& sMotivo,
                                      const ObservacaoReferencia& observacao) const {
  pUsarComponente();
  const Text referencia =
      ConstruirReferencia(estado_.msDocumentosPesquisa, sTerceiro, chave.tipo, chave.numero,
                          chave.serie, chave.ano, observacao.linhas, observacao.pesquisa);
  return {OuAsterisco(referencia), OuAsterisco(sMotivo)};
}

void LigacaoDaEmpresa::Gravar(const ChaveDocumento& chave, const Gravacao& gravacao) const {
  pUsarComponente();
  DalComandos::HlpDb_DocGcCabReferenceSet(chave.tipo, chave.numero, chave.serie, chave.ano,
                                          gravacao.referencia, gravacao.motivo);
}

// --- Close ------------------------------------------------------------------

bool LigacaoDaEmpresa::Fechar() {
  try {
    if (estado_.moDal) estado_.moDal->FecharLigacao();
  } catch (...) {
    // A close that fails leaves nothing to do.
  }
  estado_.moDal.reset();
  return true;
}

}  // namespace brevantor
