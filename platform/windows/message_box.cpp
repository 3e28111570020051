// clang-format off
#include <windows.h>  // before every other Windows header
// clang-format on

#include "platform/message_box.h"

namespace brevantor {

void ShowMessageBox(const Text& text, const Text& title, uint32_t style) {
  // Owned by the host's active window, if its thread has one, so that the
  // box is modal to it.
  MessageBoxW(GetActiveWindow(), reinterpret_cast<const wchar_t*>(text.c_str()),
              reinterpret_cast<const wchar_t*>(title.c_str()), style);
}

}  // namespace brevantor
