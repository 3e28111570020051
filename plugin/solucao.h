// The plug-in class that the host creates and calls: its state, the 35
// members in the order of its interface, and the private steps behind them.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/components.h"
#include "platform/variant.h"
#include "plugin/componentes_instalacao.h"

namespace brevantor {

class Solucao {
 public:
  // Creates the data-access component; a failure to create it passes to the
  // caller and no object is made.
  explicit Solucao(std::shared_ptr<ComponentFactory> factory = ComponentesDaInstalacao());
  ~Solucao();
  Solucao(const Solucao&) = delete;
  Solucao& operator=(const Solucao&) = delete;

  // 1-3: connection members.
  VariantBool ConnectionOpen(const Text& sEmpresa, const Text& sUserLogin);
  VariantBool ConnectionClose();
  VariantBool ConnectionValidate(const Text& sEmpresa, const Text& sUserLogin);
  // 4
  void Operacoes(Variant& vPai, Variant& vOperacao, Variant& vUtilizador);
  // 5-6: article view.
  void OnVistaArtigoLer(ObjectRef& oContexto, Variant& vEmpresa, Variant& vUtilizador);
  void OnVistaArtigoGravar(Variant& vArtigo, Variant& vPvp1Siva, Variant& vEmpresa,
                           Variant& vUtilizador);
  // 7-20: purchase document view.
  void OnVistaComprasAbrir(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador,
                           Variant& vCancel);
  void OnVistaComprasAntesAbrir(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador,
                                Variant& vCancel);
  void OnVistaComprasAntesDeAnular(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador,
                                   Variant& vCancel);
  void OnVistaComprasAntesDeFechar(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador,
                                   Variant& vCancel);
  void OnVistaComprasAntesDeGravar(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador,
                                   Variant& vCancel);
  void OnVistaComprasAnular(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador);
  void OnVistaComprasFechar(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador);
  void OnVistaComprasGravar(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador);
  void OnVistaComprasLer(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador);
  void OnVistaComprasLimpar(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador);
  void OnVistaComprasOperacao(Variant& vPai, ObjectRef& oApi, Variant& vEmpresa,
                              Variant& vUtilizador, Variant& vOperacao);
  void OnVistaComprasValidarLinha(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador,
                                  Variant& vCancel);
  void OnVistaComprasCampoCabecalhoValidar(ObjectRef& oApi, Variant& vCampo, Variant& vValor,
                                           Variant& vCancel);
  void OnVistaComprasCampoLinhasValidar(ObjectRef& oApi, Variant& vCampo, Variant& vValor,
                                        Variant& vCancel);
  // 21-34: sales document view.
  void OnVistaVendasAbrir(Variant& vPai, ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador,
                          Variant& vCancel);
  void OnVistaVendasAntesAbrir(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador,
                               Variant& vCancel);
  void OnVistaVendasAntesDeAnular(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador,
                                  Variant& vCancel);
  void OnVistaVendasAntesDeFechar(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador,
                                  Variant& vCancel);
  void OnVistaVendasAntesDeGravar(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador,
                                  Variant& vCancel);
  void OnVistaVendasAnular(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador);
  void OnVistaVendasFechar(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador);
  void OnVistaVendasGravar(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador);
  void OnVistaVendasLer(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador);
  void OnVistaVendasLimpar(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador);
  void OnVistaVendasOperacao(Variant& vPai, ObjectRef& oApi, Variant& vEmpresa,
                             Variant& vUtilizador, Variant& vOperacao);
  void OnVistaVendasValidarLinha(ObjectRef& oApi, Variant& vEmpresa, Variant& vUtilizador,
                                 Variant& vCancel);
  void OnVistaVendasCampoCabecalhoValidar(ObjectRef& oApi, Variant& vCampo, Variant& vValor,
                                          Variant& vCancel);
  void OnVistaVendasCampoLinhasValidar(ObjectRef& oApi, Variant& vCampo, Variant& vValor,
                                       Variant& vCancel);
  // 35
  void Esp_ConnectDisconnectApiNext();

  // Read access to the state, for tests and support tools.
  struct Estado;
  const Estado& EstadoAtual() const;

 private:
  void pLerConfiguracao();
  bool pLigarBaseDados();
  bool pDesligarBaseDados();
  void pCompatibilizarBaseDados();
  bool pDocumentoRetificativo(const Text& sTipoDoc, const Text& sSerie) const;
  Text pReferenciaDocumento(const Text& sTerceiro, const Text& sTipoDoc, int32_t lNumDoc,
                            const Text& sSerie, int16_t iAno);

  std::shared_ptr<ComponentFactory> factory_;
  std::unique_ptr<Estado> estado_;
};

// The private fields of Solucao, in their order of declaration.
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
