#include "explicar.h"

#include "dal/comandos/dal_comandos.h"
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

namespace {

// Whether the save hook's update finds the header row: it writes only where
// the stored REASON is the very text read (sMotivo), so a reason that the
// driver does not read exactly (a NUL inside, bytes that are not UTF-8)
// makes it write nothing and the save show its box. Asked by a query, as
// the database compares; REFERENCE, which the update writes over whatever it
// holds, plays no part.
bool OGravarEscreve(const ChaveDocumento& chave, const Text& sMotivo) {
  auto lido = DalComandos::HlpDb_DocGcCabIgualAoLido(
      chave.tipo, chave.numero, chave.serie, chave.ano, Variant::Null(), Variant::String(sMotivo));
  return lido->RecordCount() > 0 && CoerceToInt32(lido->Fields(u"REASON_IGUAL")) == 1;
}

}  // namespace

Explicacao Explicar(ComponentFactory& factory, const Text& sEmpresa, const ChaveDocumento& chave,
                    Pesquisa pesquisa) {
  Explicacao e;
  e.chave = chave;
  e.pesquisa = pesquisa;
  e.empresa = AbrirEmpresa(factory, sEmpresa);
  FechoDaEmpresa fecho(e.empresa);
  const LigacaoDaEmpresa& empresa = e.empresa.ligacao;
  const Solucao::Estado& estado = empresa.EstadoAtual();
  if (!e.empresa.aberta) {
    e.falha = e.empresa.falha;
    if (e.empresa.falha_mostrada) {
      e.caixas.push_back({"open", kTituloAbertura, TextoDoErro(e.falha.value_or(Text()))});
    }
    if (empresa.DocumentoRetificativo(chave.tipo, chave.serie)) {
      // A save of this document runs its first command on the component the
      // open left, as the save hook does.
      try {
        empresa.LerCabecalho(chave);
      } catch (const Failure& falha) {
        e.caixas.push_back({"save", kTituloGravacao, TextoDoErro(falha.Description())});
      }
    }
    return e;
  }
  try {
    e.entrada = EntradaDaLista(estado.msDocumentos, chave.tipo, chave.serie);
    if (!e.entrada) {
      e.resultado = ResultadoExplicacao::kNaoElegivel;
      return e;
    }
    auto cabecalho = empresa.LerCabecalho(chave);
    if (!cabecalho) {
      e.resultado = ResultadoExplicacao::kNaoEncontrado;
      return e;
    }
    e.cabecalho_encontrado = true;
    e.referencia_atual = TextoOuNulo(cabecalho->Fields(u"REFERENCE"));
    e.motivo_atual = TextoOuNulo(cabecalho->Fields(u"REASON"));
    e.terceiro = TextoOuNulo(cabecalho->Fields(u"TERCEIRO"));
    e.gravacao = ComoOGravarGrava(empresa, *cabecalho, chave, pesquisa, &e.linhas);
    if (!OGravarEscreve(chave, *e.motivo_atual)) {
      e.falha = MotivoNaoLidoExatamente();
      e.caixas.push_back({"save", kTituloGravacao, TextoDoErro(DalComandos::kCabecalhoNaoGravado)});
      return e;
    }
    e.resultado = ResultadoExplicacao::kGravaria;
  } catch (const Failure& falha) {
    e.falha = WithholdSecrets(falha.Description(), estado.msPasswordBD);
  } catch (const std::exception& falha) {
    e.falha = WithholdSecrets(FromUtf8(falha.what()), estado.msPasswordBD);
  }
  if (e.falha) e.caixas.push_back({"save", kTituloGravacao, TextoDoErro(*e.falha)});
  return e;
}

}  // namespace brevantor::ferramenta
