// A company as the plug-in's ConnectionOpen reaches it: the configuration
// file located and read, the connection settings obtained, the database
// opened, by the plug-in's own LigacaoDaEmpresa, with what each step found
// kept for the tools to tell.
#pragma once

#include <memory>
#include <optional>

#include "alvo_ligacao.h"
#include "avisos_configuracao.h"
#include "odbc_instalacao.h"
#include "platform/components.h"
#include "platform/profile_file_bytes.h"
#include "plugin/ligacao_da_empresa.h"

namespace brevantor::ferramenta {

struct ValorConfiguracao {
  Text seccao;
  Text chave;
  Text valor;              // a password masked
  bool mascarado = false;  // valor is the mask of a password
};

struct EmpresaAberta {
  Text empresa;
  Text pasta_dorvane;             // the base folder followed by "dorvane"
  bool na_pasta_dorvane = false;  // false: the library's own folder
  Text ficheiro;
  // Whether the plug-in reads that file, as the profile functions find it.
  ProfileFileState estado_ficheiro = ProfileFileState::kMissing;
  // What the plug-in will misread in the file, and in its [Ligação] values.
  std::vector<AvisoConfiguracao> avisos;
  std::vector<ValorConfiguracao> valores;  // in the order of reading
  LigacaoDaEmpresa ligacao;                // as ConnectionOpen leaves it
  OdbcDaInstalacao odbc;                   // what this process's driver manager offers
  std::optional<AlvoLigacao> alvo;
  bool aberta = false;
  // Why the open stopped, without secrets: the failure that ConnectionOpen
  // shows in its message box, when falha_mostrada; otherwise the database
  // refused (or was not tried) and ConnectionOpen shows nothing.
  std::optional<Text> falha;
  bool falha_mostrada = false;
  std::optional<Text> recusa;  // the driver's SQLSTATE and text, without the password
};

// Runs ConnectionOpen's steps on a new LigacaoDaEmpresa, as a new plug-in
// object holds; a failure of any of them is kept in falha and ends the
// steps. The database is open when aberta is true, on ligacao's moDal, and
// this thread's commands run on it.
EmpresaAberta AbrirEmpresa(ComponentFactory& factory, const Text& sEmpresa);

// Closes the company's database when it goes, whatever happened.
class FechoDaEmpresa {
 public:
  explicit FechoDaEmpresa(EmpresaAberta& empresa) : empresa_(empresa) {}
  ~FechoDaEmpresa();
  FechoDaEmpresa(const FechoDaEmpresa&) = delete;
  FechoDaEmpresa& operator=(const FechoDaEmpresa&) = delete;

 private:
  EmpresaAberta& empresa_;
};

// The text shown for a password of the configuration.
Text MascararPassword(const Text& password);

}  // namespace brevantor::ferramenta
