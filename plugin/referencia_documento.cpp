// The reference of a corrective document: the keys of the latest earlier
// document of the customer for each live line's article.
#include "dal/dal_comandos.h"
#include "platform/coercion.h"
#include "plugin/listas_documentos.h"
#include "plugin/solucao.h"

namespace brevantor {

Text Solucao::pReferenciaDocumento(const Text& sTerceiro, const Text& sTipoDoc, int32_t lNumDoc,
                                   const Text& sSerie, int16_t iAno) {
  const std::vector<DalComandos::ParPesquisa> pares =
      ParesDePesquisa(estado_->msDocumentosPesquisa);
  Text referencia;

  auto linhas = DalComandos::HlpDb_DocGcLin(sTipoDoc, lNumDoc, sSerie, iAno);
  if (linhas->RecordCount() <= 0) return referencia;

  // One lookup for every live line, also once the reference is full.
  for (linhas->MoveFirst(); !linhas->Eof(); linhas->MoveNext()) {
    Text artigo = CoerceToText(linhas->Fields(u"ARTIGO"));
    auto documento = DalComandos::HlpDb_DocGcUltReferenceArtigo(sTerceiro, artigo, pares);
    if (documento->RecordCount() <= 0) continue;
    JuntarItem(referencia, ItemDeReferencia(CoerceToText(documento->Fields(u"TPDOCUM")),
                                            CoerceToText(documento->Fields(u"SERIE")),
                                            CoerceToText(documento->Fields(u"NNUMDOC")),
                                            CoerceToText(documento->Fields(u"ANO"))));
  }
  return referencia;
}

}  // namespace brevantor
