// check: whether a company's installation is ready for the plug-in. On
// Windows the plug-in's class as the registry of the tool's bitness names
// it; the ODBC drivers for SQL Server and the one in use; the
// configuration file where the plug-in looks, what it will misread in it,
// the connection, the tables and columns the commands use with usable types,
// the indexes that keep the search fast (by their columns, as the ODBC
// catalog tells them), and the time of one search for a real article.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "empresa.h"
#include "platform/com_registration.h"

namespace brevantor::ferramenta {

struct ColunaVerificada {
  Text tabela;
  Text coluna;
  std::optional<std::string> problema;  // nothing: usable
};

struct IndiceVerificado {
  Text tabela;
  std::vector<Text> colunas;     // the columns an index must lead with
  const char* para;              // what it serves
  std::optional<Text> presente;  // the index found
  std::string criar;             // the statement that creates it, for this engine
};

struct PesquisaMedida {
  Text terceiro;
  Text artigo;
  double milissegundos = 0;
  std::optional<Text> documento;  // the key found
};

// The plug-in's class as a host of this tool's bitness creates it.
struct ClasseRegistada {
  ComRegistration registo;
  bool ao_lado = false;   // the server is the DLL beside the tool
  Text ao_lado_esperado;  // that DLL's path
};

inline constexpr char16_t kProgIdSolucao[] = u"Brevantor.Solucao";

struct Verificacao {
  std::optional<ClasseRegistada> classe;  // nothing where there is no COM
  EmpresaAberta empresa;
  Text motor;  // the database product
  std::vector<ColunaVerificada> colunas;
  std::vector<IndiceVerificado> indices;
  std::optional<PesquisaMedida> pesquisa;
  std::optional<Text> falha;  // why a step after the open could not be done

  bool TudoBem() const;
};

Verificacao Verificar(ComponentFactory& factory, const Text& sEmpresa);

void EscreverVerificacao(const Verificacao& verificacao, std::ostream& saida);
void EscreverVerificacaoJson(const Verificacao& verificacao, std::ostream& saida);

}  // namespace brevantor::ferramenta
