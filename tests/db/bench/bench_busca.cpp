// Measures the search of HlpDb_DocGcUltReferenceArtigo on the shapes of a
// generated company (tools/gerar_empresa with --pesado), per kind of probe,
// with today's statement (the portable window over the join) and the
// command's statement for the engine side by side, and checks both against
// the rule: the answer must be one of the customer's qualifying documents of
// the latest date, or nothing when there is none.
//
//   brevantor_bench_busca [--indices pk|projeto|cobertura] [--sondas N]
//                         [--verificar] [--plano] DSN CATALOG [USER PASSWORD]
//
// --indices first leaves the database with that index set (and fresh
// statistics); --sondas takes up to N probes of each kind (default 200);
// --verificar only checks, and exits with 1 when any answer breaks the
// rule; --plano ends with the plans of the command's statement.
#include <getopt.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "conjuntos_indices.h"
#include "dal/comandos/dal_comandos.h"
#include "dal/comandos/motor_base_dados.h"
#include "dal/comandos/ultima_referencia.h"
#include "dal/odbc/odbc_catalog.h"
#include "dal/odbc/odbc_dal_ligacao.h"
#include "dal/odbc/odbc_handle.h"
#include "dal/odbc/odbc_result.h"
#include "medicao_comum.h"

namespace brevantor {
namespace {

using Clock = std::chrono::steady_clock;
using DalComandos::ParPesquisa;
using RecordsetPtr = std::shared_ptr<Recordset>;

const std::vector<ParPesquisa> kPares{
    {u"FA", u"1"}, {u"FA", u"2"}, {u"FT", u"1"}, {u"FT", u"2"}, {u"FS", u"1"}};
constexpr char16_t kPesado[] = u"C00000";
constexpr char16_t kInexistente[] = u"Z999999";

struct Sonda {
  Text terceiro;
  Text artigo;
};

struct Tipo {
  std::string nome;
  std::vector<Sonda> sondas;
};

RecordsetPtr Consulta(DalLigacao& dal, const Text& sql, const std::vector<Variant>& valores = {}) {
  RecordsetPtr rs;
  dal.ExecutarConsulta(u"", sql, valores, rs, -1, 0);
  return rs;
}

// The first column of every row, as text.
std::vector<Text> Coluna(DalLigacao& dal, const Text& sql, const Text& nome,
                         const std::vector<Variant>& valores = {}) {
  std::vector<Text> out;
  RecordsetPtr rs = Consulta(dal, sql, valores);
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) out.push_back(rs->Fields(nome).text);
  return out;
}

std::string Chave(const Recordset& rs) {
  return ToUtf8(rs.Fields(u"TPDOCUM").text) + "-" + ToUtf8(rs.Fields(u"SERIE").text) + "-" +
         std::to_string(rs.Fields(u"NNUMDOC").integer) + "-" +
         std::to_string(rs.Fields(u"ANO").integer);
}

constexpr char16_t kQualifica[] =
    u"FROM DOCGCCAB C INNER JOIN DOCGCLIN L ON L.TPDOCUM = C.TPDOC AND L.SERIE = C.SERIE "
    u"AND L.NNUMDOC = C.NNUMDOC AND L.ANO = C.ANO WHERE C.NVIAS >= 0 AND L.LINANU = 0 AND "
    u"((L.TPDOCUM = 'FA' AND L.SERIE = '1') OR (L.TPDOCUM = 'FA' AND L.SERIE = '2') OR "
    u"(L.TPDOCUM = 'FT' AND L.SERIE = '1') OR (L.TPDOCUM = 'FT' AND L.SERIE = '2') OR "
    u"(L.TPDOCUM = 'FS' AND L.SERIE = '1'))";

// The rows of kQualifica are those of the pairs of kPares.

// The rule's answers: every qualifying document of the latest date.
std::set<std::string> Regra(DalLigacao& dal, const Sonda& s) {
  RecordsetPtr rs = Consulta(
      dal,
      Text(u"SELECT L.TPDOCUM AS TPDOCUM, L.SERIE AS SERIE, L.NNUMDOC AS NNUMDOC, L.ANO AS ANO, "
           u"C.DATA AS DATA ") +
          kQualifica + u" AND C.TERCEIRO = ? AND L.ARTIGO = ?",
      {Variant::String(s.terceiro), Variant::String(s.artigo)});
  std::map<double, std::set<std::string>> por_data;
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
    por_data[rs->Fields(u"DATA").real].insert(Chave(*rs));
  }
  return por_data.empty() ? std::set<std::string>{} : por_data.rbegin()->second;
}

