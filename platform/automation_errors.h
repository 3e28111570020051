// The automation layer's run-time errors that the plug-in raises or meets:
// their numbers, their texts, and the failures made of them.
#pragma once

#include <cstdint>

#include "platform/error_numbers.h"
#include "platform/variant.h"

namespace brevantor {

// The text the automation layer gives an error number; the empty text for a
// number outside the table.
Text AutomationErrorText(int32_t number);

// The failure of that number with its text; `detail`, when given, follows the
// text after ": ".
Failure AutomationFailure(int32_t number, Text source = Text(), const Text& detail = Text());

}  // namespace brevantor
