// The command module: the data-access component shared by the commands of
// this thread, and the four commands on the host's sales-document tables.
// Every command re-raises a failure with the number and description it had
// and the source "Comandos::" followed by the command's name.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/components.h"
#include "platform/variant.h"

namespace brevantor::DalComandos {

// A search pair: document type, series.
using ParPesquisa = std::pair<Text, Text>;

// Makes this thread's goDal refer to oDal: every command of this thread runs
// on it. An open hands its component over; a plug-in object also hands its
// own over before the commands of a save, so that several objects opened on
// one thread each reach their own database.
void ConnectionSet(std::shared_ptr<DalLigacao> oDal);
// This thread's goDal (may be empty).
std::shared_ptr<DalLigacao> ComponenteDaThread();

std::shared_ptr<Recordset> HlpDb_DocGcCab(const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie,
                                          int16_t iAno);
// Writes the reference and the reason into the header row, only where its
// REASON equals sMotivo (as the database compares) or, for a sMotivo of
// "*", is empty or NULL: the reason never changes but from empty to "*".
// When no row was written so (or the database does not say), a Failure.
void HlpDb_DocGcCabReferenceSet(const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie,
                                int16_t iAno, const Text& sReferencia, const Text& sMotivo);
// The description of that Failure.
extern const char16_t kCabecalhoNaoGravado[];
std::shared_ptr<Recordset> HlpDb_DocGcLin(const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie,
                                          int16_t iAno);
std::shared_ptr<Recordset> HlpDb_DocGcUltReferenceArtigo(const Text& sTerceiro, const Text& sArtigo,
                                                         const std::vector<ParPesquisa>& aPares);

// The searches of one document's lines, one a line with the same pairs:
// HlpDb_DocGcUltReferenceArtigo (and the support tool's
// HlpDb_DocGcUltReferenceArtigoAte) on a statement prepared at the first
// search, on the component in use then, and let go with this object
// (dal/comandos/consulta_preparada.h says where the statement stays prepared).
// Failures as the commands' own.
class PesquisasDoDocumento {
 public:
  PesquisasDoDocumento();
  ~PesquisasDoDocumento();
  PesquisasDoDocumento(const PesquisasDoDocumento&) = delete;
  PesquisasDoDocumento& operator=(const PesquisasDoDocumento&) = delete;

  std::shared_ptr<Recordset> HlpDb_DocGcUltReferenceArtigo(const Text& sTerceiro,
                                                           const Text& sArtigo,
                                                           const std::vector<ParPesquisa>& aPares);
  std::shared_ptr<Recordset> HlpDb_DocGcUltReferenceArtigoAte(
      const Text& sTerceiro, const Text& sArtigo, const std::vector<ParPesquisa>& aPares,
      const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie, int16_t iAno);

 private:
  struct Preparada;
  std::unique_ptr<Preparada> preparada_;
};

// The support tool's commands, beside the plug-in's own, under the same
// rules.

// HlpDb_DocGcUltReferenceArtigo as of a past document: only headers dated
// on or before the DATA of that document's header row take part, and the
// document itself does not.
std::shared_ptr<Recordset> HlpDb_DocGcUltReferenceArtigoAte(const Text& sTerceiro,
                                                            const Text& sArtigo,
                                                            const std::vector<ParPesquisa>& aPares,
                                                            const Text& sTipoDoc, int32_t lNumDoc,
                                                            const Text& sSerie, int16_t iAno);

// The headers whose DATA is vDe or later and, unless vAntesDe is Empty,
// before vAntesDe (dates, bound as such), ordered by DATA, TPDOC, SERIE,
// NNUMDOC, ANO; columns TPDOC, SERIE, NNUMDOC, ANO, TERCEIRO, DATA,
// REFERENCE, REASON.
std::shared_ptr<Recordset> HlpDb_DocGcCabPeriodo(const Variant& vDe, const Variant& vAntesDe);

// HlpDb_DocGcCabReferenceSet that changes the row only while its REFERENCE
// and REASON still hold vReferenciaLida and vMotivoLido (a text, or Null
// for NULL); otherwise nothing changes and no failure is raised.
void HlpDb_DocGcCabReferenceSetSeIgual(const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie,
                                       int16_t iAno, const Text& sReferencia, const Text& sMotivo,
                                       const Variant& vReferenciaLida, const Variant& vMotivoLido);

// A real article of the company and a customer who bought it, for timing
// one search: the greatest ARTIGO of the live lines and the greatest
// TERCEIRO of the headers of its live lines; columns TERCEIRO, ARTIGO; no row when there is
// no line with a header.
std::shared_ptr<Recordset> HlpDb_DocGcLinArtigoDeAmostra();

// The header row's REFERENCE and REASON, and whether the database finds
// each equal to vReferenciaLida and vMotivoLido (a text, or Null for NULL)
// as the conditions of HlpDb_DocGcCabReferenceSetSeIgual compare them:
// columns REFERENCE, REASON, REFERENCE_IGUAL, REASON_IGUAL (1 or 0); no row
// when there is no header. A stored text that the driver does not read
// exactly (SQLite: a NUL inside, bytes that are not UTF-8, a BLOB) reads
// the same again and still compares unequal.
std::shared_ptr<Recordset> HlpDb_DocGcCabIgualAoLido(const Text& sTipoDoc, int32_t lNumDoc,
                                                     const Text& sSerie, int16_t iAno,
                                                     const Variant& vReferenciaLida,
                                                     const Variant& vMotivoLido);

}  // namespace brevantor::DalComandos
