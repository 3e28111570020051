#include "preencher.h"

#include "csv.h"
#include "dal/comandos/dal_comandos.h"
#include "empresa.h"
#include "platform/coercion.h"
#include "platform/withheld_message.h"
#include "preencher_saida.h"
#include "progresso.h"
#include "saida_verificada.h"

namespace brevantor::ferramenta {
namespace {

using Documento = DocumentoPreenchido;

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

Documento Tratar(const Recordset& linha, const LigacaoDaEmpresa& empresa,
                 const OpcoesPreencher& o) {
  const Solucao::Estado& estado = empresa.EstadoAtual();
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
    if (!empresa.DocumentoRetificativo(d.chave.tipo, d.chave.serie)) {
      d.desfecho = Desfecho::kNaoElegivel;
      return d;
    }
    d.nova = ComoOGravarGrava(empresa, linha, d.chave, o.pesquisa);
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

namespace {

// Where the run tells what it does: standard output (the log, or the JSON
// document), the CSV report, standard error.
struct Saidas {
  Saidas(std::ostream& destino, std::ostream& e) : saida(destino.rdbuf()), erros(e) {}
  SaidaVerificada saida;
  std::optional<FicheiroVerificado> relatorio;
  std::optional<PreenchimentoJson> json;
  std::ostream& erros;
  std::optional<ChaveDocumento> ultimo_gravado;

  // Whether everything so far was written out.
  bool Escrito() const { return saida.good() && (!relatorio || relatorio->good()); }
};

// The run up to its last document, or the failure that stops it before the
// first (kept in resumo.falha and told on standard error).
void Percorrer(ComponentFactory& factory, const OpcoesPreencher& opcoes, Saidas& s,
               ResumoPreencher& resumo) {
  if (opcoes.relatorio) {
    s.relatorio.emplace(*opcoes.relatorio);
    if (opcoes.marca_utf8) *s.relatorio << kMarcaUtf8;
    *s.relatorio << CabecalhoDoRelatorio(opcoes.separador);
    if (auto falha = s.relatorio->Falha()) {
      resumo.falha = RelatorioNaoEscrito(*opcoes.relatorio, *falha);
      s.erros << "backfill: " << ToUtf8(*resumo.falha) << "\n";
      return;
    }
  }

  EmpresaAberta empresa = AbrirEmpresa(factory, opcoes.empresa);
  FechoDaEmpresa fecho(empresa);
  resumo.aberta = empresa.aberta;
  if (!empresa.aberta) {
    resumo.falha = empresa.falha.value_or(Text());
    s.erros << "backfill: " << BaseNaoAbriu(opcoes.empresa, *resumo.falha) << "\n";
    return;
  }
  std::shared_ptr<Recordset> cabecalhos;
  try {
    // The range is half open, so that a column that holds times keeps the
    // whole last day; a range to the last day of the calendar has no upper
    // bound.
    const Variant antes_de =
        opcoes.ate == kUltimoDia ? Variant() : DataComoVariant(DiaSeguinte(opcoes.ate));
    cabecalhos = DalComandos::HlpDb_DocGcCabPeriodo(DataComoVariant(opcoes.de), antes_de);
  } catch (const Failure& falha) {
    resumo.falha = CabecalhosNaoListados(
        WithholdSecrets(falha.Description(), empresa.ligacao.EstadoAtual().msPasswordBD));
    s.erros << "backfill: " << ToUtf8(*resumo.falha) << "\n";
    return;
  }

  resumo.total = static_cast<size_t>(cabecalhos->RecordCount());
  Progresso progresso(s.erros, opcoes.progresso);
  progresso.Comecar(resumo.total);
  // A line or record that cannot be written stops the run: nothing more is
  // written to the database that its log or report would not tell.
  for (cabecalhos->MoveFirst(); s.Escrito() && !cabecalhos->Eof(); cabecalhos->MoveNext()) {
    if (opcoes.parar_apos && resumo.vistos == *opcoes.parar_apos) break;
    const Documento d = Tratar(*cabecalhos, empresa.ligacao, opcoes);
    ++resumo.vistos;
    ++resumo.por_desfecho[static_cast<int>(d.desfecho)];
    if (d.desfecho == Desfecho::kGravado) s.ultimo_gravado = d.chave;
    const std::optional<std::string> linha = s.json ? std::nullopt : LinhaDoRegisto(d);
    if (s.json || linha) progresso.Limpar();
    if (s.json) {
      s.json->Documento(d);
      s.saida << std::flush;
    } else if (linha) {
      s.saida << *linha << "\n" << std::flush;
    }
    if (s.relatorio) *s.relatorio << RegistoDoRelatorio(d, opcoes.separador) << std::flush;
    progresso.Avancar(resumo.vistos);
  }
  progresso.Terminar();
}

}  // namespace

ResumoPreencher Preencher(ComponentFactory& factory, const OpcoesPreencher& opcoes,
                          std::ostream& saida, std::ostream& erros) {
  ResumoPreencher resumo;
  Saidas s(saida, erros);
  if (opcoes.json) s.json.emplace(s.saida, opcoes);
  Percorrer(factory, opcoes, s, resumo);
  const bool comecou = !resumo.falha;

  // The report is closed before the summary, whose error it may be.
  std::optional<Text> falha_relatorio;
  if (comecou && s.relatorio) {
    if (auto falha = s.relatorio->Fechar()) {
      falha_relatorio = RelatorioNaoEscrito(*opcoes.relatorio, *falha);
    }
  }
  if (s.json) {
    if (comecou) resumo.falha = falha_relatorio;
    s.json->Terminar(resumo);
  } else if (comecou) {
    EscreverResumo(resumo, opcoes, s.saida);
  }

  Text falhas;
  if (auto falha = s.saida.Falha()) {
    falhas = SaidaNaoEscrita(*falha);
  }
  if (comecou && falha_relatorio) falhas += (falhas.empty() ? u"" : u" ") + *falha_relatorio + u".";
  if (comecou && !falhas.empty()) {
    resumo.falha = falhas;
    erros << "backfill: " << ToUtf8(falhas) << " " << OQueFoiFeito(resumo, opcoes, s.ultimo_gravado)
          << "\n";
  } else if (!falhas.empty()) {
    erros << "backfill: " << ToUtf8(falhas) << "\n";
  }
  return resumo;
}

}  // namespace brevantor::ferramenta
