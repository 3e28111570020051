#include "platform/windows/failure_from_hresult.h"

#include <string>

#include "platform/automation_errors.h"
#include "platform/windows/com_ptr.h"

namespace brevantor {
namespace {

// Automation error numbers that a script sees for the standard dispatch
// HRESULTs (their texts: platform/automation_errors.h).
struct KnownError {
  HRESULT hr;
  int32_t number;
};

constexpr KnownError kKnownErrors[] = {
    {DISP_E_TYPEMISMATCH, error_number::kTypeMismatch},
    {DISP_E_OVERFLOW, error_number::kOverflow},
    {DISP_E_BADVARTYPE, error_number::kBadVariableType},
    {DISP_E_MEMBERNOTFOUND, error_number::kMemberNotFound},
    {DISP_E_UNKNOWNNAME, error_number::kMemberNotFound},
    {DISP_E_BADINDEX, error_number::kSubscriptOutOfRange},
    {DISP_E_BADPARAMCOUNT, error_number::kWrongNumberOfArguments},
    {DISP_E_PARAMNOTOPTIONAL, error_number::kArgumentNotOptional},
    {E_OUTOFMEMORY, error_number::kOutOfMemory},
    {E_INVALIDARG, error_number::kInvalidProcedureCall},
};

bool IsControlError(HRESULT hr) { return HRESULT_FACILITY(hr) == FACILITY_CONTROL; }

// The system's text for an HRESULT, without the line break at its end.
Text SystemDescription(HRESULT hr) {
  wchar_t* buffer = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(hr), 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  Text text;
  if (length != 0 && buffer != nullptr) {
    text.assign(reinterpret_cast<const char16_t*>(buffer), length);
  }
  if (buffer != nullptr) LocalFree(buffer);
  while (!text.empty() && (text.back() == u'\n' || text.back() == u'\r' || text.back() == u' ')) {
    text.pop_back();
  }
  return text.empty() ? Text(u"Automation error") : text;
}

Failure FromException(EXCEPINFO& info) {
  if (info.pfnDeferredFillIn != nullptr) info.pfnDeferredFillIn(&info);
  Text source = TextFromBstr(info.bstrSource);
  Text description = TextFromBstr(info.bstrDescription);
  int32_t number = 0;
  if (info.wCode != 0) {
    number = info.wCode;
  } else if (IsControlError(info.scode)) {
    number = HRESULT_CODE(info.scode);
  } else {
    number = static_cast<int32_t>(info.scode);
  }
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  info = EXCEPINFO{};
  return Failure(number, std::move(source), std::move(description));
}

}  // namespace

Failure FailureFromHresult(HRESULT hr, EXCEPINFO* exception) {
  if (hr == DISP_E_EXCEPTION && exception != nullptr) return FromException(*exception);
  for (const KnownError& known : kKnownErrors) {
    if (known.hr == hr) return AutomationFailure(known.number);
  }
  if (IsControlError(hr)) return Failure(HRESULT_CODE(hr), Text(), SystemDescription(hr));
  return Failure(static_cast<int32_t>(hr), Text(), SystemDescription(hr));
}

HRESULT HresultFromFailure(const Failure& failure) {
  int32_t number = failure.Number();
  if (number < 0) return static_cast<HRESULT>(number);
  if (number == 0 || number > 0xFFFF) return E_FAIL;
  return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_CONTROL, number);
}

}  // namespace brevantor
