// Times the statements of one save of a credit note of 1, 50 and 200 lines
// (header, lines, one search per line, the update) through the data-access
// component and the command module, and the same statements with the same
// parameters directly through ODBC; then shows the plan of the search.
//
//   brevantor_bench_gravar DSN CATALOG USER PASSWORD [ROUNDS]
//
// The database must hold the host tables and a company (tools/gerar_empresa);
// the benchmark adds the credit notes NCB-9-1/50/200-2024 of customer C00001.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dal/odbc/connection_string.h"
#include "dal/comandos/consulta_preparada.h"
#include "dal/comandos/dal_comandos.h"
#include "dal/comandos/motor_base_dados.h"
#include "dal/odbc/odbc_connect.h"
#include "dal/odbc/odbc_dal_ligacao.h"
#include "dal/odbc/odbc_handle.h"
#include "medicao_comum.h"

namespace brevantor {
namespace {

using Clock = std::chrono::steady_clock;

struct Instrucao {
  Text sql;
  std::vector<Variant> valores;
  bool consulta;
};

// Forwards to a real component and keeps every statement it is given, also
// each run of a query it is asked to prepare; the commands word their
// statements for the real component's engine.
class Gravador : public DalLigacao, public MotorBaseDados, public PreparacaoDeConsultas {
 public:
  explicit Gravador(std::shared_ptr<DalLigacao> real) : real_(std::move(real)) {}
  void FecharLigacao() override { real_->FecharLigacao(); }
  int64_t ExecutarComando(const Text& v, const Text& s, const std::vector<Variant>& p) override {
    instrucoes.push_back({s, p, false});
    return real_->ExecutarComando(v, s, p);
  }
  void ExecutarConsulta(const Text& v, const Text& s, const std::vector<Variant>& p,
                        std::shared_ptr<Recordset>& r, int32_t c, int32_t b) override {
    instrucoes.push_back({s, p, true});
    real_->ExecutarConsulta(v, s, p, r, c, b);
  }
  bool AbrirLigacao(const Text& s) override { return real_->AbrirLigacao(s); }
  Text NomeMotor() const override { return NomeMotorDe(*real_); }
  std::unique_ptr<ConsultaPreparada> PrepararConsulta(const Text& s) override {
    return std::make_unique<Gravada>(*this, s, PrepararConsultaEm(real_, s));
  }
  std::vector<Instrucao> instrucoes;

 private:
  class Gravada : public ConsultaPreparada {
   public:
    Gravada(Gravador& gravador, Text sql, std::unique_ptr<ConsultaPreparada> real)
        : gravador_(gravador), sql_(std::move(sql)), real_(std::move(real)) {}
    std::shared_ptr<Recordset> Executar(const std::vector<Variant>& p) override {
      gravador_.instrucoes.push_back({sql_, p, true});
      return real_->Executar(p);
    }

   private:
    Gravador& gravador_;
    Text sql_;
    std::unique_ptr<ConsultaPreparada> real_;
  };

