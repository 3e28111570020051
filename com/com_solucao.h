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

  // _Solucao's methods, made from the list in plugin/solucao_membros.h with
  // the parameters as widl declares them: a BSTR for a text, a VARIANT* for
  // a variant, an IDispatch** for an object, and after them the result's
  // VARIANT_BOOL* for a Boolean member.
#define BREVANTOR_COM_TYPE_T(name) BSTR name
#define BREVANTOR_COM_TYPE_V(name) VARIANT* name
#define BREVANTOR_COM_TYPE_O(name) IDispatch** name
#define BREVANTOR_COM_NAME_T(name) name
#define BREVANTOR_COM_NAME_V(name) name
#define BREVANTOR_COM_NAME_O(name) name
#define BREVANTOR_COM_PARAMETERS_void(...) __VA_ARGS__
#define BREVANTOR_COM_PARAMETERS_bool(...) __VA_ARGS__ __VA_OPT__(, ) VARIANT_BOOL* bResultado
#define BREVANTOR_COM_CALL_void(member, ...) Call(member __VA_OPT__(, ) __VA_ARGS__)
#define BREVANTOR_COM_CALL_bool(member, ...) CallBool(member, bResultado __VA_OPT__(, ) __VA_ARGS__)
#define BREVANTOR_COM_METHOD(name, result, params)                                             \
  HRESULT STDMETHODCALLTYPE name(BREVANTOR_COM_PARAMETERS_##result(                            \
      BREVANTOR_CADA_PARAMETRO(BREVANTOR_COM_TYPE_, params))) override {                       \
    return BREVANTOR_COM_CALL_##result(&Solucao::name,                                         \
                                       BREVANTOR_CADA_PARAMETRO(BREVANTOR_COM_NAME_, params)); \
  }
  // For example, X(ConnectionOpen, bool, (T(sEmpresa), T(sUserLogin))) makes
  //   HRESULT STDMETHODCALLTYPE ConnectionOpen(BSTR sEmpresa, BSTR sUserLogin,
  //                                            VARIANT_BOOL* bResultado) override {
  //     return CallBool(&Solucao::ConnectionOpen, bResultado, sEmpresa, sUserLogin);
  //   }
  BREVANTOR_MEMBROS_SOLUCAO(BREVANTOR_COM_METHOD)
#undef BREVANTOR_COM_METHOD
#undef BREVANTOR_COM_CALL_bool
#undef BREVANTOR_COM_CALL_void
#undef BREVANTOR_COM_PARAMETERS_bool
#undef BREVANTOR_COM_PARAMETERS_void
#undef BREVANTOR_COM_NAME_O
#undef BREVANTOR_COM_NAME_V
#undef BREVANTOR_COM_NAME_T
#undef BREVANTOR_COM_TYPE_O
#undef BREVANTOR_COM_TYPE_V
#undef BREVANTOR_COM_TYPE_T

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
