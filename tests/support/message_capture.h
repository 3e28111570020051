// Records the message boxes that the plug-in shows while the object lives,
// in the order they were shown, and closes each as the user would.
//   caixas: the boxes seen so far (empty, size, [i], clear, begin, end).
// On Linux the boxes of this thread go to a sink of the test's own; on
// Windows they are real dialogs, found by a watcher thread among the windows
// of the process (so only one capture lives at a time there).
#pragma once

#include <cstdint>
#include <string>

namespace brevantor::testing {

struct Caixa {
  std::string titulo;
  std::string texto;
  uint32_t estilo;  // icon and buttons, as the box was asked for
};

}  // namespace brevantor::testing

#ifdef _WIN32
#include "support/windows/caixas_capturadas.h"
#else
#include "support/linux/caixas_capturadas.h"
#endif
