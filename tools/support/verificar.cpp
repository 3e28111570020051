/*
 * Checks an installation step by step and gathers the findings in one Verificacao: the
 * registration of the plugin's class, the opening of the company, the columns and indexes that
 * DalComandos uses, and one timed search. A company that does not open ends the check early. The
 * engine's name must be stored before VerificarTabelas, which picks the index form by it, and
 * ConnectionSet must come before MedirPesquisa, whose queries are given no connection. TudoBem
 * reduces the findings to a single answer.
 */
#include "verificar.h"

#include <chrono>

#include "dal/comandos/dal_comandos.h"
#include "dal/comandos/esquema_comandos.h"
#include "dal/odbc/odbc_inspection.h"
#include "platform/ascii_case.h"
#include "platform/coercion.h"
#include "platform/module_folder.h"
#include "plugin/listas_documentos.h"
#include "texto_seguro.h"

namespace brevantor::ferramenta {
namespace {

using DalComandos::ColunaUsada;
using DalComandos::IndiceUsado;
using DalComandos::TipoColuna;

// Changes ASCII letters only. Catalog names pass through it before being compared with the
// expected ones, which are compared as they stand and so must already be in upper case.
Text Maiusculas(Text t) {
  for (char16_t& c : t) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 0x20);
  }
  return t;
}

bool ESqlServer(const Text& motor) { return motor.find(u"SQL Server") != Text::npos; }

// Returns nothing when the column will do, otherwise the reason as a phrase.
std::optional<std::string> Problema(const odbc::CatalogColumn& c, const ColunaUsada& e) {
  const std::string tipo = " (ODBC type " + std::to_string(c.sql_type) + ")";
  switch (e.tipo) {
    case TipoColuna::kTexto:
      if (!c.IsText()) return "not a text" + tipo;
      // A size of zero or less is not compared with the needed length.
      if (c.size > 0 && c.size < e.caracteres) {
        return "holds " + std::to_string(c.size) + " characters, " + std::to_string(e.caracteres) +
               " are needed";
      }
      return std::nullopt;
    case TipoColuna::kInteiro16:
    case TipoColuna::kInteiro32:
      if (!c.IsWholeNumber()) return "not a whole number" + tipo;
      // Only the 32-bit columns are held to a range; for a 16-bit one, being a whole number is
      // enough.
      if (e.tipo == TipoColuna::kInteiro32 && !c.HoldsInt32()) return "cannot hold a 32-bit number";
      return std::nullopt;
    case TipoColuna::kData:
      if (c.IsDate()) return std::nullopt;
      return "not a date" + tipo;
  }
  return std::nullopt;
}

std::optional<Text> IndicePresente(const odbc::CatalogTable& tabela,
                                   const std::vector<Text>& colunas) {
  for (const odbc::CatalogIndex& indice : tabela.indexes) {
    // An index serves if its leading columns are the wanted ones in the same order: (A, B, C)
    // serves for (A, B), but (B, A) does not.
    if (indice.columns.size() < colunas.size()) continue;
    bool lidera = true;
    for (size_t i = 0; i < colunas.size() && lidera; ++i) {
      lidera = Maiusculas(indice.columns[i]) == colunas[i];
    }
    if (lidera) return indice.name;
  }
  return std::nullopt;
}

std::string Lista(const std::vector<Text>& colunas) {
  std::string lista;
  for (const Text& c : colunas) lista += (lista.empty() ? "" : ", ") + ToUtf8(c);
  return lista;
}

// The statement for this engine. SQL Server carries LINANU as an included
// column, which the ODBC catalog does not show: there the search's index is
// recognised by its five key columns.
std::string Criar(const IndiceUsado& e, bool sql_server) {
  std::vector<Text> chaves = e.colunas;
  std::string incluir;
  // Only a final LINANU moves out of the key, so (A, LINANU) becomes (A) INCLUDE (LINANU). The
  // list must not be empty, since back() reads its last element.
  if (sql_server && chaves.back() == u"LINANU") {
    chaves.pop_back();
    incluir = " INCLUDE (LINANU)";
  }
  return "CREATE INDEX " + ToUtf8(e.nome) + " ON " + ToUtf8(e.tabela) + " (" + Lista(chaves) + ")" +
         incluir + ";";
}

