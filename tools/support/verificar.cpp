#include "verificar.h"

#include <chrono>

#include "dal/comandos/dal_comandos.h"
#include "dal/odbc/odbc_catalog.h"
#include "platform/ascii_case.h"
#include "platform/coercion.h"
#include "platform/module_folder.h"
#include "plugin/listas_documentos.h"
#include "texto_seguro.h"

namespace brevantor::ferramenta {
namespace {

enum class Tipo { kTexto, kInteiro16, kInteiro32, kData };

struct ColunaExigida {
  const char16_t* tabela;
  const char16_t* coluna;
  Tipo tipo;
  int64_t caracteres = 0;  // the least size of a text
};

// The columns the commands read and write, and what they must hold: the
// key, the customer, the search's conditions, a reference of 60 characters
// and at least the "*" of an empty reason.
const ColunaExigida kColunas[] = {
    {u"DOCGCCAB", u"TPDOC", Tipo::kTexto},       {u"DOCGCCAB", u"SERIE", Tipo::kTexto},
    {u"DOCGCCAB", u"NNUMDOC", Tipo::kInteiro32}, {u"DOCGCCAB", u"ANO", Tipo::kInteiro16},
    {u"DOCGCCAB", u"TERCEIRO", Tipo::kTexto},    {u"DOCGCCAB", u"NVIAS", Tipo::kInteiro16},
    {u"DOCGCCAB", u"DATA", Tipo::kData},         {u"DOCGCCAB", u"REFERENCE", Tipo::kTexto, 60},
    {u"DOCGCCAB", u"REASON", Tipo::kTexto, 1},   {u"DOCGCLIN", u"TPDOCUM", Tipo::kTexto},
    {u"DOCGCLIN", u"SERIE", Tipo::kTexto},       {u"DOCGCLIN", u"NNUMDOC", Tipo::kInteiro32},
    {u"DOCGCLIN", u"ANO", Tipo::kInteiro16},     {u"DOCGCLIN", u"ARTIGO", Tipo::kTexto},
    {u"DOCGCLIN", u"LINANU", Tipo::kInteiro16},  {u"DOCGCLIN", u"ORDENACA", Tipo::kInteiro32},
};

struct IndiceExigido {
  const char16_t* tabela;
  const char16_t* nome;  // of the index the statement creates
  std::vector<Text> colunas;
  const char* para;
};

const IndiceExigido kIndices[] = {
    {u"DOCGCLIN",
     u"IX_DOCGCLIN_ARTIGO_DOCUMENTO",
     {u"ARTIGO", u"TPDOCUM", u"SERIE", u"NNUMDOC", u"ANO", u"LINANU"},
     "the search: the lines of an article, covering the join and LINANU"},
    {u"DOCGCCAB",
     u"IX_DOCGCCAB_TERCEIRO_DATA",
     {u"TERCEIRO", u"DATA"},
     "the search: the headers of a customer by date"},
    {u"DOCGCLIN",
     u"IX_DOCGCLIN_DOCUMENTO",
     {u"TPDOCUM", u"SERIE", u"NNUMDOC", u"ANO"},
     "the lines of a document (the primary key serves)"},
};

Text Maiusculas(Text t) {
  for (char16_t& c : t) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 0x20);
  }
  return t;
}

bool ESqlServer(const Text& motor) { return motor.find(u"SQL Server") != Text::npos; }

std::optional<std::string> Problema(const odbc::CatalogColumn& c, const ColunaExigida& e) {
  const bool texto = c.sql_type == SQL_CHAR || c.sql_type == SQL_VARCHAR ||
                     c.sql_type == SQL_LONGVARCHAR || c.sql_type == SQL_WCHAR ||
                     c.sql_type == SQL_WVARCHAR || c.sql_type == SQL_WLONGVARCHAR;
  const bool exato =
      (c.sql_type == SQL_NUMERIC || c.sql_type == SQL_DECIMAL) && c.decimal_digits == 0;
  switch (e.tipo) {
    case Tipo::kTexto:
      if (!texto) return "not a text (ODBC type " + std::to_string(c.sql_type) + ")";
      if (c.size > 0 && c.size < e.caracteres) {
        return "holds " + std::to_string(c.size) + " characters, " + std::to_string(e.caracteres) +
               " are needed";
      }
      return std::nullopt;
    case Tipo::kInteiro16:
    case Tipo::kInteiro32: {
      const bool inteiro = c.sql_type == SQL_SMALLINT || c.sql_type == SQL_INTEGER ||
                           c.sql_type == SQL_BIGINT || exato;
      if (!inteiro) return "not a whole number (ODBC type " + std::to_string(c.sql_type) + ")";
      const bool pequeno = c.sql_type == SQL_SMALLINT || (exato && c.size < 10);
      if (e.tipo == Tipo::kInteiro32 && pequeno) return "cannot hold a 32-bit number";
      return std::nullopt;
    }
    case Tipo::kData:
      if (c.sql_type == SQL_TYPE_DATE || c.sql_type == SQL_TYPE_TIMESTAMP ||
          c.sql_type == SQL_DATE || c.sql_type == SQL_TIMESTAMP) {
        return std::nullopt;
      }
      return "not a date (ODBC type " + std::to_string(c.sql_type) + ")";
  }
  return std::nullopt;
}

