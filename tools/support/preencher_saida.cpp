/*
 * Turns the outcome of each header into three shapes, a log line, a CSV record and an element of a
 * streamed JSON document, and builds the sentences that explain why a run stopped. The free
 * functions keep no state. PreenchimentoJson does: its writer stays inside an open object and an
 * open list between calls, so the constructor is followed by one Documento per header and a single
 * Terminar. Text for the log and the messages is quoted through Aspas and its relatives, while the
 * CSV and JSON paths hand the plain values to RegistoCsv and EscritorJson.
 */
#include "preencher_saida.h"

#include "csv.h"
#include "texto_seguro.h"

namespace brevantor::ferramenta {
namespace {

// The order in which the counts appear in both the summary and the JSON. An outcome added to the
// enum must be added here too, and ResumoPreencher::por_desfecho, indexed by the enum's value,
// needs room for it.
constexpr Desfecho kDesfechos[] = {
    Desfecho::kGravaria, Desfecho::kGravado,     Desfecho::kInalterado, Desfecho::kManual,
    Desfecho::kMudou,    Desfecho::kNaoElegivel, Desfecho::kFalhou,
};

std::string TextoDoDesfecho(const DocumentoPreenchido& d) {
  std::string texto = NomeDoDesfecho(d.desfecho);
  if (d.desfecho == Desfecho::kFalhou) texto += ": " + ToUtf8(d.falha);
  return texto;
}

// Writes the value of a key already given to the writer, so each call must directly follow a
// Chave. A NULL column stays distinct from an empty text.
void Colunas(EscritorJson& json, const std::optional<Text>& referencia,
             const std::optional<Text>& motivo) {
  json.AbrirObjeto();
  json.Chave("reference").TextoOuNulo(referencia);
  json.Chave("reason").TextoOuNulo(motivo);
  json.FecharObjeto();
}

}  // namespace

std::optional<std::string> LinhaDoRegisto(const DocumentoPreenchido& d) {
  if (d.desfecho == Desfecho::kInalterado || d.desfecho == Desfecho::kNaoElegivel) {
    return std::nullopt;
  }
  std::string linha = NomeDoDesfecho(d.desfecho);
  // Pads the name so that the keys line up. The longest name listed beside Desfecho,
  // skipped-changed, has exactly 15 characters; a longer one would be cut here.
  linha.resize(15, ' ');
  linha += " " + TextoDaChave(d.chave);
  switch (d.desfecho) {
    case Desfecho::kGravaria:
    case Desfecho::kGravado:
      // The four outcomes that print a new reference dereference nova, so whoever sets one of them
      // must have filled it. A failure may come without it, and its line does not touch it.
      linha += "  REFERENCE " + AspasOuNull(d.referencia_antiga) + " -> " +
               Aspas(d.nova->referencia) + "  REASON " + AspasOuNull(d.motivo_antigo) + " -> " +
               Aspas(d.nova->motivo);
      break;
    case Desfecho::kManual:
      linha += "  REFERENCE " + AspasOuNull(d.referencia_antiga) + " kept (would be " +
               Aspas(d.nova->referencia) + ")";
      break;
    case Desfecho::kMudou:
      linha +=
          "  changed since it was read, left as it is (would be " + Aspas(d.nova->referencia) + ")";
      break;
    case Desfecho::kFalhou:
      linha += "  " + Aspas(d.falha);
      break;
    // Returned at the top; named here so that the switch lists every outcome.
    case Desfecho::kInalterado:
    case Desfecho::kNaoElegivel:
      break;
  }
  return linha;
}

// Outcomes with a count of zero are printed too, so the line has the same fields for every run.
// The first number falls short of the second when a run stopped early.
void EscreverResumo(const ResumoPreencher& r, const OpcoesPreencher& o, std::ostream& saida) {
  saida << TextoDaData(o.de) << " to " << TextoDaData(o.ate) << ": " << r.vistos << " of "
        << r.total << " headers";
  for (Desfecho d : kDesfechos) saida << ", " << NomeDoDesfecho(d) << " " << r.Contagem(d);
  saida << (o.aplicar ? "\n" : "\ndry run: nothing was written (--apply writes)\n");
}

// Gives a record for every outcome, the unchanged ones included. A NULL old value and an empty one
// both become an empty field, a difference that only the log and the JSON keep. The order of the
// fields has to match CabecalhoDoRelatorio.
std::string RegistoDoRelatorio(const DocumentoPreenchido& d, char separador) {
  auto campo = [](const std::optional<Text>& t) { return t ? ToUtf8(*t) : std::string(); };
  return RegistoCsv({ToUtf8(d.chave.tipo), std::to_string(d.chave.numero), ToUtf8(d.chave.serie),
                     std::to_string(d.chave.ano), campo(d.referencia_antiga),
                     campo(d.motivo_antigo), d.nova ? ToUtf8(d.nova->referencia) : std::string(),
                     d.nova ? ToUtf8(d.nova->motivo) : std::string(), TextoDoDesfecho(d)},
                    separador);
}

PreenchimentoJson::PreenchimentoJson(std::ostream& saida, const OpcoesPreencher& o) : json_(saida) {
  json_.AbrirObjeto();
  json_.Chave("company").Texto(o.empresa);
  json_.Chave("from").Texto(FromUtf8(TextoDaData(o.de)));
  json_.Chave("to").Texto(FromUtf8(TextoDaData(o.ate)));
  json_.Chave("apply").Booleano(o.aplicar);
  json_.Chave("overwrite").Booleano(o.sobrepor);
  json_.Chave("search").Texto(o.pesquisa == Pesquisa::kAteAoDocumento ? u"as-of-document"
                                                                      : u"any-date");
  // The explicit std::optional gives both branches a common type, which Text and std::nullopt do
  // not have.
  json_.Chave("report").TextoOuNulo(o.relatorio ? std::optional(FromUtf8(*o.relatorio))
                                                : std::nullopt);
  json_.Chave("headers").AbrirLista();
}

void PreenchimentoJson::Documento(const DocumentoPreenchido& d) {
  json_.AbrirObjeto(true);
  json_.Chave("document");
  EscreverChaveJson(json_, d.chave);
  json_.Chave("old");
  Colunas(json_, d.referencia_antiga, d.motivo_antigo);
  json_.Chave("new");
  // Without a computed Gravacao the whole "new" member is null, whereas "old" is an object whose
  // two members may each be null.
  if (d.nova) {
    Colunas(json_, d.nova->referencia, d.nova->motivo);
  } else {
    json_.Nulo();
  }
  json_.Chave("outcome").Texto(FromUtf8(NomeDoDesfecho(d.desfecho)));
  json_.Chave("error").TextoOuNulo(d.desfecho == Desfecho::kFalhou ? std::optional(d.falha)
                                                                   : std::nullopt);
  json_.FecharObjeto();
}

void PreenchimentoJson::Terminar(const ResumoPreencher& r) {
  // Closes the list that the constructor opened, then writes the summary into the outer object,
  // which the last call closes. Without Terminar the document is left incomplete, even when the
  // range had no header.
  json_.FecharLista();
  json_.Chave("database_opened").Booleano(r.aberta);
  json_.Chave("total").Numero(static_cast<int64_t>(r.total));
  json_.Chave("done").Numero(static_cast<int64_t>(r.vistos));
  json_.Chave("counts").AbrirObjeto();
  for (Desfecho d : kDesfechos) {
    json_.Chave(NomeDoDesfecho(d)).Numero(static_cast<int64_t>(r.Contagem(d)));
  }
  json_.FecharObjeto();
  json_.Chave("error").TextoOuNulo(r.falha);
  json_.FecharObjeto();
}

Text RelatorioNaoEscrito(const std::string& relatorio, const std::string& motivo) {
  return FromUtf8("The report " + AspasUtf8(relatorio) +
                  " cannot be written: " + AspasUtf8(motivo));
}

Text CabecalhosNaoListados(const Text& descricao) {
  return FromUtf8("The headers cannot be listed: " + Aspas(descricao));
}

Text SaidaNaoEscrita(const std::string& motivo) {
  return FromUtf8("Standard output cannot be written: " + AspasUtf8(motivo) + ".");
}

std::string BaseNaoAbriu(const Text& empresa, const Text& falha) {
  return "the database of " + Aspas(empresa) + " did not open: " + Aspas(falha);
}

// The dry run is answered first, then a run that wrote nothing, so ultimo_gravado is read only
// when the written count is above zero; the caller must set it whenever it counts a kGravado. With
// 12 of 40 done and 5 written, the text says 12 of 40 headers were done, 5 of them written.
std::string OQueFoiFeito(const ResumoPreencher& r, const OpcoesPreencher& o,
                         const std::optional<ChaveDocumento>& ultimo_gravado) {
  std::string texto =
      std::to_string(r.vistos) + " of " + std::to_string(r.total) + " headers were done, ";
  const size_t gravados = r.Contagem(Desfecho::kGravado);
  if (!o.aplicar) return texto + "and, as a dry run, nothing was written to the database.";
  if (gravados == 0) return texto + "and nothing was written to the database.";
  return texto + std::to_string(gravados) + " of them written to the database, the last " +
         TextoDaChave(*ultimo_gravado) +
         " (a run again over the same range writes only what is still missing).";
}

}  // namespace brevantor::ferramenta
