/*
 * Builds a small company for the tool's tests and reads back what the tool did to it. The
 * constructor makes the company's folder and writes a configuration that points at the fixture's
 * own database; tests then add documents, rewrite the configuration or run the tool in-process.
 * Each read opens a connection of its own and closes it again, so it sees what is stored in the
 * database and not the state of an earlier reader. The free functions at the end help tests
 * examine the JSON and the files the tool produces.
 */
#include "empresa_de_teste.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ferramenta.h"
#include "platform/coercion.h"

namespace brevantor::ferramenta_test {
namespace {

// Keeps a database NULL apart from an empty text: NULL gives no value, while "" gives a value that
// is empty. Comparisons of Colunas rely on this difference.
std::optional<Text> TextoOuNulo(const Variant& v) {
  if (v.type == VarType::Null) return std::nullopt;
  return CoerceToText(v);
}

}  // namespace

// The folder must exist before Configurar writes into it, and Configurar asks db_ for its engine
// and catalog, so db_ has to be built by then.
EmpresaDeTeste::EmpresaDeTeste(Motor motor, const std::string& documentos,
                               const std::string& pesquisa)
    : db_(motor) {
  std::filesystem::create_directories(pasta_.PathOf("dorvane"));
  Configurar(documentos, pesquisa);
}

void EmpresaDeTeste::Configurar(const std::string& documentos, const std::string& pesquisa,
                                const std::string& catalogo) {
  std::string servidor, utilizador, password;
  // SQLite gets no user or password. The two keys are still written, with empty values.
  if (db_.motor() == Motor::kSqlite) {
    servidor = ToUtf8(db_test::kDsnSqlite);
  } else {
    const db_test::ServidorPg* pg = db_test::AmbienteOdbc::Instancia().Postgresql();
    servidor = ToUtf8(db_test::kDsnPostgresql);
    utilizador = ToUtf8(pg->user);
    password = ToUtf8(pg->password);
  }
  // Windows-1252, as the host's tools write it: "Ligação".
  pasta_.Write(
      "dorvane/KAVEN.EMP",
      "[Api Next]\r\npassword=api-secret\r\nLogin=api\r\n[Liga\xe7\xe3o]\r\nServidor=" + servidor +
          "\r\nEmpresa=" + (catalogo.empty() ? ToUtf8(db_.Catalogo()) : catalogo) +
          "\r\nUser=" + utilizador + "\r\nPassword=" + password +
          "\r\n[Retificativos]\r\nDocumentos=" + documentos + "\r\nDocumentosPesquisa=" + pesquisa +
          "\r\n");
}

// Each line repeats the header's type, series, number and year. ORDENACA counts from 1 in the
// order of the articles, so {A, C} stores A as 1 and C as 2. With no articles just the header is
// inserted.
void EmpresaDeTeste::Documento(const Text& tipo, const Text& serie, int32_t numero, int16_t ano,
                               const Text& terceiro, const Text& data,
                               const std::vector<Text>& artigos, const Variant& reference,
                               const Variant& reason) {
  db_test::Cabecalho c;
  c.tipo = tipo;
  c.serie = serie;
  c.numero = numero;
  c.ano = ano;
  c.terceiro = terceiro;
  c.vias = 0;
  c.data = data;
  c.reference = reference;
  c.reason = reason;
  db_test::Inserir(db_, c);
  int32_t ordem = 0;
  for (const Text& artigo : artigos) {
    db_test::Linha l;
    l.tipo = tipo;
    l.serie = serie;
    l.numero = numero;
    l.ano = ano;
    l.ordem = ++ordem;
    l.artigo = artigo;
    db_test::Inserir(db_, l);
  }
}

// Each row has a part in the expected answers. Article A was sold to C1 twice, and the later FT
// 2/15 must win over FT 2/10. The newest sale of B went to C2, so C1 must get FA 1/3 and not FA
// 1/8. The FS document is the latest sale of A, and would win if its type were searched.
void EmpresaDeTeste::Historia() {
  Documento(u"FT", u"2", 10, 2021, u"C1", u"2021-05-01", {u"A"});
  Documento(u"FT", u"2", 15, 2022, u"C1", u"2022-03-01", {u"A", u"C"});
  Documento(u"FA", u"1", 3, 2022, u"C1", u"2022-02-01", {u"B"});
  Documento(u"FA", u"1", 8, 2022, u"C2", u"2022-04-01", {u"B"});
  // A type that is not searched.
  Documento(u"FS", u"1", 4, 2022, u"C1", u"2022-06-01", {u"A"});
}

// A header that is not found gives the same result as one with both columns NULL: two absent
// values. The question marks are filled by position, in the order type, series, number, year.
Colunas EmpresaDeTeste::Ler(const Text& tipo, const Text& serie, int32_t numero,
                            int16_t ano) const {
  auto oDal = db_.Abrir();
  std::shared_ptr<Recordset> rs;
  oDal->ExecutarConsulta(
      u"",
      u"SELECT REFERENCE, REASON FROM DOCGCCAB WHERE TPDOC = ? AND SERIE = ? "
      u"AND NNUMDOC = ? AND ANO = ?",
      {Variant::String(tipo), Variant::String(serie), Variant::I4(numero), Variant::I2(ano)}, rs,
      -1, 0);
  Colunas c;
  if (rs->RecordCount() == 1) {
    c = {TextoOuNulo(rs->Fields(u"REFERENCE")), TextoOuNulo(rs->Fields(u"REASON"))};
  }
  oDal->FecharLigacao();
  return c;
}

// Two of these lists can be compared with == to show that nothing changed, because the ORDER BY
// fixes the order of the rows. A key reads like "FT-2-15-2022".
std::vector<std::pair<std::string, Colunas>> EmpresaDeTeste::Todos() const {
  auto oDal = db_.Abrir();
  std::shared_ptr<Recordset> rs;
  oDal->ExecutarConsulta(u"",
                         u"SELECT TPDOC, SERIE, NNUMDOC, ANO, REFERENCE, REASON FROM DOCGCCAB "
                         u"ORDER BY TPDOC, SERIE, NNUMDOC, ANO",
                         {}, rs, -1, 0);
  std::vector<std::pair<std::string, Colunas>> todos;
  for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext()) {
    todos.emplace_back(
        ToUtf8(CoerceToText(rs->Fields(u"TPDOC")) + u"-" + CoerceToText(rs->Fields(u"SERIE")) +
               u"-" + CoerceToText(rs->Fields(u"NNUMDOC")) + u"-" +
               CoerceToText(rs->Fields(u"ANO"))),
        Colunas{TextoOuNulo(rs->Fields(u"REFERENCE")), TextoOuNulo(rs->Fields(u"REASON"))});
  }
  oDal->FecharLigacao();
  return todos;
}

