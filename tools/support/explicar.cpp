#include "explicar.h"

#include "dal/dal_comandos.h"
#include "platform/coercion.h"
#include "platform/withheld_message.h"
#include "plugin/listas_documentos.h"

namespace brevantor::ferramenta {

int CodigoDeSaida(ResultadoExplicacao resultado) {
  switch (resultado) {
    case ResultadoExplicacao::kGravaria:
      return 0;
    case ResultadoExplicacao::kNaoElegivel:
      return 3;
    case ResultadoExplicacao::kNaoEncontrado:
      return 4;
    case ResultadoExplicacao::kFalhou:
      break;
  }
  return 1;
}

Explicacao Explicar(ComponentFactory& factory, const Text& sEmpresa, const ChaveDocumento& chave,
                    Pesquisa pesquisa) {
  Explicacao e;
  e.chave = chave;
  e.pesquisa = pesquisa;
  e.empresa = AbrirEmpresa(factory, sEmpresa);
  FechoDaEmpresa fecho(e.empresa);
  if (!e.empresa.aberta) {
    e.falha = e.empresa.falha;
    if (e.empresa.falha_mostrada) {
      e.caixas.push_back({"open", u"Ligação ao Servidor", u"Erro " + e.falha.value_or(Text())});
    }
    if (DocumentoNaLista(e.empresa.estado.msDocumentos, chave.tipo, chave.serie)) {
      // A save of this document runs its first command on the component the
      // open left, as the save hook does.
      try {
        DalComandos::ComponenteEmUso componente(e.empresa.estado.moDal);
        DalComandos::HlpDb_DocGcCab(chave.tipo, chave.numero, chave.serie, chave.ano);
      } catch (const Failure& falha) {
        e.caixas.push_back({"save", u"OnVistaVendasGravar", u"Erro " + falha.Description()});
      }
    }
    return e;
  }
  try {
    e.entrada = EntradaDaLista(e.empresa.estado.msDocumentos, chave.tipo, chave.serie);
    if (!e.entrada) {
      e.resultado = ResultadoExplicacao::kNaoElegivel;
      return e;
    }
    DalComandos::ComponenteEmUso componente(e.empresa.estado.moDal);
    auto cabecalho = DalComandos::HlpDb_DocGcCab(chave.tipo, chave.numero, chave.serie, chave.ano);
    if (cabecalho->RecordCount() <= 0) {
      e.resultado = ResultadoExplicacao::kNaoEncontrado;
      return e;
    }
    e.cabecalho_encontrado = true;
    e.referencia_atual = TextoOuNulo(cabecalho->Fields(u"REFERENCE"));
    e.motivo_atual = TextoOuNulo(cabecalho->Fields(u"REASON"));
    e.terceiro = TextoOuNulo(cabecalho->Fields(u"TERCEIRO"));
    e.gravacao = ComoOGravarGrava(*cabecalho, e.empresa.estado.msDocumentosPesquisa, chave,
                                  pesquisa, &e.linhas);
    e.resultado = ResultadoExplicacao::kGravaria;
  } catch (const Failure& falha) {
    e.falha = WithholdSecrets(falha.Description(), e.empresa.estado.msPasswordBD);
  } catch (const std::exception& falha) {
    e.falha = WithholdSecrets(FromUtf8(falha.what()), e.empresa.estado.msPasswordBD);
  }
  if (e.falha) e.caixas.push_back({"save", u"OnVistaVendasGravar", u"Erro " + *e.falha});
  return e;
}

}  // namespace brevantor::ferramenta