  std::shared_ptr<DalLigacao> real_;
};

const std::vector<DalComandos::ParPesquisa> kPares{
    {u"FA", u"1"}, {u"FA", u"2"}, {u"FT", u"1"}, {u"FT", u"2"}, {u"FS", u"1"}};

// The save path of the plug-in for one document, as the commands run it.
void Gravar(int32_t numero) {
  using namespace DalComandos;
  auto cab = HlpDb_DocGcCab(u"NCB", numero, u"9", 2024);
  Text motivo = cab->Fields(u"REASON").text;
  Text referencia;
  auto linhas = HlpDb_DocGcLin(u"NCB", numero, u"9", 2024);
  PesquisasDoDocumento pesquisas;
  for (linhas->MoveFirst(); !linhas->Eof(); linhas->MoveNext()) {
    auto ult =
        pesquisas.HlpDb_DocGcUltReferenceArtigo(u"C00001", linhas->Fields(u"ARTIGO").text, kPares);
    if (ult->RecordCount() > 0 && referencia.size() < 60) {
      referencia += ult->Fields(u"TPDOCUM").text + u"-" + ult->Fields(u"SERIE").text + u";";
    }
  }
  HlpDb_DocGcCabReferenceSet(u"NCB", numero, u"9", 2024, referencia.substr(0, 60),
                             motivo.empty() ? u"*" : motivo);
}

// Runs the statements directly: one statement handle each, parameters
// bound, every column of every row read as text.
void Direto(SQLHDBC dbc, const std::vector<Instrucao>& instrucoes) {
  for (const Instrucao& i : instrucoes) {
    medicao::ExecutarDireto(dbc, i.sql, i.valores, [&](const odbc::Handle& st) {
      if (!i.consulta) return;
      SQLSMALLINT colunas = 0;
      SQLNumResultCols(st.Get(), &colunas);
      while (SQL_SUCCEEDED(SQLFetch(st.Get()))) {
        for (SQLUSMALLINT c = 1; c <= colunas; ++c) {
          SQLWCHAR buffer[512];
          SQLLEN ind = 0;
          SQLGetData(st.Get(), c, SQL_C_WCHAR, buffer, sizeof buffer, &ind);
        }
      }
    });
  }
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

int Principal(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s DSN CATALOG USER PASSWORD [ROUNDS]\n", argv[0]);
    return 2;
  }
  const Text dsn = FromUtf8(argv[1]);
  const Text catalogo = FromUtf8(argv[2]);
  const Text user = FromUtf8(argv[3]);
  const Text password = FromUtf8(argv[4]);
  const int rondas = argc > 5 ? std::atoi(argv[5]) : 20;
  Text ligacao = u"Provider=MSDataShape;Data Provider=SQLOLEDB;Data Source=" + dsn +
                 u";Initial Catalog=" + catalogo;
  ligacao += user.empty() ? Text(u";Integrated Security=SSPI;")
                          : u";User Id=" + user + u";Password=" + password + u"; ";

  auto real = CriarDalLigacaoOdbc();
  if (!real->AbrirLigacao(ligacao)) {
    std::fprintf(stderr, "the database does not open\n");
    return 1;
  }
  auto gravador = std::make_shared<Gravador>(real);
  DalComandos::ConnectionSet(gravador);

  // The three credit notes, their articles the best-selling ones.
  real->ExecutarComando(u"", u"DELETE FROM DOCGCLIN WHERE TPDOCUM = 'NCB'", {});
  real->ExecutarComando(u"", u"DELETE FROM DOCGCCAB WHERE TPDOC = 'NCB'", {});
  for (int32_t n : {1, 50, 200}) {
    real->ExecutarComando(
        u"",
        u"INSERT INTO DOCGCCAB (TPDOC, SERIE, NNUMDOC, ANO, TERCEIRO, NVIAS, DATA) "
        u"SELECT 'NCB', '9', ?, 2024, 'C00001', 1, MAX(DATA) FROM DOCGCCAB",
        {Variant::I4(n)});
    for (int32_t l = 1; l <= n; ++l) {
      char artigo[16];
      std::snprintf(artigo, sizeof artigo, "A%06d", 1 + (l * 7) % 500);
      real->ExecutarComando(u"",
                            u"INSERT INTO DOCGCLIN (TPDOCUM, SERIE, NNUMDOC, ANO, ORDENACA, "
                            u"ARTIGO, LINANU) VALUES ('NCB', '9', ?, 2024, ?, ?, 0)",
                            {Variant::I4(n), Variant::I4(l), Variant::String(FromUtf8(artigo))});
    }
  }

  odbc::OdbcConnection direto = odbc::ToOdbc(ConnectionString::Parse(ligacao),
                                             [&](const Text&) {
                                               return odbc::DataSource{dsn, u""};
                                             },
                                             u"", {});
  odbc::Handle env = odbc::Handle::Allocate(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
  SQLSetEnvAttr(env.Get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  odbc::Handle dbc = odbc::Handle::Allocate(SQL_HANDLE_DBC, env.Get());
  if (!SQL_SUCCEEDED(SQLDriverConnectW(dbc.Get(), nullptr, odbc::Wide(direto.text),
                                       static_cast<SQLSMALLINT>(direto.text.size()), nullptr, 0,
                                       nullptr, SQL_DRIVER_NOPROMPT))) {
    std::fprintf(stderr, "direct ODBC connection failed\n");
    return 1;
  }

  std::printf("%-7s %10s %14s %14s\n", "lines", "statements", "component ms", "direct ms");
  for (int32_t n : {1, 50, 200}) {
    gravador->instrucoes.clear();
    Gravar(n);  // warm-up, and the statements to replay
    const std::vector<Instrucao> instrucoes = gravador->instrucoes;
    auto t0 = Clock::now();
    for (int r = 0; r < rondas; ++r) Gravar(n);
    auto t1 = Clock::now();
    for (int r = 0; r < rondas; ++r) Direto(dbc.Get(), instrucoes);
    auto t2 = Clock::now();
    std::printf("%-7d %10zu %14.2f %14.2f\n", n, instrucoes.size(), Ms(t1 - t0) / rondas,
                Ms(t2 - t1) / rondas);
  }

  // The plan of the search, with the parameters of its last run.
  gravador->instrucoes.clear();
  Gravar(1);
  const Instrucao& busca = gravador->instrucoes[2];
  const bool sqlite = catalogo.size() > 3 && catalogo.substr(catalogo.size() - 3) == u".db";
  std::shared_ptr<Recordset> plano;
  real->ExecutarConsulta(u"", (sqlite ? u"EXPLAIN QUERY PLAN " : u"EXPLAIN ") + busca.sql,
                         busca.valores, plano, -1, 0);
  std::printf("\nplan of the search:\n");
  for (plano->MoveFirst(); !plano->Eof(); plano->MoveNext()) {
    Variant v = plano->Fields(sqlite ? u"detail" : u"QUERY PLAN");
    std::printf("  %s\n", ToUtf8(v.text).c_str());
  }
  real->ExecutarComando(u"", u"DELETE FROM DOCGCLIN WHERE TPDOCUM = 'NCB'", {});
  real->ExecutarComando(u"", u"DELETE FROM DOCGCCAB WHERE TPDOC = 'NCB'", {});
  DalComandos::ConnectionSet(nullptr);
  return 0;
}

}  // namespace
}  // namespace brevantor

int main(int argc, char** argv) {
  return brevantor::medicao::Correr(brevantor::Principal, argc, argv);
}
