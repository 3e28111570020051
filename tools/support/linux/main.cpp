// brevantor-tool: explain and backfill, for the people who deploy and
// support the plug-in (see docs/tools.md). On Linux the command line is
// UTF-8 already, and the progress bar is redrawn in place on a terminal.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "ferramenta.h"

int main(int argc, char** argv) {
  namespace f = brevantor::ferramenta;
  std::vector<std::string> argumentos(argv + 1, argv + argc);
  const int codigo =
      f::CorrerFerramenta(argumentos, std::cout, std::cerr,
                          f::ModoDoTerminal(isatty(STDERR_FILENO) == 1, std::getenv("TERM")));
  std::cout.flush();
  return codigo;
}
