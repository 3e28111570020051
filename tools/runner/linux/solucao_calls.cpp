#include "solucao_calls.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace brevantor::runner {
namespace {

using Invoker = std::function<std::optional<VariantBool>(Solucao&, std::vector<ArgumentSlot>&)>;

Variant& Pick(ArgumentSlot& slot, std::type_identity<Variant&>) { return slot.variant; }
ObjectRef& Pick(ArgumentSlot& slot, std::type_identity<ObjectRef&>) { return slot.object; }
const Text& Pick(ArgumentSlot& slot, std::type_identity<const Text&>) { return slot.text; }

template <typename R, typename... P, size_t... I>
std::optional<VariantBool> Invoke(Solucao& solucao, R (Solucao::*member)(P...),
                                  std::vector<ArgumentSlot>& arguments, std::index_sequence<I...>) {
  if constexpr (std::is_void_v<R>) {
    (solucao.*member)(Pick(arguments[I], std::type_identity<P>())...);
    return std::nullopt;
  } else {
    return (solucao.*member)(Pick(arguments[I], std::type_identity<P>())...);
  }
}

template <typename R, typename... P>
Invoker Bind(R (Solucao::*member)(P...)) {
  return [member](Solucao& solucao, std::vector<ArgumentSlot>& arguments) {
    if (arguments.size() != sizeof...(P)) throw std::logic_error("wrong number of arguments");
    return Invoke(solucao, member, arguments, std::index_sequence_for<P...>());
  };
}

std::map<std::string, Invoker> BuildInvokers() {
#define BREVANTOR_MEMBER(name) \
  { #name, Bind(&Solucao::name) }
  return {
      BREVANTOR_MEMBER(ConnectionOpen),
      BREVANTOR_MEMBER(ConnectionClose),
      BREVANTOR_MEMBER(ConnectionValidate),
      BREVANTOR_MEMBER(Operacoes),
      BREVANTOR_MEMBER(OnVistaArtigoLer),
      BREVANTOR_MEMBER(OnVistaArtigoGravar),
      BREVANTOR_MEMBER(OnVistaComprasAbrir),
      BREVANTOR_MEMBER(OnVistaComprasAntesAbrir),
      BREVANTOR_MEMBER(OnVistaComprasAntesDeAnular),
      BREVANTOR_MEMBER(OnVistaComprasAntesDeFechar),
      BREVANTOR_MEMBER(OnVistaComprasAntesDeGravar),
      BREVANTOR_MEMBER(OnVistaComprasAnular),
      BREVANTOR_MEMBER(OnVistaComprasFechar),
      BREVANTOR_MEMBER(OnVistaComprasGravar),
      BREVANTOR_MEMBER(OnVistaComprasLer),
      BREVANTOR_MEMBER(OnVistaComprasLimpar),
      BREVANTOR_MEMBER(OnVistaComprasOperacao),
      BREVANTOR_MEMBER(OnVistaComprasValidarLinha),
      BREVANTOR_MEMBER(OnVistaComprasCampoCabecalhoValidar),
      BREVANTOR_MEMBER(OnVistaComprasCampoLinhasValidar),
      BREVANTOR_MEMBER(OnVistaVendasAbrir),
      BREVANTOR_MEMBER(OnVistaVendasAntesAbrir),
      BREVANTOR_MEMBER(OnVistaVendasAntesDeAnular),
      BREVANTOR_MEMBER(OnVistaVendasAntesDeFechar),
      BREVANTOR_MEMBER(OnVistaVendasAntesDeGravar),
      BREVANTOR_MEMBER(OnVistaVendasAnular),
      BREVANTOR_MEMBER(OnVistaVendasFechar),
      BREVANTOR_MEMBER(OnVistaVendasGravar),
      BREVANTOR_MEMBER(OnVistaVendasLer),
      BREVANTOR_MEMBER(OnVistaVendasLimpar),
      BREVANTOR_MEMBER(OnVistaVendasOperacao),
      BREVANTOR_MEMBER(OnVistaVendasValidarLinha),
      BREVANTOR_MEMBER(OnVistaVendasCampoCabecalhoValidar),
      BREVANTOR_MEMBER(OnVistaVendasCampoLinhasValidar),
      BREVANTOR_MEMBER(Esp_ConnectDisconnectApiNext),
  };
#undef BREVANTOR_MEMBER
}

}  // namespace

std::optional<VariantBool> CallSolucao(Solucao& solucao, const std::string& member,
                                       std::vector<ArgumentSlot>& arguments) {
  static const std::map<std::string, Invoker> invokers = BuildInvokers();
  auto found = invokers.find(member);
  if (found == invokers.end()) throw std::logic_error("the runner cannot call " + member);
  return found->second(solucao, arguments);
}

}  // namespace brevantor::runner
