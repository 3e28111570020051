// The host's side of COM: the apartment, objects created by ProgID and
// members reached by name.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oaidl.h>

#include <vector>

#include "platform/variant.h"
#include "platform/windows/com_ptr.h"

namespace brevantor::runner {

// The calling thread's single-threaded apartment, while it lives.
class Apartment {
 public:
  Apartment();
  ~Apartment();
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;
  bool Ok() const { return SUCCEEDED(hr_); }

 private:
  HRESULT hr_;
};

// An object made with CLSIDFromProgID and CoCreateInstance; a Failure (with
// the server's error information) when it cannot be made.
ComPtr<IDispatch> CreateByProgId(const Text& prog_id);

// Finds a member with GetIDsOfNames and calls it with Invoke. The arguments
// are in parameter order and go as they are (by-reference ones as VT_BYREF
// variants). A failure of the call is a Failure with the number and
// description that the host sees.
void InvokeByName(IDispatch* object, const Text& name, WORD flags, std::vector<VARIANT>& arguments,
                  VARIANT* result);

}  // namespace brevantor::runner
