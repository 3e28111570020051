// The reference of a corrective document: the keys of the latest earlier
// document of the customer for each live line's article.
#include "dal/dal_comandos.h"
#include "platform/coercion.h"
#include "plugin/solucao.h"

namespace brevantor {
namespace {

constexpr size_t kTamanhoMaximo = 60;

std::vector<Text> Dividir(const Text& texto, char16_t separador) {
  std::vector<Text> partes;
  size_t inicio = 0;
  for (;;) {
    auto pos = texto.find(separador, inicio);
    partes.push_back(texto.substr(inicio, pos - inicio));
    if (pos == Text::npos) return partes;
    inicio = pos + 1;
  }
}

// Every element of the list is followed by ";": the text after the last ";"
// is not an element. Empty elements are skipped; an element without "," has
// no series and stops the whole reference.
std::vector<DalComandos::ParPesquisa> ParesDePesquisa(const Text& sLista) {
  std::vector<DalComandos::ParPesquisa> pares;
  std::vector<Text> elementos = Dividir(sLista, u';');
  elementos.pop_back();
  for (const Text& elemento : elementos) {
    if (elemento.empty()) continue;
    std::vector<Text> partes = Dividir(elemento, u',');
    if (partes.size() < 2) {
      throw Failure(error_number::kSubscriptOutOfRange, u"",
                    u"Subscript out of range: the entry \"" + elemento +
                        u"\" of DocumentosPesquisa has no series");
    }
    pares.emplace_back(partes[0], partes[1]);
  }
  return pares;
}

// Whether item is one of the whole items of the reference: it starts the
// text or follows a ";".
bool ContemItem(const Text& referencia, const Text& item) {
  for (auto pos = referencia.find(item); pos != Text::npos; pos = referencia.find(item, pos + 1)) {
    if (pos == 0 || referencia[pos - 1] == u';') return true;
  }
  return false;
}

}  // namespace

Text Solucao::pReferenciaDocumento(const Text& sTerceiro, const Text& sTipoDoc, int32_t lNumDoc,
                                   const Text& sSerie, int16_t iAno) {
  const std::vector<DalComandos::ParPesquisa> pares =
      ParesDePesquisa(estado_->msDocumentosPesquisa);
  Text referencia;

  auto linhas = DalComandos::HlpDb_DocGcLin(sTipoDoc, lNumDoc, sSerie, iAno);
  if (linhas->RecordCount() <= 0) return referencia;

  for (linhas->MoveFirst(); !linhas->Eof(); linhas->MoveNext()) {
    Text artigo = CoerceToText(linhas->Fields(u"ARTIGO"));
    auto documento = DalComandos::HlpDb_DocGcUltReferenceArtigo(sTerceiro, artigo, pares);
    if (documento->RecordCount() <= 0) continue;
    Text item = CoerceToText(documento->Fields(u"TPDOCUM")) + u"-" +
                CoerceToText(documento->Fields(u"SERIE")) + u"-" +
                CoerceToText(documento->Fields(u"NNUMDOC")) + u"-" +
                CoerceToText(documento->Fields(u"ANO")) + u";";
    if (ContemItem(referencia, item)) continue;
    referencia += item;
    if (referencia.size() > kTamanhoMaximo) referencia.resize(kTamanhoMaximo);
  }
  return referencia;
}

}  // namespace brevantor