void VerificarTabelas(const odbc::Inspection& inspecao, Verificacao& v) {
  const bool sql_server = ESqlServer(v.motor);
  for (const char16_t* nome : DalComandos::TabelasUsadas()) {
    const odbc::CatalogTable tabela = inspecao.DescribeTable(nome);
    for (const ColunaUsada& e : DalComandos::ColunasUsadas()) {
      // Constructing a Text makes this a comparison of contents, nome being a bare pointer.
      if (Text(e.tabela) != nome) continue;
      // Starts as missing and is overwritten when a column of that name turns up, with nothing if
      // Problema finds no fault. A table without columns in the catalog is reported as missing
      // itself.
      ColunaVerificada c{e.tabela, e.coluna, std::string("missing")};
      if (tabela.columns.empty()) c.problema = "the table " + ToUtf8(nome) + " is missing";
      for (const odbc::CatalogColumn& coluna : tabela.columns) {
        if (Maiusculas(coluna.name) == e.coluna) c.problema = Problema(coluna, e);
      }
      v.colunas.push_back(std::move(c));
    }
    for (const IndiceUsado& e : DalComandos::IndicesUsados()) {
      if (Text(e.tabela) != nome) continue;
      std::vector<Text> colunas = e.colunas;
      // Has to drop the same column as Criar; otherwise an index made with that statement would be
      // reported as absent.
      if (sql_server && colunas.back() == u"LINANU") colunas.pop_back();
      v.indices.push_back(
          {e.tabela, e.colunas, e.para, IndicePresente(tabela, colunas), Criar(e, sql_server)});
    }
  }
}

// Times the search with the third party and article of a sample line, so that it runs on values
// the database really holds. Without configured pairs it sets falha.
void MedirPesquisa(const Solucao::Estado& estado, Verificacao& v) {
  const std::vector<DalComandos::ParPesquisa> pares = ParesDePesquisa(estado.msDocumentosPesquisa);
  if (pares.empty()) {
    v.falha = u"DocumentosPesquisa names no document type and series, so no search can run.";
    return;
  }
  auto amostra = DalComandos::HlpDb_DocGcLinArtigoDeAmostra();
  if (amostra->RecordCount() <= 0) return;  // no line yet: nothing to time
  PesquisaMedida p;
  p.terceiro = CoerceToText(amostra->Fields(u"TERCEIRO"));
  p.artigo = CoerceToText(amostra->Fields(u"ARTIGO"));
  // The clock covers the search call alone, not the sample query or the reading of the fields.
  const auto inicio = std::chrono::steady_clock::now();
  auto documento = DalComandos::HlpDb_DocGcUltReferenceArtigo(p.terceiro, p.artigo, pares);
  p.milissegundos =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
  // A search that finds nothing still counts as measured; only its document stays empty.
  if (documento->RecordCount() > 0) {
    p.documento = ItemDeReferencia(
        CoerceToText(documento->Fields(u"TPDOCUM")), CoerceToText(documento->Fields(u"SERIE")),
        CoerceToText(documento->Fields(u"NNUMDOC")), CoerceToText(documento->Fields(u"ANO")));
  }
  v.pesquisa = std::move(p);
}

}  // namespace

bool Verificacao::TudoBem() const {
  // A class for which no registration result was obtained does not count against the answer, but
  // one looked up and found unregistered does. Any warning from opening the company is enough to
  // fail.
  if ((classe && !classe->registo.registered) ||
      empresa.estado_ficheiro != ProfileFileState::kRead || !empresa.avisos.empty() ||
      !empresa.aberta || falha) {
    return false;
  }
  for (const ColunaVerificada& c : colunas) {
    if (c.problema) return false;
  }
  for (const IndiceVerificado& i : indices) {
    if (!i.presente) return false;
  }
  // A search that was not timed also makes the answer negative, whichever step left it out.
  return pesquisa.has_value();
}

namespace {

std::optional<ClasseRegistada> ClasseDoPlugin() {
  const std::optional<ComRegistration> registo = FindComRegistration(kProgIdSolucao);
  if (!registo) return std::nullopt;
  ClasseRegistada c{*registo, false, ModuleFolder() + PathSeparator() + u"Brevantor.dll"};
  // The paths are compared as text, ignoring ASCII case, so the same file spelled another way does
  // not match.
  c.ao_lado = registo->registered && AsciiLower(registo->server) == AsciiLower(c.ao_lado_esperado);
  return c;
}

}  // namespace

Verificacao Verificar(ComponentFactory& factory, const Text& sEmpresa) {
  Verificacao v;
  v.classe = ClasseDoPlugin();
  v.empresa = AbrirEmpresa(factory, sEmpresa);
  // Declared ahead of the returns below, so that it is in scope on every way out, a caught failure
  // included.
  FechoDaEmpresa fecho(v.empresa);
  if (!v.empresa.aberta) return v;
  try {
    const odbc::Inspection* inspecao = odbc::InspectionOf(*v.empresa.ligacao.EstadoAtual().moDal);
    // Without a catalog neither the tables nor the search are checked, and falha says why.
    if (inspecao == nullptr) {
      v.falha = u"The data-access component is not an ODBC one: its catalog cannot be read.";
      return v;
    }
    v.motor = inspecao->DatabaseProduct();
    VerificarTabelas(*inspecao, v);
    DalComandos::ConnectionSet(v.empresa.ligacao.EstadoAtual().moDal);
    MedirPesquisa(v.empresa.ligacao.EstadoAtual(), v);
  } catch (const Failure& falha) {
    v.falha = falha.Description();
  }
  return v;
}

}  // namespace brevantor::ferramenta
