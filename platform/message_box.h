// The modal message box of the windowing layer.
#pragma once

#include <cstdint>

#include "platform/variant.h"

namespace brevantor {

// Exclamation icon and a single OK button.
constexpr uint32_t kMessageBoxExclamationOk = 48;

// Shows a modal box and returns when the user has closed it.
void ShowMessageBox(const Text& text, const Text& title, uint32_t style);

}  // namespace brevantor
