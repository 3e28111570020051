#include "com_result.h"

#include "error_info.h"

namespace brevantor::com {

HRESULT STDMETHODCALLTYPE ComResult::put_Mensagem(BSTR* sMensagem) {
  if (sMensagem == nullptr) return E_POINTER;
  return Guarded(Iid(), [&] { core_.put_Mensagem(TextFromBstr(*sMensagem)); });
}

HRESULT STDMETHODCALLTYPE ComResult::get_Mensagem(BSTR* sMensagem) {
  if (sMensagem == nullptr) return E_POINTER;
  *sMensagem = nullptr;
  return Guarded(Iid(), [&] { *sMensagem = UniqueBstr(core_.get_Mensagem()).Detach(); });
}

HRESULT STDMETHODCALLTYPE ComResult::put_Tipo(::EnumResult* eTipo) {
  if (eTipo == nullptr) return E_POINTER;
  core_.put_Tipo(static_cast<int32_t>(*eTipo));
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ComResult::get_Tipo(::EnumResult* eTipo) {
  if (eTipo == nullptr) return E_POINTER;
  *eTipo = static_cast<::EnumResult>(core_.get_Tipo());
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ComResult::put_ErroNum(LONG* lErroNum) {
  if (lErroNum == nullptr) return E_POINTER;
  core_.put_ErroNum(*lErroNum);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE ComResult::get_ErroNum(LONG* lErroNum) {
  if (lErroNum == nullptr) return E_POINTER;
  *lErroNum = core_.get_ErroNum();
  return S_OK;
}

}  // namespace brevantor::com
