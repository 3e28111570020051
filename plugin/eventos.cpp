// The host's view events: all but the sales save return at once, four of
// them after coercing an argument.
#include "platform/coercion.h"
#include "plugin/ligacao_da_empresa.h"
#include "plugin/solucao.h"
#include "plugin/tratamento_erros.h"

namespace brevantor {

// The coerced values are discarded and the arguments stay as they were, so the coercions matter
// only when one fails. vOperacao goes first: if neither argument can be coerced, its failure is
// the one that SobTratamentoDeErros gets.
void Solucao::Operacoes(Variant&, Variant& vOperacao, Variant& vUtilizador) {
  SobTratamentoDeErros(u"Operações", [&] {
    CoerceToInt32(vOperacao);
    CoerceToText(vUtilizador);
  });
}

// The empty handlers do without SobTratamentoDeErros because nothing in them can fail. One that is
// given a body needs it, as the handlers that coerce show, or its failure would bypass the error
// treatment.
void Solucao::OnVistaArtigoLer(ObjectRef&, Variant&, Variant&) {}
void Solucao::OnVistaArtigoGravar(Variant&, Variant&, Variant&, Variant&) {}

void Solucao::OnVistaComprasAbrir(ObjectRef&, Variant&, Variant&, Variant&) {}
void Solucao::OnVistaComprasAntesAbrir(ObjectRef&, Variant&, Variant&, Variant&) {}
void Solucao::OnVistaComprasAntesDeAnular(ObjectRef&, Variant&, Variant&, Variant&) {}
void Solucao::OnVistaComprasAntesDeFechar(ObjectRef&, Variant&, Variant&, Variant&) {}
void Solucao::OnVistaComprasAntesDeGravar(ObjectRef&, Variant&, Variant&, Variant&) {}
void Solucao::OnVistaComprasAnular(ObjectRef&, Variant&, Variant&) {}
void Solucao::OnVistaComprasFechar(ObjectRef&, Variant&, Variant&) {}
void Solucao::OnVistaComprasGravar(ObjectRef&, Variant&, Variant&) {}
void Solucao::OnVistaComprasLer(ObjectRef&, Variant&, Variant&) {}
void Solucao::OnVistaComprasLimpar(ObjectRef&, Variant&, Variant&) {}

void Solucao::OnVistaComprasOperacao(Variant&, ObjectRef& oApi, Variant&, Variant&,
                                     Variant& vOperacao) {
  SobTratamentoDeErros(u"OnVistaComprasOperacao", [&] {
    // Without an object the operation is not looked at, so even a value that cannot be coerced
    // passes. The target is 16 bits wide, where Operacoes takes 32: 40000 fits there but not here.
    if (oApi) CoerceToInt16(vOperacao);
  });
}

void Solucao::OnVistaComprasValidarLinha(ObjectRef&, Variant&, Variant&, Variant&) {}
void Solucao::OnVistaComprasCampoCabecalhoValidar(ObjectRef&, Variant&, Variant&, Variant&) {}
void Solucao::OnVistaComprasCampoLinhasValidar(ObjectRef&, Variant&, Variant&, Variant&) {}

void Solucao::OnVistaVendasAbrir(Variant& vPai, ObjectRef&, Variant&, Variant&, Variant&) {
  SobTratamentoDeErros(u"OnVistaVendasAbrir",
                       [&] { empresa_->EstadoAtual().mlPai = CoerceToInt32(vPai); });
}

void Solucao::OnVistaVendasAntesAbrir(ObjectRef&, Variant&, Variant&, Variant&) {}
void Solucao::OnVistaVendasAntesDeAnular(ObjectRef&, Variant&, Variant&, Variant&) {}
void Solucao::OnVistaVendasAntesDeFechar(ObjectRef&, Variant&, Variant&, Variant&) {}
void Solucao::OnVistaVendasAntesDeGravar(ObjectRef&, Variant&, Variant&, Variant&) {}
void Solucao::OnVistaVendasAnular(ObjectRef&, Variant&, Variant&) {}
void Solucao::OnVistaVendasFechar(ObjectRef&, Variant&, Variant&) {}
void Solucao::OnVistaVendasLer(ObjectRef&, Variant&, Variant&) {}
void Solucao::OnVistaVendasLimpar(ObjectRef&, Variant&, Variant&) {}

// Same rule as OnVistaComprasOperacao, under its own title: oApi is only tested for null, never
// called.
void Solucao::OnVistaVendasOperacao(Variant&, ObjectRef& oApi, Variant&, Variant&,
                                    Variant& vOperacao) {
  SobTratamentoDeErros(u"OnVistaVendasOperacao", [&] {
    if (oApi) CoerceToInt16(vOperacao);
  });
}

void Solucao::OnVistaVendasValidarLinha(ObjectRef&, Variant&, Variant&, Variant&) {}
void Solucao::OnVistaVendasCampoCabecalhoValidar(ObjectRef&, Variant&, Variant&, Variant&) {}
void Solucao::OnVistaVendasCampoLinhasValidar(ObjectRef&, Variant&, Variant&, Variant&) {}

// Has no effect: the plug-in's state is the same before and after a call.
void Solucao::Esp_ConnectDisconnectApiNext() {}

}  // namespace brevantor
