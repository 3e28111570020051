// Random texts for the fuzz targets: mostly characters of a small alphabet
// that matters to the code under test, now and then any UTF-16 code unit.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/variant.h"

namespace brevantor::fuzz {

inline Text RandomText(FuzzedDataProvider& input, std::u16string_view alphabet, size_t max_length) {
  const size_t length = input.ConsumeIntegralInRange<size_t>(0, max_length);
  Text text;
  for (size_t i = 0; i < length && input.remaining_bytes() > 0; ++i) {
    const auto pick = input.ConsumeIntegral<uint8_t>();
    if (pick < 0xF0 && !alphabet.empty()) {
      text += alphabet[pick % alphabet.size()];
    } else {
      text += static_cast<char16_t>(input.ConsumeIntegral<uint16_t>());
    }
  }
  return text;
}

}  // namespace brevantor::fuzz