int EmpresaDeTeste::Correr(std::vector<std::string> argumentos, std::ostream& saida,
                           std::ostream& erros) const {
  // The base folder goes in after the command, so the first argument must be the command and the
  // list must not be empty: {check, EMP} becomes {check, --pasta-base, folder, EMP}.
  argumentos.insert(argumentos.begin() + 1, {"--pasta-base", PastaBase()});
  return ferramenta::CorrerFerramenta(argumentos, saida, erros, ferramenta::ModoProgresso::kLinhas);
}

Corrida EmpresaDeTeste::Correr(std::vector<std::string> argumentos) const {
  std::ostringstream saida, erros;
  Corrida corrida;
  // The run must finish before the two streams are read below, as they are filled during the call.
  corrida.codigo = Correr(std::move(argumentos), saida, erros);
  corrida.saida = saida.str();
  corrida.erros = erros.str();
  return corrida;
}

// The filter is passed in a file, so quotes and dollar signs in it never reach the shell. Error
// output is joined to the result, so a failure message shows what jq complained of.
std::string Jq(const std::string& documento, const std::string& filtro) {
  test_support::TempFolder pasta;
  pasta.Write("doc.json", documento);
  pasta.Write("filtro.jq", filtro);
  const std::string comando = "jq -c --from-file '" + pasta.PathOf("filtro.jq") + "' '" +
                              pasta.PathOf("doc.json") + "' 2>&1";
  std::string saida;
  FILE* jq = popen(comando.c_str(), "r");
  if (jq == nullptr) {
    ADD_FAILURE() << "jq cannot be run";
    return saida;
  }
  char bloco[4096];
  // The pipe is emptied before pclose, which waits for jq to end: jq could block on a full pipe if
  // nobody read it.
  for (size_t n; (n = fread(bloco, 1, sizeof bloco, jq)) > 0;) saida.append(bloco, n);
  const int estado = pclose(jq);
  // pclose gives a wait status and not a plain exit code, so a jq ended by a signal has to be told
  // apart from one that exited with 0.
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "jq: " << saida << documento;
  return saida;
}

// A file that cannot be opened gives an empty text, the same as an empty file.
std::string LerFicheiro(const std::string& caminho) {
  std::ifstream in(caminho, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace brevantor::ferramenta_test
