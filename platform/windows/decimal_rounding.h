// A DECIMAL turned into a whole number exactly, as VarI2FromDec and
// VarI4FromDec do on Windows: the exact value rounded to the nearest whole
// number, a half to the even neighbour.
#pragma once

// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include <oaidl.h>

#include <cstdint>

namespace brevantor {

// The decimal as a signed integer of `bits` bits (16 or 32) in *whole:
// S_OK, DISP_E_OVERFLOW when the rounded value does not fit, E_INVALIDARG
// for a scale above 28 or an unknown sign.
HRESULT WholeFromDecimal(const DECIMAL& value, int bits, int64_t* whole);

}  // namespace brevantor
