// How a failure leaves a method of ours: as the thread's error information
// (which the dispatch layer turns into an exception for late-bound callers)
// and as the returned HRESULT.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include "platform/variant.h"

namespace brevantor::com {

HRESULT ReportFailure(const Failure& failure, REFIID iid);

// Runs a body and turns whatever it throws into a failed HRESULT: nothing
// that the core throws ever crosses the COM boundary.
template <typename Body>
HRESULT Guarded(REFIID iid, Body&& body) noexcept {
  try {
    body();
    return S_OK;
  } catch (const Failure& failure) {
    return ReportFailure(failure, iid);
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::exception& error) {
    return ReportFailure(Failure(0, u"Brevantor", FromUtf8(error.what())), iid);
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace brevantor::com
