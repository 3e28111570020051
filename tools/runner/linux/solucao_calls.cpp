#include "solucao_calls.h"

#include <functional>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "plugin/solucao_membros.h"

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
#define BREVANTOR_INVOKER(name, result, params) {#name, Bind(&Solucao::name)},
  // For example, X(ConnectionOpen, bool, (T(sEmpresa), T(sUserLogin))) makes
  //   {"ConnectionOpen", Bind(&Solucao::ConnectionOpen)},
  return {BREVANTOR_MEMBROS_SOLUCAO(BREVANTOR_INVOKER)};
#undef BREVANTOR_INVOKER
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
