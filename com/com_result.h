// The COM class Result: the dual interface _Result over the core's Result.
// A put takes its value by reference and leaves it as it came.
#pragma once

#include "brevantor_idl.h"
#include "dual_object.h"
#include "plugin/result.h"

namespace brevantor::com {

class ComResult final : public DualObject<_Result> {
 public:
  ComResult() : DualObject<_Result>(IID__Result) {}

  HRESULT STDMETHODCALLTYPE put_Mensagem(BSTR* sMensagem) override;
  HRESULT STDMETHODCALLTYPE get_Mensagem(BSTR* sMensagem) override;
  HRESULT STDMETHODCALLTYPE put_Tipo(::EnumResult* eTipo) override;
  HRESULT STDMETHODCALLTYPE get_Tipo(::EnumResult* eTipo) override;
  HRESULT STDMETHODCALLTYPE put_ErroNum(LONG* lErroNum) override;
  HRESULT STDMETHODCALLTYPE get_ErroNum(LONG* lErroNum) override;

 private:
  ~ComResult() override = default;

  Result core_;
};

}  // namespace brevantor::com