// A formulation: today's statement or the command.
struct Formulacao {
  const char* nome;
  RecordsetPtr (*executar)(DalLigacao& dal, const Sonda& s);
};

// Today's statement as the component ran every query before it kept the
// last one prepared: a statement handle of its own, executed directly, every
// row read into memory.
RecordsetPtr Atual(DalLigacao& dal, const Sonda& s) {
  ultima_referencia::Instrucao i = ultima_referencia::Montar(ultima_referencia::Dialeto::kPortavel,
                                                             s.terceiro, s.artigo, kPares);
  RecordsetPtr rs;
  medicao::ExecutarDireto(odbc::OpenConnectionOf(dal), i.sConsulta, i.aValores,
                          [&](const odbc::Handle& st) { rs = odbc::ReadResult(st, {}); });
  return rs;
}

// The command as a save runs it: the searches of a note on one prepared
// statement, here every search of the run (Principal lets it go before the
// connection).
std::optional<DalComandos::PesquisasDoDocumento> gPesquisas;

RecordsetPtr Comando(DalLigacao&, const Sonda& s) {
  if (!gPesquisas) gPesquisas.emplace();
  return gPesquisas->HlpDb_DocGcUltReferenceArtigo(s.terceiro, s.artigo, kPares);
}

const Formulacao kFormulacoes[] = {{"today", Atual}, {"command", Comando}};

// The answer of a formulation that breaks the rule, or "".
std::string Desacordo(const RecordsetPtr& rs, const std::set<std::string>& regra) {
  if (rs->RecordCount() > 1) return "more than one row";
  if (rs->RecordCount() <= 0) return regra.empty() ? "" : "no row";
  rs->MoveFirst();
  const std::string chave = Chave(*rs);
  return regra.count(chave) ? "" : chave;
}

