#include "gravacao.h"

#include <string>

#include "platform/coercion.h"

namespace brevantor::ferramenta {

Text TextoDaChave(const ChaveDocumento& chave) {
  return chave.tipo + u"-" + chave.serie + u"-" + FromUtf8(std::to_string(chave.numero)) + u"-" +
         FromUtf8(std::to_string(chave.ano));
}

Gravacao ComoOGravarGrava(const Recordset& cabecalho, const Text& sDocumentosPesquisa,
                          const ChaveDocumento& chave, std::vector<LinhaReferenciada>* linhas) {
  Gravacao gravacao;
  // The order of the save hook: the reason, then the customer, then the
  // reference.
  gravacao.motivo = CoerceToText(cabecalho.Fields(u"REASON"));
  const Text terceiro = CoerceToText(cabecalho.Fields(u"TERCEIRO"));
  gravacao.referencia = ConstruirReferencia(sDocumentosPesquisa, terceiro, chave.tipo, chave.numero,
                                            chave.serie, chave.ano, linhas);
  gravacao.motivo = OuAsterisco(gravacao.motivo);
  gravacao.referencia = OuAsterisco(gravacao.referencia);
  return gravacao;
}

std::optional<Text> TextoOuNulo(const Variant& valor) {
  if (valor.type == VarType::Null) return std::nullopt;
  return CoerceToText(valor);
}

}  // namespace brevantor::ferramenta
