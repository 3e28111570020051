// The two forms of check's report.
#include <cstdio>

#include "empresa_saida.h"
#include "texto_seguro.h"
#include "verificar.h"

namespace brevantor::ferramenta {
namespace {

std::string Milissegundos(double ms) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%.1f ms", ms);
  return texto;
}

std::string Colunas(const std::vector<Text>& colunas) {
  std::string lista;
  for (const Text& c : colunas) lista += (lista.empty() ? "" : ", ") + ToUtf8(c);
  return "(" + lista + ")";
}

}  // namespace

void EscreverVerificacao(const Verificacao& v, std::ostream& saida) {
  saida << "Company " << Aspas(v.empresa.empresa) << "\n";
  EscreverConfiguracao(v.empresa, saida, false);
  EscreverLigacao(v.empresa, saida);
  if (v.empresa.aberta && !v.motor.empty()) saida << "  database: " << Escapado(v.motor) << "\n";
  if (!v.empresa.aberta && v.empresa.falha && !v.empresa.recusa) {
    saida << "  " << Escapado(*v.empresa.falha) << "\n";
  }
  if (!v.colunas.empty()) saida << "Tables and columns\n";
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
  if (v.pesquisa) {
    saida << "Search\n  customer " << Aspas(v.pesquisa->terceiro) << ", article "
          << Aspas(v.pesquisa->artigo) << ": "
          << (v.pesquisa->documento ? Escapado(*v.pesquisa->documento) : "no document found")
          << " in " << Milissegundos(v.pesquisa->milissegundos) << "\n";
  } else if (v.empresa.aberta && !v.falha) {
    saida << "Search\n  no line of a document with a header to search for\n";
  }
  if (v.falha) saida << "failed: " << Escapado(*v.falha) << "\n";
  saida << (v.TudoBem() ? "ready\n" : "not ready\n");
}

void EscreverVerificacaoJson(const Verificacao& v, std::ostream& saida) {
  EscritorJson json(saida);
  json.AbrirObjeto();
  json.Chave("company").Texto(v.empresa.empresa);
  EscreverConfiguracaoJson(v.empresa, json, false);
  EscreverLigacaoJson(v.empresa, json);
  json.Chave("database_product")
      .TextoOuNulo(v.motor.empty() ? std::nullopt : std::optional(v.motor));
  json.Chave("columns").AbrirLista();
  for (const ColunaVerificada& c : v.colunas) {
    json.AbrirObjeto();
    json.Chave("table").Texto(c.tabela);
    json.Chave("column").Texto(c.coluna);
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
    json.Chave("milliseconds").Numero(static_cast<int64_t>(v.pesquisa->milissegundos + 0.5));
    json.FecharObjeto();
  } else {
    json.Nulo();
  }
  json.Chave("error").TextoOuNulo(v.falha ? v.falha : v.empresa.falha);
  json.Chave("ready").Booleano(v.TudoBem());
  json.FecharObjeto();
}

}  // namespace brevantor::ferramenta