// The probes of every kind, n of each (fewer where the company has fewer).
std::vector<Tipo> Sondas(DalLigacao& dal, size_t n) {
  // Ordinary customers with one article of one of their qualifying lines,
  // spread over the whole company.
  std::vector<Sonda> habituais;
  RecordsetPtr rs =
      Consulta(dal,
               Text(u"SELECT C.TERCEIRO AS TERCEIRO, L.ARTIGO AS ARTIGO ") + kQualifica +
                   u" AND C.TERCEIRO <> ? AND (L.NNUMDOC * 7 + L.ORDENACA) "
                   u"% 61 = 0 ORDER BY L.ANO, L.NNUMDOC, L.TPDOCUM, L.SERIE",
               {Variant::String(kPesado)});
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
    habituais.push_back({rs->Fields(u"TERCEIRO").text, rs->Fields(u"ARTIGO").text});
  }
  if (habituais.size() > n) {
    std::vector<Sonda> espalhadas;
    for (size_t i = 0; i < n; ++i) espalhadas.push_back(habituais[i * habituais.size() / n]);
    habituais = std::move(espalhadas);
  }
  const std::vector<Text> mais_vendidos = Coluna(
      dal, u"SELECT ARTIGO FROM DOCGCLIN GROUP BY ARTIGO ORDER BY COUNT(*) DESC, ARTIGO LIMIT 20",
      u"ARTIGO");
  // The heavy customer's articles, the rarest in the company first.
  std::map<Text, int64_t> vendas;
  RecordsetPtr contagens =
      Consulta(dal, u"SELECT ARTIGO, COUNT(*) AS N FROM DOCGCLIN GROUP BY ARTIGO");
  for (contagens->MoveFirst(); !contagens->Eof(); contagens->MoveNext()) {
    vendas[contagens->Fields(u"ARTIGO").text] = contagens->Fields(u"N").integer;
  }
  std::vector<Text> do_pesado = Coluna(
      dal, Text(u"SELECT DISTINCT L.ARTIGO AS ARTIGO ") + kQualifica + u" AND C.TERCEIRO = ?",
      u"ARTIGO", {Variant::String(kPesado)});
  std::stable_sort(do_pesado.begin(), do_pesado.end(),
                   [&](const Text& a, const Text& b) { return vendas[a] < vendas[b]; });
  const std::vector<Text> recentes_pesado =
      Coluna(dal,
             Text(u"SELECT L.ARTIGO AS ARTIGO ") + kQualifica +
                 u" AND C.TERCEIRO = ? AND L.ORDENACA = 1 ORDER BY C.DATA DESC, L.NNUMDOC DESC",
             u"ARTIGO", {Variant::String(kPesado)});
  // Ties: a customer and an article whose latest qualifying date has two
  // documents or more.
  RecordsetPtr empates = Consulta(
      dal, Text(u"SELECT C.TERCEIRO AS TERCEIRO, L.ARTIGO AS ARTIGO, C.DATA AS DATA ") +
               kQualifica +
               u" GROUP BY C.TERCEIRO, L.ARTIGO, C.DATA HAVING COUNT(DISTINCT L.TPDOCUM || "
               u"L.SERIE || CAST(L.NNUMDOC AS VARCHAR(12))) > 1 ORDER BY C.TERCEIRO, L.ARTIGO");

  std::vector<Tipo> tipos{
      {"ordinary customer, own article", habituais}, {"ordinary customer, best seller", {}},
      {"heavy customer, rare article", {}},          {"heavy customer, own article", {}},
      {"no match: best seller not bought", {}},      {"no match: no such article", {}},
      {"no match: heavy, no such article", {}},      {"tied on date", {}}};
  for (size_t i = 0; i < habituais.size() && !mais_vendidos.empty(); ++i) {
    tipos[1].sondas.push_back(
        {habituais[i].terceiro, mais_vendidos[i % 10 % mais_vendidos.size()]});
    const std::vector<Text> comprados = Coluna(
        dal, Text(u"SELECT DISTINCT L.ARTIGO AS ARTIGO ") + kQualifica + u" AND C.TERCEIRO = ?",
        u"ARTIGO", {Variant::String(habituais[i].terceiro)});
    for (const Text& artigo : mais_vendidos) {
      if (std::find(comprados.begin(), comprados.end(), artigo) == comprados.end()) {
        tipos[4].sondas.push_back({habituais[i].terceiro, artigo});
        break;
      }
    }
    tipos[5].sondas.push_back({habituais[i].terceiro, kInexistente});
  }
  for (size_t i = 0; i < n && i < do_pesado.size(); ++i)
    tipos[2].sondas.push_back({kPesado, do_pesado[i]});
  for (size_t i = 0; i < n && i < recentes_pesado.size(); ++i) {
    tipos[3].sondas.push_back({kPesado, recentes_pesado[i * recentes_pesado.size() / n]});
  }
  tipos[6].sondas.assign(std::min<size_t>(n, 20), Sonda{kPesado, kInexistente});
  for (empates->MoveFirst(); !empates->Eof() && tipos[7].sondas.size() < n; empates->MoveNext()) {
    Sonda s{empates->Fields(u"TERCEIRO").text, empates->Fields(u"ARTIGO").text};
    if (Regra(dal, s).size() > 1) tipos[7].sondas.push_back(s);
  }
  return tipos;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentil(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

// The 200 articles of a credit note of the customer: the articles of its
// own lines, newest first, repeated when it has fewer.
std::vector<Text> Nota(DalLigacao& dal, const Text& terceiro) {
  std::vector<Text> artigos = Coluna(dal,
                                     Text(u"SELECT L.ARTIGO AS ARTIGO ") + kQualifica +
                                         u" AND C.TERCEIRO = ? ORDER BY C.DATA DESC, L.ORDENACA",
                                     u"ARTIGO", {Variant::String(terceiro)});
  std::vector<Text> nota;
  for (size_t i = 0; !artigos.empty() && nota.size() < 200; ++i) {
    nota.push_back(artigos[i % artigos.size()]);
  }
  return nota;
}

// Milliseconds of one note's searches with each formulation, the median of
// five rounds; within a round the first of the two alternates.
std::vector<double> TemposNota(DalLigacao& dal, const Text& terceiro,
                               const std::vector<Text>& nota) {
  std::vector<double> tempos[2];
  for (int r = 0; r < 5; ++r) {
    for (int k = 0; k < 2; ++k) {
      const Formulacao& f = kFormulacoes[(r + k) % 2];
      auto t0 = Clock::now();
      for (const Text& artigo : nota) f.executar(dal, {terceiro, artigo});
      tempos[(r + k) % 2].push_back(Ms(Clock::now() - t0));
    }
  }
  return {Percentil(tempos[0], 0.5), Percentil(tempos[1], 0.5)};
}

// The plan of the command's statement for the probe, as the engine shows
// it (EXPLAIN QUERY PLAN on SQLite, EXPLAIN on PostgreSQL).
void Plano(DalLigacao& dal, const Sonda& s) {
  const Text motor = NomeMotorDe(dal);
  const ultima_referencia::Instrucao i = ultima_referencia::Montar(
      ultima_referencia::DialetoDoMotor(motor), s.terceiro, s.artigo, kPares);
  const bool sqlite = motor == u"SQLite";
  RecordsetPtr plano =
      Consulta(dal, (sqlite ? u"EXPLAIN QUERY PLAN " : u"EXPLAIN ") + i.sConsulta, i.aValores);
  std::printf("\nplan of the command's statement, customer %s, article %s:\n",
              ToUtf8(s.terceiro).c_str(), ToUtf8(s.artigo).c_str());
  for (plano->MoveFirst(); !plano->Eof(); plano->MoveNext()) {
    std::printf("  %s\n", ToUtf8(plano->Fields(sqlite ? u"detail" : u"QUERY PLAN").text).c_str());
  }
}

int Uso(const char* programa) {
  std::fprintf(stderr,
               "usage: %s [--indices pk|projeto|cobertura] [--sondas N] [--verificar] [--plano] "
               "DSN CATALOG [USER PASSWORD]\n",
               programa);
  return 2;
}

int Principal(int argc, char** argv) {
  static const option kOpcoes[] = {{"indices", required_argument, nullptr, 'i'},
                                   {"sondas", required_argument, nullptr, 'n'},
                                   {"verificar", no_argument, nullptr, 'v'},
                                   {"plano", no_argument, nullptr, 'p'},
                                   {nullptr, 0, nullptr, 0}};
  bool verificar = false;
  bool plano = false;
  bool mudar_indices = false;
  db_test::Indices indices = db_test::Indices::kCobertura;
  size_t n = 200;
  int c;
  while ((c = getopt_long(argc, argv, "", kOpcoes, nullptr)) != -1) {
    if (c == 'i' && db_test::IndicesDeNome(optarg, indices)) {
      mudar_indices = true;
    } else if (c == 'n' && std::atoi(optarg) > 0) {
      n = static_cast<size_t>(std::atoi(optarg));
    } else if (c == 'v') {
      verificar = true;
    } else if (c == 'p') {
      plano = true;
    } else {
      return Uso(argv[0]);
    }
  }
  if (argc - optind != 2 && argc - optind != 4) return Uso(argv[0]);
  const Text dsn = FromUtf8(argv[optind]);
  const Text catalogo = FromUtf8(argv[optind + 1]);
  Text ligacao = u"Provider=MSDataShape;Data Provider=SQLOLEDB;Data Source=" + dsn +
                 u";Initial Catalog=" + catalogo;
  ligacao += argc - optind == 2 ? Text(u";Integrated Security=SSPI;")
                                : u";User Id=" + FromUtf8(argv[optind + 2]) + u";Password=" +
                                      FromUtf8(argv[optind + 3]) + u"; ";
  auto dal = CriarDalLigacaoOdbc();
  if (!dal->AbrirLigacao(ligacao)) {
    std::fprintf(stderr, "the database does not open\n");
    return 1;
  }
  DalComandos::ConnectionSet(dal);
  if (mudar_indices) {
    for (const Text& s : db_test::InstrucoesIndices(indices)) dal->ExecutarComando(u"", s, {});
  }
  const std::vector<Tipo> tipos = Sondas(*dal, n);
  RecordsetPtr linhas = Consulta(*dal, u"SELECT COUNT(*) AS N FROM DOCGCLIN");
  std::printf("%s, %s index set, %.0f lines, up to %zu probes per kind\n",
              ToUtf8(NomeMotorDe(*dal)).c_str(),
              mudar_indices ? db_test::NomeIndices(indices).c_str() : "unchanged",
              static_cast<double>(linhas->Fields(u"N").integer), n);

  // The check: every answer of both formulations on every probe.
  int desacordos = 0;
  size_t verificadas = 0;
  for (const Tipo& t : tipos) {
    for (const Sonda& s : t.sondas) {
      const std::set<std::string> regra = Regra(*dal, s);
      for (const Formulacao& f : kFormulacoes) {
        const std::string d = Desacordo(f.executar(*dal, s), regra);
        ++verificadas;
        if (d.empty()) continue;
        ++desacordos;
        std::printf("DISAGREES: %s, %s, customer %s, article %s: %s\n", t.nome.c_str(), f.nome,
                    ToUtf8(s.terceiro).c_str(), ToUtf8(s.artigo).c_str(), d.c_str());
      }
    }
  }
  std::printf("check: %zu answers, %d against the rule\n", verificadas, desacordos);
  if (verificar) {
    for (const Tipo& t : tipos)
      std::printf("  %-34s %zu probes\n", t.nome.c_str(), t.sondas.size());
    gPesquisas.reset();
    DalComandos::ConnectionSet(nullptr);
    return desacordos == 0 ? 0 : 1;
  }

  // Timing: both formulations on each probe in turn, the first of the two
  // alternating, so that both see the same load.
  std::printf("\n%-34s %5s | %-23s | %-23s | %s\n", "ms per search", "n", "today p50 p90 max",
              "command p50 p90 max", "command/today p50 p90 max");
  for (const Tipo& t : tipos) {
    if (t.sondas.empty()) {
      std::printf("%-34s %5d | no such probes in this company\n", t.nome.c_str(), 0);
      continue;
    }
    std::vector<double> tempos[2];
    for (size_t i = 0; i < t.sondas.size(); ++i) {
      for (size_t k = 0; k < 2; ++k) {
        const size_t f = (i + k) % 2;
        auto t0 = Clock::now();
        kFormulacoes[f].executar(*dal, t.sondas[i]);
        tempos[f].push_back(Ms(Clock::now() - t0));
      }
    }
    double p[2][3];
    for (int f = 0; f < 2; ++f) {
      p[f][0] = Percentil(tempos[f], 0.5);
      p[f][1] = Percentil(tempos[f], 0.9);
      p[f][2] = Percentil(tempos[f], 1.0);
    }
    std::printf("%-34s %5zu | %7.3f %7.3f %7.3f | %7.3f %7.3f %7.3f | %5.2f %5.2f %5.2f\n",
                t.nome.c_str(), t.sondas.size(), p[0][0], p[0][1], p[0][2], p[1][0], p[1][1],
                p[1][2], p[1][0] / p[0][0], p[1][1] / p[0][1], p[1][2] / p[0][2]);
  }

  std::printf("\n%-34s %9s %9s %s\n", "200-line credit note, ms", "today", "command",
              "command/today");
  const Text ordinario = tipos[0].sondas.empty() ? Text(u"C00001") : tipos[0].sondas[0].terceiro;
  for (const Text& terceiro : {ordinario, Text(kPesado)}) {
    const std::vector<double> ms = TemposNota(*dal, terceiro, Nota(*dal, terceiro));
    const std::string quem =
        (terceiro == kPesado ? "heavy customer " : "ordinary customer ") + ToUtf8(terceiro);
    std::printf("%-34s %9.1f %9.1f %.2f\n", quem.c_str(), ms[0], ms[1], ms[1] / ms[0]);
  }
  if (plano) {
    for (size_t k : {0, 2, 4}) {
      if (!tipos[k].sondas.empty()) Plano(*dal, tipos[k].sondas[0]);
    }
  }
  gPesquisas.reset();
  DalComandos::ConnectionSet(nullptr);
  return desacordos == 0 ? 0 : 1;
}

}  // namespace
}  // namespace brevantor

int main(int argc, char** argv) {
  return brevantor::medicao::Correr(brevantor::Principal, argc, argv);
}
