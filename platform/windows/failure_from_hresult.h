// Failures of the automation layer: the number and description that a host
// script sees for a failed HRESULT or a dispatch exception.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oaidl.h>

#include "platform/variant.h"

namespace brevantor {

// A Failure for a failed call. With DISP_E_EXCEPTION the exception
// information (filled in first if the server deferred it) gives number,
// source and description; otherwise the HRESULT does.
Failure FailureFromHresult(HRESULT hr, EXCEPINFO* exception = nullptr);

// The HRESULT that stands for a Failure across a COM boundary: an automation
// error number becomes a FACILITY_CONTROL code as in Visual Basic, a
// Failure that already carries an HRESULT keeps it.
HRESULT HresultFromFailure(const Failure& failure);

}  // namespace brevantor
