// The reference of a corrective document: the keys of the latest earlier
// document of the customer for each live line's article.
#include "dal/comandos/dal_comandos.h"
#include "platform/coercion.h"
#include "plugin/gravacao_referencia.h"
#include "plugin/listas_documentos.h"

namespace brevantor {

Text ConstruirReferencia(const Text& sDocumentosPesquisa, const Text& sTerceiro,
                         const Text& sTipoDoc, int32_t lNumDoc, const Text& sSerie, int16_t iAno,
                         std::vector<LinhaReferenciada>* linhas_vistas,
                         const PesquisaUltimo& pesquisa) {
  const std::vector<DalComandos::ParPesquisa> pares = ParesDePesquisa(sDocumentosPesquisa);
  Text referencia;

  auto linhas = DalComandos::HlpDb_DocGcLin(sTipoDoc, lNumDoc, sSerie, iAno);
  if (linhas->RecordCount() <= 0) return referencia;

  DalComandos::PesquisasDoDocumento pesquisas;
  const PesquisaUltimo pesquisa_das_linhas =
      pesquisa ? pesquisa
               : [&pesquisas](const Text& sTerceiroLinha, const Text& sArtigo,
                              const std::vector<DalComandos::ParPesquisa>& aPares) {
                   return pesquisas.HlpDb_DocGcUltReferenceArtigo(sTerceiroLinha, sArtigo, aPares);
                 };

  // One lookup for every live line, also once the reference is full.
  for (linhas->MoveFirst(); !linhas->Eof(); linhas->MoveNext()) {
    LinhaReferenciada linha{CoerceToText(linhas->Fields(u"ARTIGO")), std::nullopt};
    auto documento = pesquisa_das_linhas(sTerceiro, linha.artigo, pares);
    if (documento->RecordCount() > 0) {
      linha.item = ItemDeReferencia(
          CoerceToText(documento->Fields(u"TPDOCUM")), CoerceToText(documento->Fields(u"SERIE")),
          CoerceToText(documento->Fields(u"NNUMDOC")), CoerceToText(documento->Fields(u"ANO")));
      JuntarItem(referencia, *linha.item);
    }
    if (linhas_vistas != nullptr) linhas_vistas->push_back(std::move(linha));
  }
  return referencia;
}

}  // namespace brevantor
