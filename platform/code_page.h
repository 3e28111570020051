// Conversion between Unicode texts and the system's single-byte (ANSI) code
// page. A character that the code page cannot hold becomes "?".
#pragma once

#include <string>
#include <string_view>

#include "platform/variant.h"

namespace brevantor {

std::string ToAnsi(std::u16string_view text);
Text FromAnsi(std::string_view bytes);

}  // namespace brevantor
