// The two forms of check's report.
#include <cstdio>

#include "empresa_saida.h"
#include "texto_seguro.h"
#include "verificar.h"

namespace brevantor::ferramenta {
namespace {

// Rounds to one decimal, so 12.34 becomes "12.3 ms". The JSON form does not use this and writes
// whole milliseconds as a number.
std::string Milissegundos(double ms) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.1f ms", ms);
  return texto;
}

// Columns keep the order they must lead the index in: A then B gives "(A, B)", and an empty list
// gives "()".
std::string Colunas(const std::vector<Text>& colunas) {
  std::string lista;
  for (const Text& c : colunas) lista += (lista.empty() ? "" : ", ") + ToUtf8(c);
  return "(" + lista + ")";
}

// The class and ODBC sections both take their bitness from here, so the two cannot disagree within
// one report.
std::string Bits(const Verificacao& v) { return std::to_string(v.empresa.odbc.bits) + "-bit"; }

void EscreverClasse(const Verificacao& v, std::ostream& saida) {
  // Without a class to check, the section is left out altogether; the JSON form writes null under
  // its key instead.
  if (!v.classe) return;
  const ComRegistration& r = v.classe->registo;
  saida << "Plug-in class (as a " << Bits(v) << " host creates it; a " << Bits(v)
        << " host loads only a " << Bits(v) << " DLL)\n";
  saida << "  " << Aspas(kProgIdSolucao) << ": ";
  // Whatever was found is written before the registered test, so a class that is only partly
  // registered still shows which pieces exist.
  if (!r.class_id.empty()) saida << "class " << Aspas(r.class_id) << ", ";
  if (!r.server.empty()) saida << "server " << Aspas(r.server) << ", ";
  if (!r.version.empty()) saida << "version " << Aspas(r.version) << ", ";
  if (!r.registered) {
    saida << "not registered for " << Bits(v) << " hosts: " << Aspas(r.reason) << "\n";
    // The DLL comparison below is written only for a registered class.
    return;
  }
  saida << "registered\n  the DLL beside this tool: "
        << (v.classe->ao_lado ? "yes" : "no, that would be " + Aspas(v.classe->ao_lado_esperado))
        << "\n";
}

void EscreverOdbc(const Verificacao& v, std::ostream& saida) {
  const OdbcDaInstalacao& odbc = v.empresa.odbc;
  saida << "ODBC (" << Bits(v) << ")\n  SQL Server drivers: ";
  const std::vector<Text> controladores = odbc.ControladoresSqlServer();
  std::string lista;
  for (const Text& d : controladores) lista += (lista.empty() ? "" : ", ") + Aspas(d);
  // The driver in use comes from the setting or the default, not from the list above, so it can be
  // one that is not installed; the suffix then says so. The place of the setting is named in both
  // cases, to show where it can be changed.
  saida << (lista.empty() ? "none" : lista) << "\n  in use: " << Aspas(odbc.controlador_sql_server)
        << (odbc.controlador_definido ? ", set by " : ", the default: not set by ")
        << ToUtf8(odbc.lugar_definicao)
        << (odbc.ControladorInstalado(odbc.controlador_sql_server) ? "" : " (not installed)")
        << "\n";
}

}  // namespace

void EscreverVerificacao(const Verificacao& v, std::ostream& saida) {
  saida << "Company " << Aspas(v.empresa.empresa) << "\n";
  EscreverClasse(v, saida);
  EscreverOdbc(v, saida);
  EscreverConfiguracao(v.empresa, saida, false);
  EscreverLigacao(v.empresa, saida);
  if (v.empresa.aberta && !v.motor.empty()) saida << "  database: " << Aspas(v.motor) << "\n";
  // Covers a company that did not open for a reason other than a refusal. With a refusal set, this
  // line is skipped, though the JSON "error" key still carries the failure text.
  if (!v.empresa.aberta && v.empresa.falha && !v.empresa.recusa) {
    saida << "  failed: " << Aspas(*v.empresa.falha) << "\n";
  }
  if (!v.colunas.empty()) saida << "Tables and columns\n";
  // Only columns with a problem get a line of their own; usable ones are just counted. With 40
  // columns and 2 problems, two lines are followed by "38 of the 40".
  size_t utilizaveis = 0;
  for (const ColunaVerificada& c : v.colunas) {
    if (!c.problema) {
      ++utilizaveis;
      continue;
    }
    saida << "  " << ToUtf8(c.tabela) << "." << ToUtf8(c.coluna) << ": " << *c.problema << "\n";
  }
  if (!v.colunas.empty()) {
    saida << "  " << utilizaveis << " of the " << v.colunas.size()
          << " columns the commands use are usable\n";
  }
  if (!v.indices.empty()) saida << "Indexes\n";
  for (const IndiceVerificado& i : v.indices) {
    saida << "  " << ToUtf8(i.tabela) << " " << Colunas(i.colunas) << ", for " << i.para << ": ";
    if (i.presente) {
      saida << Aspas(*i.presente) << "\n";
    } else {
      saida << "missing; create it with\n    " << i.criar << "\n";
    }
  }
  // A search that ran but matched nothing says "no document found" and still gives its time.
  // Without a search, the other branch speaks only if the company opened and no later step failed;
  // otherwise the section is silent.
  if (v.pesquisa) {
    saida << "Search\n  customer " << Aspas(v.pesquisa->terceiro) << ", article "
          << Aspas(v.pesquisa->artigo) << ": "
          << (v.pesquisa->documento ? Aspas(*v.pesquisa->documento) : "no document found") << " in "
          << Milissegundos(v.pesquisa->milissegundos) << "\n";
  } else if (v.empresa.aberta && !v.falha) {
    saida << "Search\n  no line of a document with a header to search for\n";
  }
  // This is the failure of a step after the open, held apart from the company's own failure
  // written further up.
  if (v.falha) saida << "failed: " << Aspas(*v.falha) << "\n";
  saida << (v.TudoBem() ? "ready\n" : "not ready\n");
}

