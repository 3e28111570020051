/*
 * Rebuilds, from a header row already stored, what the plug-in would write to it. ComoOGravarGrava
 * reads the row, PesquisaDe turns the chosen search into a callable, and the company's ComoGravar
 * receives both and does the rest. The two message functions share one middle part, and
 * TextoOuNulo keeps NULL apart from an empty text.
 */
#include "gravacao.h"

#include <memory>
#include <string>

#include "platform/coercion.h"

namespace brevantor::ferramenta {

namespace {

// The searches of one document, on one prepared statement.
PesquisaUltimo PesquisaDe(Pesquisa pesquisa, const ChaveDocumento& chave) {
  // Copying the returned callable copies only this pointer, so its copies keep working on the one
  // search object, which lives as long as any of them.
  auto pesquisas = std::make_shared<DalComandos::PesquisasDoDocumento>();
  if (pesquisa == Pesquisa::kQualquerData) {
    return [pesquisas](const Text& sTerceiro, const Text& sArtigo,
                       const std::vector<DalComandos::ParPesquisa>& aPares) {
      return pesquisas->HlpDb_DocGcUltReferenceArtigo(sTerceiro, sArtigo, aPares);
    };
  }
  // The key is captured by value because the callable runs after this function has returned.
  return [pesquisas, chave](const Text& sTerceiro, const Text& sArtigo,
                            const std::vector<DalComandos::ParPesquisa>& aPares) {
    return pesquisas->HlpDb_DocGcUltReferenceArtigoAte(sTerceiro, sArtigo, aPares, chave.tipo,
                                                       chave.numero, chave.serie, chave.ano);
  };
}

constexpr char16_t kInexato[] =
    u" cannot be read exactly (a NUL inside, bytes that are not UTF-8, or not a text): ";

}  // namespace

Text MotivoNaoLidoExatamente() {
  return Text(u"The stored REASON") + kInexato +
         u"writing back the text read would change it, so the header is left as it is, as the "
         u"save hook leaves it.";
}

Text ReferenciaNaoLidaExatamente() {
  return Text(u"The stored REFERENCE") + kInexato +
         u"the tool cannot tell what it would write over, so the header is left as it is.";
}

Gravacao ComoOGravarGrava(const LigacaoDaEmpresa& empresa, const Recordset& cabecalho,
                          const ChaveDocumento& chave, Pesquisa pesquisa,
                          std::vector<LinhaReferenciada>* linhas) {
  // A failure in these two reads leaves before linhas is passed on, so it gains nothing.
  const Text motivo = LigacaoDaEmpresa::MotivoLido(cabecalho);
  const Text terceiro = CoerceToText(cabecalho.Fields(u"TERCEIRO"));
  return empresa.ComoGravar(chave, terceiro, motivo, {PesquisaDe(pesquisa, chave), linhas});
}

std::optional<Text> TextoOuNulo(const Variant& valor) {
  // An empty text comes back present but empty, so comparing two results tells NULL from "".
  if (valor.type == VarType::Null) return std::nullopt;
  return CoerceToText(valor);
}

}  // namespace brevantor::ferramenta
