// The plug-in class that the host creates and calls: its state, the 35
// members of its interface, and the private steps behind them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/components.h"
#include "platform/variant.h"
#include "plugin/componentes_instalacao.h"
#include "plugin/solucao_membros.h"

namespace brevantor {

class LigacaoDaEmpresa;

class Solucao {
 public:
  // Creates the data-access component; a failure to create it passes to the
  // caller and no object is made.
  explicit Solucao(std::shared_ptr<ComponentFactory> factory = ComponentesDaInstalacao());
  ~Solucao();
  Solucao(const Solucao&) = delete;
  Solucao& operator=(const Solucao&) = delete;

  // The 35 members in interface order, declared from the list in
  // plugin/solucao_membros.h.
#define BREVANTOR_DECLARACAO_T(nome) const Text& nome
#define BREVANTOR_DECLARACAO_V(nome) Variant& nome
#define BREVANTOR_DECLARACAO_O(nome) ObjectRef& nome
#define BREVANTOR_DECLARACAO_bool VariantBool
#define BREVANTOR_DECLARACAO_void void
#define BREVANTOR_DECLARAR(nome, resultado, parametros) \
  BREVANTOR_DECLARACAO_##resultado nome(                \
      BREVANTOR_CADA_PARAMETRO(BREVANTOR_DECLARACAO_, parametros));
  // For example, X(ConnectionOpen, bool, (T(sEmpresa), T(sUserLogin))) makes
  //   VariantBool ConnectionOpen(const Text& sEmpresa, const Text& sUserLogin);
  BREVANTOR_MEMBROS_SOLUCAO(BREVANTOR_DECLARAR)
#undef BREVANTOR_DECLARAR
#undef BREVANTOR_DECLARACAO_void
#undef BREVANTOR_DECLARACAO_bool
#undef BREVANTOR_DECLARACAO_O
#undef BREVANTOR_DECLARACAO_V
#undef BREVANTOR_DECLARACAO_T

  // Read access to the state, for tests and support tools.
  struct Estado;
  const Estado& EstadoAtual() const;

 private:
  std::shared_ptr<ComponentFactory> factory_;
  // The company this object serves: its state (the fields below) and its
  // route to the database, with the private steps of the open, the save and
  // the close (plugin/ligacao_da_empresa.h).
  std::unique_ptr<LigacaoDaEmpresa> empresa_;
};

// The private fields of Solucao, in their order of declaration; they live in
// the object's LigacaoDaEmpresa, which the support tool also opens.
struct Solucao::Estado {
  std::shared_ptr<DalLigacao> moDal;
  Text msUtilizadorBD;
  Text msPasswordBD;
  Text msServidor;
  Text msBaseDados;
  Text msApiEmpresa;
  Text msApiPercWindows;
  Text msApiPercLog;
  Text msApiLogin;
  Text msApiPassword;
  Text msUserLogin;
  Text msEmpresa;
  Text msFicheiroConfig;
  int32_t mlPai = 0;
  Text msBD1;
  Text msBD2;
  Text msBDMaster;
  Text msDocumentos;
  Text msDocumentosPesquisa;
  Text msMotivoCredito;
};

}  // namespace brevantor