// The keys written directly here appear whatever the check found, with null or an empty list where
// there is nothing, so a reader need not test for their presence. Each key must be followed by
// exactly one value, and each opened object or list closed in reverse order.
void EscreverVerificacaoJson(const Verificacao& v, std::ostream& saida) {
  EscritorJson json(saida);
  json.AbrirObjeto();
  json.Chave("company").Texto(v.empresa.empresa);
  json.Chave("plugin_class");
  if (v.classe) {
    const ComRegistration& r = v.classe->registo;
    json.AbrirObjeto();
    json.Chave("prog_id").Texto(kProgIdSolucao);
    json.Chave("bits").Numero(v.empresa.odbc.bits);
    json.Chave("registered").Booleano(r.registered);
    // An empty text means the registry gave no value, and becomes null rather than "". The server
    // and version follow the same rule.
    json.Chave("class_id")
        .TextoOuNulo(r.class_id.empty() ? std::nullopt : std::optional(r.class_id));
    json.Chave("server").TextoOuNulo(r.server.empty() ? std::nullopt : std::optional(r.server));
    json.Chave("version").TextoOuNulo(r.version.empty() ? std::nullopt : std::optional(r.version));
    // Written even for an unregistered class, unlike in the text form.
    json.Chave("beside_tool").Booleano(v.classe->ao_lado);
    json.Chave("reason").TextoOuNulo(r.registered ? std::nullopt : std::optional(r.reason));
    json.FecharObjeto();
  } else {
    json.Nulo();
  }
  const OdbcDaInstalacao& odbc = v.empresa.odbc;
  json.Chave("odbc").AbrirObjeto();
  json.Chave("bits").Numero(odbc.bits);
  json.Chave("sql_server_drivers").AbrirLista();
  for (const Text& d : odbc.ControladoresSqlServer()) json.Texto(d);
  json.FecharLista();
  json.Chave("driver_in_use").Texto(odbc.controlador_sql_server);
  json.Chave("driver_set").Booleano(odbc.controlador_definido);
  json.Chave("driver_setting").Texto(odbc.lugar_definicao);
  json.Chave("driver_installed").Booleano(odbc.ControladorInstalado(odbc.controlador_sql_server));
  json.FecharObjeto();
  EscreverConfiguracaoJson(v.empresa, json, false);
  EscreverLigacaoJson(v.empresa, json);
  json.Chave("database_product")
      .TextoOuNulo(v.motor.empty() ? std::nullopt : std::optional(v.motor));
  json.Chave("columns").AbrirLista();
  for (const ColunaVerificada& c : v.colunas) {
    json.AbrirObjeto();
    json.Chave("table").Texto(c.tabela);
    json.Chave("column").Texto(c.coluna);
    // Null means usable. The problem is held in UTF-8, while the writer takes Text, hence the
    // conversion.
    json.Chave("problem").TextoOuNulo(c.problema ? std::optional(FromUtf8(*c.problema))
                                                 : std::nullopt);
    json.FecharObjeto();
  }
  json.FecharLista();
  json.Chave("indexes").AbrirLista();
  for (const IndiceVerificado& i : v.indices) {
    json.AbrirObjeto();
    json.Chave("table").Texto(i.tabela);
    json.Chave("columns").AbrirLista();
    for (const Text& c : i.colunas) json.Texto(c);
    json.FecharLista();
    json.Chave("present").TextoOuNulo(i.presente);
    // Null exactly when "present" has a value, so an index entry never carries both a found index
    // and a statement to create it.
    json.Chave("create").TextoOuNulo(i.presente ? std::nullopt : std::optional(FromUtf8(i.criar)));
    json.FecharObjeto();
  }
  json.FecharLista();
  json.Chave("search");
  if (v.pesquisa) {
    json.AbrirObjeto();
    json.Chave("customer").Texto(v.pesquisa->terceiro);
    json.Chave("article").Texto(v.pesquisa->artigo);
    json.Chave("document").TextoOuNulo(v.pesquisa->documento);
    // Adding 0.5 before the cast, which truncates, rounds to the nearest whole number: 12.4 gives
    // 12, 12.5 gives 13, and 0.3 gives 0. This holds for times that are not negative.
    json.Chave("milliseconds").Numero(static_cast<int64_t>(v.pesquisa->milissegundos + 0.5));
    json.FecharObjeto();
  } else {
    json.Nulo();
  }
  // One key serves both failures: that of a later step comes first, then that of the company, and
  // null if neither is set.
  json.Chave("error").TextoOuNulo(v.falha ? v.falha : v.empresa.falha);
  json.Chave("ready").Booleano(v.TudoBem());
  json.FecharObjeto();
}

}  // namespace brevantor::ferramenta