std::optional<Text> IndicePresente(const odbc::CatalogTable& tabela,
                                   const std::vector<Text>& colunas) {
  for (const odbc::CatalogIndex& indice : tabela.indexes) {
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
std::string Criar(const IndiceExigido& e, bool sql_server) {
  std::vector<Text> chaves = e.colunas;
  std::string incluir;
  if (sql_server && chaves.back() == u"LINANU") {
    chaves.pop_back();
    incluir = " INCLUDE (LINANU)";
  }
  return "CREATE INDEX " + ToUtf8(e.nome) + " ON " + ToUtf8(e.tabela) + " (" + Lista(chaves) + ")" +
         incluir + ";";
}

void VerificarTabelas(SQLHDBC ligacao, Verificacao& v) {
  const bool sql_server = ESqlServer(v.motor);
  for (const char16_t* nome : {u"DOCGCCAB", u"DOCGCLIN"}) {
    const odbc::CatalogTable tabela = odbc::DescribeTable(ligacao, nome);
    for (const ColunaExigida& e : kColunas) {
      if (Text(e.tabela) != nome) continue;
      ColunaVerificada c{e.tabela, e.coluna, std::string("missing")};
      if (tabela.columns.empty()) c.problema = "the table " + ToUtf8(nome) + " is missing";
      for (const odbc::CatalogColumn& coluna : tabela.columns) {
        if (Maiusculas(coluna.name) == e.coluna) c.problema = Problema(coluna, e);
      }
      v.colunas.push_back(std::move(c));
    }
    for (const IndiceExigido& e : kIndices) {
      if (Text(e.tabela) != nome) continue;
      std::vector<Text> colunas = e.colunas;
      if (sql_server && colunas.back() == u"LINANU") colunas.pop_back();
      v.indices.push_back(
          {e.tabela, e.colunas, e.para, IndicePresente(tabela, colunas), Criar(e, sql_server)});
    }
  }
}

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
  const auto inicio = std::chrono::steady_clock::now();
  auto documento = DalComandos::HlpDb_DocGcUltReferenceArtigo(p.terceiro, p.artigo, pares);
  p.milissegundos =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
  if (documento->RecordCount() > 0) {
    p.documento = ItemDeReferencia(
        CoerceToText(documento->Fields(u"TPDOCUM")), CoerceToText(documento->Fields(u"SERIE")),
        CoerceToText(documento->Fields(u"NNUMDOC")), CoerceToText(documento->Fields(u"ANO")));
  }
  v.pesquisa = std::move(p);
}

}  // namespace

bool Verificacao::TudoBem() const {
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
  return pesquisa.has_value();
}

namespace {

std::optional<ClasseRegistada> ClasseDoPlugin() {
  const std::optional<ComRegistration> registo = FindComRegistration(kProgIdSolucao);
  if (!registo) return std::nullopt;
  ClasseRegistada c{*registo, false, ModuleFolder() + PathSeparator() + u"Brevantor.dll"};
  c.ao_lado = registo->registered && AsciiLower(registo->server) == AsciiLower(c.ao_lado_esperado);
  return c;
}

}  // namespace

Verificacao Verificar(ComponentFactory& factory, const Text& sEmpresa) {
  Verificacao v;
  v.classe = ClasseDoPlugin();
  v.empresa = AbrirEmpresa(factory, sEmpresa);
  FechoDaEmpresa fecho(v.empresa);
  if (!v.empresa.aberta) return v;
  try {
    const SQLHDBC ligacao = odbc::OpenConnectionOf(*v.empresa.ligacao.EstadoAtual().moDal);
    if (ligacao == SQL_NULL_HDBC) {
      v.falha = u"The data-access component is not an ODBC one: its catalog cannot be read.";
      return v;
    }
    v.motor = odbc::DatabaseProduct(ligacao);
    VerificarTabelas(ligacao, v);
    DalComandos::ConnectionSet(v.empresa.ligacao.EstadoAtual().moDal);
    MedirPesquisa(v.empresa.ligacao.EstadoAtual(), v);
  } catch (const Failure& falha) {
    v.falha = falha.Description();
  }
  return v;
}

}  // namespace brevantor::ferramenta
