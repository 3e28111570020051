// The COM class Solucao: the dual interface _Solucao over the plug-in core.
// Each method converts its arguments, calls the core's member of the same
// name and gives changed by-reference arguments back; the plug-in's logic
// lives in the core alone.
#pragma once

#include <memory>
#include <tuple>

#include "arguments.h"
#include "brevantor_idl.h"
#include "dual_object.h"
#include "error_info.h"
#include "plugin/solucao.h"

namespace brevantor::com {

class ComSolucao final : public DualObject<_Solucao> {
 public:
  // A Failure when the core cannot be made (its components could not be
  // created) or the type library cannot be read.
  ComSolucao();

  HRESULT STDMETHODCALLTYPE ConnectionOpen(BSTR sEmpresa, BSTR sUserLogin,
                                           VARIANT_BOOL* bResultado) override {
    return CallBool(&Solucao::ConnectionOpen, bResultado, sEmpresa, sUserLogin);
  }
  HRESULT STDMETHODCALLTYPE ConnectionClose(VARIANT_BOOL* bResultado) override {
    return CallBool(&Solucao::ConnectionClose, bResultado);
  }
  HRESULT STDMETHODCALLTYPE ConnectionValidate(BSTR sEmpresa, BSTR sUserLogin,
                                               VARIANT_BOOL* bResultado) override {
    return CallBool(&Solucao::ConnectionValidate, bResultado, sEmpresa, sUserLogin);
  }
  HRESULT STDMETHODCALLTYPE Operacoes(VARIANT* vPai, VARIANT* vOperacao,
                                      VARIANT* vUtilizador) override {
    return Call(&Solucao::Operacoes, vPai, vOperacao, vUtilizador);
  }
  HRESULT STDMETHODCALLTYPE OnVistaArtigoLer(IDispatch** oContexto, VARIANT* vEmpresa,
                                             VARIANT* vUtilizador) override {
    return Call(&Solucao::OnVistaArtigoLer, oContexto, vEmpresa, vUtilizador);
  }
  HRESULT STDMETHODCALLTYPE OnVistaArtigoGravar(VARIANT* vArtigo, VARIANT* vPvp1Siva,
                                                VARIANT* vEmpresa, VARIANT* vUtilizador) override {
    return Call(&Solucao::OnVistaArtigoGravar, vArtigo, vPvp1Siva, vEmpresa, vUtilizador);
  }
  HRESULT STDMETHODCALLTYPE OnVistaComprasAbrir(IDispatch** oApi, VARIANT* vEmpresa,
                                                VARIANT* vUtilizador, VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaComprasAbrir, oApi, vEmpresa, vUtilizador, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaComprasAntesAbrir(IDispatch** oApi, VARIANT* vEmpresa,
                                                     VARIANT* vUtilizador,
                                                     VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaComprasAntesAbrir, oApi, vEmpresa, vUtilizador, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaComprasAntesDeAnular(IDispatch** oApi, VARIANT* vEmpresa,
                                                        VARIANT* vUtilizador,
                                                        VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaComprasAntesDeAnular, oApi, vEmpresa, vUtilizador, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaComprasAntesDeFechar(IDispatch** oApi, VARIANT* vEmpresa,
                                                        VARIANT* vUtilizador,
                                                        VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaComprasAntesDeFechar, oApi, vEmpresa, vUtilizador, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaComprasAntesDeGravar(IDispatch** oApi, VARIANT* vEmpresa,
                                                        VARIANT* vUtilizador,
                                                        VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaComprasAntesDeGravar, oApi, vEmpresa, vUtilizador, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaComprasAnular(IDispatch** oApi, VARIANT* vEmpresa,
                                                 VARIANT* vUtilizador) override {
    return Call(&Solucao::OnVistaComprasAnular, oApi, vEmpresa, vUtilizador);
  }
  HRESULT STDMETHODCALLTYPE OnVistaComprasFechar(IDispatch** oApi, VARIANT* vEmpresa,
                                                 VARIANT* vUtilizador) override {
    return Call(&Solucao::OnVistaComprasFechar, oApi, vEmpresa, vUtilizador);
  }
  HRESULT STDMETHODCALLTYPE OnVistaComprasGravar(IDispatch** oApi, VARIANT* vEmpresa,
                                                 VARIANT* vUtilizador) override {
    return Call(&Solucao::OnVistaComprasGravar, oApi, vEmpresa, vUtilizador);
  }
  HRESULT STDMETHODCALLTYPE OnVistaComprasLer(IDispatch** oApi, VARIANT* vEmpresa,
                                              VARIANT* vUtilizador) override {
    return Call(&Solucao::OnVistaComprasLer, oApi, vEmpresa, vUtilizador);
  }
  HRESULT STDMETHODCALLTYPE OnVistaComprasLimpar(IDispatch** oApi, VARIANT* vEmpresa,
                                                 VARIANT* vUtilizador) override {
    return Call(&Solucao::OnVistaComprasLimpar, oApi, vEmpresa, vUtilizador);
  }
  HRESULT STDMETHODCALLTYPE OnVistaComprasOperacao(VARIANT* vPai, IDispatch** oApi,
                                                   VARIANT* vEmpresa, VARIANT* vUtilizador,
                                                   VARIANT* vOperacao) override {
    return Call(&Solucao::OnVistaComprasOperacao, vPai, oApi, vEmpresa, vUtilizador, vOperacao);
  }
  HRESULT STDMETHODCALLTYPE OnVistaComprasValidarLinha(IDispatch** oApi, VARIANT* vEmpresa,
                                                       VARIANT* vUtilizador,
                                                       VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaComprasValidarLinha, oApi, vEmpresa, vUtilizador, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaComprasCampoCabecalhoValidar(IDispatch** oApi, VARIANT* vCampo,
                                                                VARIANT* vValor,
                                                                VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaComprasCampoCabecalhoValidar, oApi, vCampo, vValor, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaComprasCampoLinhasValidar(IDispatch** oApi, VARIANT* vCampo,
                                                             VARIANT* vValor,
                                                             VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaComprasCampoLinhasValidar, oApi, vCampo, vValor, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaVendasAbrir(VARIANT* vPai, IDispatch** oApi, VARIANT* vEmpresa,
                                               VARIANT* vUtilizador, VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaVendasAbrir, vPai, oApi, vEmpresa, vUtilizador, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaVendasAntesAbrir(IDispatch** oApi, VARIANT* vEmpresa,
                                                    VARIANT* vUtilizador,
                                                    VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaVendasAntesAbrir, oApi, vEmpresa, vUtilizador, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaVendasAntesDeAnular(IDispatch** oApi, VARIANT* vEmpresa,
                                                       VARIANT* vUtilizador,
                                                       VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaVendasAntesDeAnular, oApi, vEmpresa, vUtilizador, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaVendasAntesDeFechar(IDispatch** oApi, VARIANT* vEmpresa,
                                                       VARIANT* vUtilizador,
                                                       VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaVendasAntesDeFechar, oApi, vEmpresa, vUtilizador, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaVendasAntesDeGravar(IDispatch** oApi, VARIANT* vEmpresa,
                                                       VARIANT* vUtilizador,
                                                       VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaVendasAntesDeGravar, oApi, vEmpresa, vUtilizador, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaVendasAnular(IDispatch** oApi, VARIANT* vEmpresa,
                                                VARIANT* vUtilizador) override {
    return Call(&Solucao::OnVistaVendasAnular, oApi, vEmpresa, vUtilizador);
  }
  HRESULT STDMETHODCALLTYPE OnVistaVendasFechar(IDispatch** oApi, VARIANT* vEmpresa,
                                                VARIANT* vUtilizador) override {
    return Call(&Solucao::OnVistaVendasFechar, oApi, vEmpresa, vUtilizador);
  }
  HRESULT STDMETHODCALLTYPE OnVistaVendasGravar(IDispatch** oApi, VARIANT* vEmpresa,
                                                VARIANT* vUtilizador) override {
    return Call(&Solucao::OnVistaVendasGravar, oApi, vEmpresa, vUtilizador);
  }
  HRESULT STDMETHODCALLTYPE OnVistaVendasLer(IDispatch** oApi, VARIANT* vEmpresa,
                                             VARIANT* vUtilizador) override {
    return Call(&Solucao::OnVistaVendasLer, oApi, vEmpresa, vUtilizador);
  }
  HRESULT STDMETHODCALLTYPE OnVistaVendasLimpar(IDispatch** oApi, VARIANT* vEmpresa,
                                                VARIANT* vUtilizador) override {
    return Call(&Solucao::OnVistaVendasLimpar, oApi, vEmpresa, vUtilizador);
  }
  HRESULT STDMETHODCALLTYPE OnVistaVendasOperacao(VARIANT* vPai, IDispatch** oApi,
                                                  VARIANT* vEmpresa, VARIANT* vUtilizador,
                                                  VARIANT* vOperacao) override {
    return Call(&Solucao::OnVistaVendasOperacao, vPai, oApi, vEmpresa, vUtilizador, vOperacao);
  }
  HRESULT STDMETHODCALLTYPE OnVistaVendasValidarLinha(IDispatch** oApi, VARIANT* vEmpresa,
                                                      VARIANT* vUtilizador,
                                                      VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaVendasValidarLinha, oApi, vEmpresa, vUtilizador, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaVendasCampoCabecalhoValidar(IDispatch** oApi, VARIANT* vCampo,
                                                               VARIANT* vValor,
                                                               VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaVendasCampoCabecalhoValidar, oApi, vCampo, vValor, vCancel);
  }
  HRESULT STDMETHODCALLTYPE OnVistaVendasCampoLinhasValidar(IDispatch** oApi, VARIANT* vCampo,
                                                            VARIANT* vValor,
                                                            VARIANT* vCancel) override {
    return Call(&Solucao::OnVistaVendasCampoLinhasValidar, oApi, vCampo, vValor, vCancel);
  }
  HRESULT STDMETHODCALLTYPE Esp_ConnectDisconnectApiNext() override {
    return Call(&Solucao::Esp_ConnectDisconnectApiNext);
  }

 private:
  ~ComSolucao() override = default;

  template <typename Member, typename... Raw>
  HRESULT Call(Member member, Raw... raw) {
    return Guarded(Iid(), [&] {
      std::tuple<typename ArgumentFor<Raw>::type...> args{typename ArgumentFor<Raw>::type(raw)...};
      std::apply([&](auto&... a) { (core_.get()->*member)(a.Value()...); }, args);
      std::apply([](auto&... a) { (a.WriteBack(), ...); }, args);
    });
  }

  template <typename Member, typename... Raw>
  HRESULT CallBool(Member member, VARIANT_BOOL* result, Raw... raw) {
    if (result == nullptr) return E_POINTER;
    *result = VARIANT_FALSE;
    return Guarded(Iid(), [&] {
      std::tuple<typename ArgumentFor<Raw>::type...> args{typename ArgumentFor<Raw>::type(raw)...};
      *result = std::apply([&](auto&... a) { return (core_.get()->*member)(a.Value()...); }, args);
      std::apply([](auto&... a) { (a.WriteBack(), ...); }, args);
    });
  }

  std::unique_ptr<Solucao> core_;
};

}  // namespace brevantor::com
