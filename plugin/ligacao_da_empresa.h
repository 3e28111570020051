// One company as a plug-in object serves it: the state that its open fills
// (Solucao::Estado: the configuration, the connection settings, the
// data-access component moDal) and the route from there to the company's
// database, in the order the plug-in runs it: open, the save of a
// document's header row, close. Solucao runs its connection members and its
// save hook on one, under their own error handlers; the support tool runs
// the very same steps on one of its own, with hooks where it observes them.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/components.h"
#include "plugin/configuracao.h"
#include "plugin/gravacao_referencia.h"
#include "plugin/solucao.h"
#include "plugin/tratamento_erros.h"

namespace brevantor {

// The titles of the message boxes of the open (ConnectionOpen) and of the
// save (OnVistaVendasGravar); the text of each is TextoDoErro's.
inline constexpr char16_t kTituloAbertura[] = u"Ligação ao Servidor";
inline constexpr char16_t kTituloGravacao[] = u"OnVistaVendasGravar";

// What an open lets its caller observe; each hook may be left empty.
struct ObservacaoAbertura {
  // The configuration file located, and read into the state.
  std::function<void(const LocalizacaoConfiguracao& local)> configuracao_lida;
  // The connection string, just before the database is opened.
  std::function<void(const Text& sLigacao)> ligacao_vista;
};
// How the reference of a save is built: the search for each line's
// article (when empty, the save hook's own), and where each line looked
// up is reported (when given).
struct ObservacaoReferencia {
  PesquisaUltimo pesquisa;
  std::vector<LinhaReferenciada>* linhas = nullptr;
};

class LigacaoDaEmpresa {
 public:
  // No component: a company never opened.
  LigacaoDaEmpresa() = default;
  // A new data-access component, not connected, as a plug-in object is
  // created with; a failure to create it passes to the caller.
  explicit LigacaoDaEmpresa(ComponentFactory& factory);

  const Solucao::Estado& EstadoAtual() const { return estado_; }
  Solucao::Estado& EstadoAtual() { return estado_; }

  // ConnectionOpen's steps: sUserLogin and sEmpresa stored; the
  // configuration file located and read (pLerConfiguracao); a new component
  // in moDal, the connection settings, the connection string and the open
  // (pLigarBaseDados); only when it opened, the component handed to the
  // command module (ConnectionSet); pCompatibilizarBaseDados. bAberta is
  // set false first and true once the opened component is handed over, so
  // that a failure of the last step leaves it true. A failure passes to the
  // caller, after the steps before it left their values in the state.
  void Abrir(ComponentFactory& factory, const Text& sEmpresa, const Text& sUserLogin, bool& bAberta,
             const ObservacaoAbertura& observacao = {});

  // pDesligarBaseDados: moDal asked to close, any failure ignored, and
  // emptied; always true.
  bool Fechar();

  // pDocumentoRetificativo: whether the type and the trimmed series are
  // listed in Documentos.
  bool DocumentoRetificativo(const Text& sTipoDoc, const Text& sSerie) const;

  // The save of one document, in this order (the plug-in reads the
  // customer and the key again from the host's document between the second
  // and the third step, after the reason):
  //   LerCabecalho   this company's component handed to the command
  //                  module, then the document's header row read; nullptr
  //                  when there is none;
  //   MotivoLido     its REASON (a NULL is a failure);
  //   ComoGravar     the reference of the customer's earlier documents for
  //                  the document's live lines, "*" for an empty reference
  //                  or reason;
  //   Gravar         REFERENCE and REASON written into the header row.
  // A failure passes to the caller.
  std::shared_ptr<Recordset> LerCabecalho(const ChaveDocumento& chave) const;
  static Text MotivoLido(const Recordset& cabecalho);
  Gravacao ComoGravar(const ChaveDocumento& chave, const Text& sTerceiro, const Text& sMotivo,
                      const ObservacaoReferencia& observacao = {}) const;
  void Gravar(const ChaveDocumento& chave, const Gravacao& gravacao) const;

 private:
  LocalizacaoConfiguracao pLerConfiguracao(ComponentFactory& factory);
  bool pLigarBaseDados(ComponentFactory& factory,
                       const std::function<void(const Text& sLigacao)>& ligacao_vista);
  void pLerDefinicoesLigacao(ComponentFactory& factory);
  void pCompatibilizarBaseDados();
  // Makes this thread's commands run on this company's component.
  void pUsarComponente() const;

  Solucao::Estado estado_;
};

}  // namespace brevantor
