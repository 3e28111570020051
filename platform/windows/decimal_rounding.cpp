#include "platform/windows/decimal_rounding.h"

namespace brevantor {
namespace {

constexpr BYTE kMaxScale = 28;

}  // namespace

HRESULT WholeFromDecimal(const DECIMAL& value, int bits, int64_t* whole) {
  if (value.scale > kMaxScale || (value.sign & ~DECIMAL_NEG) != 0) return E_INVALIDARG;
  // The 96-bit magnitude, most significant part first, divided by ten once
  // for each decimal. The last digit divided off is the first decimal; the
  // others only tell whether anything follows it.
  uint32_t parts[3] = {value.Hi32, value.Mid32, value.Lo32};
  uint32_t first_decimal = 0;
  bool more_decimals = false;
  for (BYTE i = 0; i < value.scale; ++i) {
    uint64_t rest = 0;
    for (uint32_t& part : parts) {
      const uint64_t current = (rest << 32) | part;
      part = static_cast<uint32_t>(current / 10);
      rest = current % 10;
    }
    more_decimals = more_decimals || first_decimal != 0;
    first_decimal = static_cast<uint32_t>(rest);
  }
  if (parts[0] != 0) return DISP_E_OVERFLOW;
  uint64_t magnitude = (static_cast<uint64_t>(parts[1]) << 32) | parts[2];
  const bool up =
      first_decimal > 5 || (first_decimal == 5 && (more_decimals || (magnitude & 1) != 0));
  const bool negative = (value.sign & DECIMAL_NEG) != 0;
  const uint64_t limit = (uint64_t{1} << (bits - 1)) - (negative ? 0 : 1);
  if (magnitude > limit || (up && magnitude == limit)) return DISP_E_OVERFLOW;
  if (up) ++magnitude;
  *whole = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
  return S_OK;
}

}  // namespace brevantor
