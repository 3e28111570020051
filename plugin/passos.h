// The plug-in's steps as functions of their own: the plug-in class runs
// them, and the support tools run the very same ones to explain or repeat
// what the plug-in does.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "dal/comandos/dal_comandos.h"
#include "platform/components.h"
#include "plugin/solucao.h"

namespace brevantor {

// Where the configuration file of a company lies: the base folder followed
// by "dorvane" when that folder exists, otherwise the library's own folder.
struct LocalizacaoConfiguracao {
  Text ficheiro;
  Text pasta_dorvane;  // the base folder followed by "dorvane"
  bool na_pasta_dorvane = false;
};
LocalizacaoConfiguracao LocalizarConfiguracao(ComponentFactory& factory, const Text& sEmpresa);

// pLerConfiguracao: the configuration file of the state's company located,
// its path stored in msFicheiroConfig and every key of the table read into
// the state. A failure passes to the caller.
LocalizacaoConfiguracao LerConfiguracaoDaEmpresa(ComponentFactory& factory,
                                                 Solucao::Estado& estado);

// A key of the configuration file and the state field it fills, in the order
// of reading.
struct ChaveConfiguracao {
  const char16_t* seccao;
  const char16_t* chave;
  Text Solucao::Estado::*campo;
};
const std::vector<ChaveConfiguracao>& ChavesConfiguracao();

// The file that a company's configuration is read from, by every reader of
// it (the plug-in's keys, the connection settings, the support tool): the
// composed path, or the empty text when the company code could name another
// file than "KAVEN." + code of the configuration folder (it holds "/", "\",
// ":" or a NUL, or ends in "." or a blank) or the path is too long to name a
// file. The empty text names no file: everything reads as missing.
Text FicheiroALer(const Text& sFicheiroConfig, const Text& sEmpresa);

// Reads every key of the table from the file into the state; a file that
// FicheiroALer refuses reads as missing.
void LerConfiguracao(const Text& sFicheiro, const Text& sEmpresa, Solucao::Estado& estado);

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

// What the reference builder found for one live line.
struct LinhaReferenciada {
  Text artigo;
  std::optional<Text> item;  // the key of the document found, if any
};

// The search for the latest document of a customer holding an article.
using PesquisaUltimo =
    std::function<std::shared_ptr<Recordset>(const Text& sTerceiro, const Text& sArtigo,
                                             const std::vector<DalComandos::ParPesquisa>& aPares)>;

// The reference of a document from its live lines, through the command
// module, each line's article looked up by pesquisa (when empty, the save
// hook's HlpDb_DocGcUltReferenceArtigo, every line's on the one statement of
// DalComandos::PesquisasDoDocumento); each line looked up is reported in
// linhas when given.
Text ConstruirReferencia(const Text& sDocumentosPesquisa, const Text& sTerceiro,
                         const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie, int16_t iAno,
                         std::vector<LinhaReferenciada>* linhas = nullptr,
                         const PesquisaUltimo& pesquisa = nullptr);

// What the header receives for a reference or a reason: "*" stands in for
// the empty text.
inline Text OuAsterisco(Text valor) { return valor.empty() ? Text(u"*") : valor; }

// What the sales save hook writes into a header row.
struct Gravacao {
  Text referencia;
  Text motivo;
};

// Steps 6 to 8 of the save hook, on the current row of the header read:
// its REASON read (a NULL is a failure), then the reference that
// construir_referencia builds (it reads the customer and the key it needs),
// "*" for either when empty.
Gravacao GravacaoDoCabecalho(const Recordset& cabecalho,
                             const std::function<Text()>& construir_referencia);

}  // namespace brevantor
