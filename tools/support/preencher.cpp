#include "preencher.h"

#include "csv.h"
#include "dal/dal_comandos.h"
#include "empresa.h"
#include "platform/coercion.h"
#include "platform/withheld_message.h"
#include "plugin/listas_documentos.h"
#include "progresso.h"
#include "saida_verificada.h"
#include "texto_seguro.h"

namespace brevantor::ferramenta {
namespace {

struct Documento {
  ChaveDocumento chave;
  Variant referencia_lida;  // as read, NULL included, for the update's condition
  Variant motivo_lido;
  std::optional<Text> referencia_antiga;
  std::optional<Text> motivo_antigo;
  std::optional<Gravacao> nova;
  Desfecho desfecho = Desfecho::kFalhou;
  Text falha;
};

// A reference that someone typed: anything but nothing, the empty text or
// the "*" of a document without one.
bool ReferenciaManual(const std::optional<Text>& referencia) {
  return referencia && !referencia->empty() && *referencia != u"*";
}

// The update, made only while the header holds what was read; whether the
// header holds what was written after it.
bool Gravar(const Documento& d) {
  const ChaveDocumento& c = d.chave;
  DalComandos::HlpDb_DocGcCabReferenceSetSeIgual(c.tipo, c.numero, c.serie, c.ano,
                                                 d.nova->referencia, d.nova->motivo,
                                                 d.referencia_lida, d.motivo_lido);
  auto cabecalho = DalComandos::HlpDb_DocGcCab(c.tipo, c.numero, c.serie, c.ano);
  return cabecalho->RecordCount() > 0 &&
         TextoOuNulo(cabecalho->Fields(u"REFERENCE")) == d.nova->referencia &&
         TextoOuNulo(cabecalho->Fields(u"REASON")) == d.nova->motivo;
}

// Before a header is written, or said to be: whether its row holds exactly
// what was read, as the database compares. A stored text that the driver
// does not read exactly (a NUL inside, bytes that are not UTF-8, a BLOB)
// reads the same again but compares unequal, so that no update conditioned
// on what was read could find the row, as the save hook's update cannot:
// the header fails, in a dry run as with --apply. A row that reads
// otherwise was changed since it was read.
bool PodeGravar(Documento& d) {
  const ChaveDocumento& c = d.chave;
  auto lido = DalComandos::HlpDb_DocGcCabIgualAoLido(c.tipo, c.numero, c.serie, c.ano,
                                                     d.referencia_lida, d.motivo_lido);
  if (lido->RecordCount() <= 0 || TextoOuNulo(lido->Fields(u"REFERENCE")) != d.referencia_antiga ||
      TextoOuNulo(lido->Fields(u"REASON")) != d.motivo_antigo) {
    d.desfecho = Desfecho::kMudou;
    return false;
  }
  const bool referencia = CoerceToInt32(lido->Fields(u"REFERENCE_IGUAL")) == 1;
  const bool motivo = CoerceToInt32(lido->Fields(u"REASON_IGUAL")) == 1;
  if (referencia && motivo) return true;
  d.desfecho = Desfecho::kFalhou;
  d.falha = motivo ? ReferenciaNaoLidaExatamente() : MotivoNaoLidoExatamente();
  return false;
}

Documento Tratar(const Recordset& linha, const Solucao::Estado& estado, const OpcoesPreencher& o) {
  Documento d;
  try {
    d.chave.tipo = CoerceToText(linha.Fields(u"TPDOC"));
    d.chave.numero = CoerceToInt32(linha.Fields(u"NNUMDOC"));
    d.chave.serie = CoerceToText(linha.Fields(u"SERIE"));
    d.chave.ano = CoerceToInt16(linha.Fields(u"ANO"));
    d.referencia_lida = linha.Fields(u"REFERENCE");
    d.motivo_lido = linha.Fields(u"REASON");
    d.referencia_antiga = TextoOuNulo(d.referencia_lida);
    d.motivo_antigo = TextoOuNulo(d.motivo_lido);
    if (!DocumentoNaLista(estado.msDocumentos, d.chave.tipo, d.chave.serie)) {
      d.desfecho = Desfecho::kNaoElegivel;
      return d;
    }
    d.nova = ComoOGravarGrava(linha, estado.msDocumentosPesquisa, d.chave, o.pesquisa);
    if (d.referencia_antiga == d.nova->referencia && d.motivo_antigo == d.nova->motivo) {
      d.desfecho = Desfecho::kInalterado;
    } else if (ReferenciaManual(d.referencia_antiga) && !o.sobrepor) {
      d.desfecho = Desfecho::kManual;
    } else if (!PodeGravar(d)) {
      // Its outcome is told.
    } else if (o.aplicar) {
      d.desfecho = Gravar(d) ? Desfecho::kGravado : Desfecho::kMudou;
    } else {
      d.desfecho = Desfecho::kGravaria;
    }
  } catch (const Failure& falha) {
    d.desfecho = Desfecho::kFalhou;
    d.falha = WithholdSecrets(falha.Description(), estado.msPasswordBD);
  } catch (const std::exception& falha) {
    d.desfecho = Desfecho::kFalhou;
    d.falha = WithholdSecrets(FromUtf8(falha.what()), estado.msPasswordBD);
  }
  return d;
}

std::string TextoDoDesfecho(const Documento& d) {
  std::string texto = NomeDoDesfecho(d.desfecho);
  if (d.desfecho == Desfecho::kFalhou) texto += ": " + ToUtf8(d.falha);
  return texto;
}

// One line of the log: what changes, or why it does not.
std::string LinhaDoRegisto(const Documento& d) {
  std::string linha = NomeDoDesfecho(d.desfecho);
  linha.resize(15, ' ');
  linha += " " + TextoDaChave(d.chave);
  switch (d.desfecho) {
    case Desfecho::kGravaria:
    case Desfecho::kGravado:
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
      linha += "  " + Escapado(d.falha);
      break;
    case Desfecho::kInalterado:
    case Desfecho::kNaoElegivel:
      break;
  }
  return linha;
}

std::string RegistoDoRelatorio(const Documento& d, char separador) {
  auto campo = [](const std::optional<Text>& t) { return t ? ToUtf8(*t) : std::string(); };
  return RegistoCsv({ToUtf8(d.chave.tipo), std::to_string(d.chave.numero), ToUtf8(d.chave.serie),
                     std::to_string(d.chave.ano), campo(d.referencia_antiga),
                     campo(d.motivo_antigo), d.nova ? ToUtf8(d.nova->referencia) : std::string(),
                     d.nova ? ToUtf8(d.nova->motivo) : std::string(), TextoDoDesfecho(d)},
                    separador);
}

void EscreverResumo(const ResumoPreencher& r, const OpcoesPreencher& o, std::ostream& saida) {
  saida << TextoDaData(o.de) << " to " << TextoDaData(o.ate) << ": " << r.vistos << " of "
        << r.total << " headers";
  for (Desfecho d :
       {Desfecho::kGravaria, Desfecho::kGravado, Desfecho::kInalterado, Desfecho::kManual,
        Desfecho::kMudou, Desfecho::kNaoElegivel, Desfecho::kFalhou}) {
    saida << ", " << NomeDoDesfecho(d) << " " << r.Contagem(d);
  }
  saida << (o.aplicar ? "\n" : "\ndry run: nothing was written (--apply writes)\n");
}

// What a run that could not write its log or report had done, for the
// message that tells it: above all, what it wrote to the database.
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

}  // namespace

const char* NomeDoDesfecho(Desfecho desfecho) {
  switch (desfecho) {
    case Desfecho::kGravaria:
      return "would-write";
    case Desfecho::kGravado:
      return "written";
    case Desfecho::kInalterado:
      return "unchanged";
    case Desfecho::kManual:
      return "skipped-manual";
    case Desfecho::kMudou:
      return "skipped-changed";
    case Desfecho::kNaoElegivel:
      return "not-eligible";
    case Desfecho::kFalhou:
      break;
  }
  return "failed";
}

std::string CabecalhoDoRelatorio(char separador) {
  return RegistoCsv({"TPDOC", "NNUMDOC", "SERIE", "ANO", "OLD_REFERENCE", "OLD_REASON",
                     "NEW_REFERENCE", "NEW_REASON", "OUTCOME"},
                    separador);
}

int CodigoDeSaida(const ResumoPreencher& resumo) {
  return resumo.aberta && !resumo.falha && resumo.Contagem(Desfecho::kFalhou) == 0 ? 0 : 1;
}

ResumoPreencher Preencher(ComponentFactory& factory, const OpcoesPreencher& opcoes,
                          std::ostream& destino, std::ostream& erros) {
  ResumoPreencher resumo;
  SaidaVerificada saida(destino.rdbuf());
  std::optional<FicheiroVerificado> relatorio;
  if (opcoes.relatorio) {
    relatorio.emplace(*opcoes.relatorio);
    if (opcoes.marca_utf8) *relatorio << kMarcaUtf8;
    *relatorio << CabecalhoDoRelatorio(opcoes.separador);
    if (auto falha = relatorio->Falha()) {
      resumo.falha =
          u"The report " + FromUtf8(*opcoes.relatorio) + u" cannot be written: " + FromUtf8(*falha);
      erros << "backfill: " << ToUtf8(*resumo.falha) << "\n";
      return resumo;
    }
  }

  EmpresaAberta empresa = AbrirEmpresa(factory, opcoes.empresa);
  FechoDaEmpresa fecho(empresa);
  resumo.aberta = empresa.aberta;
  if (!empresa.aberta) {
    resumo.falha = empresa.falha;
    erros << "backfill: the database of " << ToUtf8(opcoes.empresa)
          << " did not open: " << ToUtf8(empresa.falha.value_or(Text())) << "\n";
    return resumo;
  }
  DalComandos::ComponenteEmUso componente(empresa.estado.moDal);

  std::shared_ptr<Recordset> cabecalhos;
  try {
    // The range is half open, so that a column that holds times keeps the
    // whole last day; a range to the last day of the calendar has no upper
    // bound.
    const Variant antes_de =
        opcoes.ate == kUltimoDia ? Variant() : DataComoVariant(DiaSeguinte(opcoes.ate));
    cabecalhos = DalComandos::HlpDb_DocGcCabPeriodo(DataComoVariant(opcoes.de), antes_de);
  } catch (const Failure& falha) {
    resumo.falha = WithholdSecrets(falha.Description(), empresa.estado.msPasswordBD);
    erros << "backfill: the headers cannot be listed: " << ToUtf8(*resumo.falha) << "\n";
    return resumo;
  }

  resumo.total = static_cast<size_t>(cabecalhos->RecordCount());
  Progresso progresso(erros, opcoes.progresso);
  progresso.Comecar(resumo.total);
  std::optional<ChaveDocumento> ultimo_gravado;
  // A line or record that cannot be written stops the run: nothing more is
  // written to the database that its log or report would not tell.
  auto escrito = [&] { return saida.good() && (!relatorio || relatorio->good()); };
  for (cabecalhos->MoveFirst(); escrito() && !cabecalhos->Eof(); cabecalhos->MoveNext()) {
    if (opcoes.parar_apos && resumo.vistos == *opcoes.parar_apos) break;
    const Documento d = Tratar(*cabecalhos, empresa.estado, opcoes);
    ++resumo.vistos;
    ++resumo.por_desfecho[static_cast<int>(d.desfecho)];
    if (d.desfecho == Desfecho::kGravado) ultimo_gravado = d.chave;
    if (d.desfecho != Desfecho::kNaoElegivel && d.desfecho != Desfecho::kInalterado) {
      progresso.Limpar();
      saida << LinhaDoRegisto(d) << "\n" << std::flush;
    }
    if (relatorio) *relatorio << RegistoDoRelatorio(d, opcoes.separador) << std::flush;
    progresso.Avancar(resumo.vistos);
  }
  progresso.Terminar();
  EscreverResumo(resumo, opcoes, saida);

  std::string falhas;
  if (auto falha = saida.Falha()) falhas += "Standard output cannot be written: " + *falha + ". ";
  if (relatorio) {
    if (auto falha = relatorio->Fechar()) {
      falhas += "The report " + *opcoes.relatorio + " cannot be written: " + *falha + ". ";
    }
  }
  if (!falhas.empty()) {
    falhas += OQueFoiFeito(resumo, opcoes, ultimo_gravado);
    resumo.falha = FromUtf8(falhas);
    erros << "backfill: " << falhas << "\n";
  }
  return resumo;
}

}  // namespace brevantor::ferramenta
